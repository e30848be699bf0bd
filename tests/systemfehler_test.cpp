// Failures that only the operating system's calls can show, planted in-process: the
// test is linked with read, write and poll wrapped (the linker's --wrap), so each call
// can be made to fail or to return what a real descriptor rarely returns. Unplanned
// calls go through to the real ones, a wait for at most 5 s.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "teller/bildschirmzeile.h"
#include "teller/schreiber.h"
#include "teller/system.h"

namespace {

// What the next calls return: for each call, a result and an errno; once `anzahl`
// calls were planted, the real call is made.
struct Plan {
  int anzahl = 0;        // planted calls left
  ssize_t ergebnis = 0;  // what each of them returns
  int fehler = 0;        // the errno set when ergebnis < 0
  int aufrufe = 0;       // calls made since the plan was set, planted or real
  int echtNach = 0;      // the first echtNach calls go through before the planted ones
};

Plan lesen;
Plan schreiben;
Plan warten;
short gewartetAuf = 0;  // the events of the last poll, planted or real
int letzteFrist = 0;    // the time limit of the last poll, in milliseconds

// True, with errno set, if the call is a planted one.
bool geplant(Plan& plan, ssize_t& ergebnis) {
  ++plan.aufrufe;
  if (plan.echtNach > 0) {
    --plan.echtNach;
    return false;
  }
  if (plan.anzahl == 0) return false;
  --plan.anzahl;
  ergebnis = plan.ergebnis;
  if (ergebnis < 0) errno = plan.fehler;
  return true;
}

}  // namespace

extern "C" {
ssize_t __real_read(int fd, void* ziel, std::size_t max);
ssize_t __real_write(int fd, const void* text, std::size_t laenge);
int __real_poll(pollfd* fds, nfds_t anzahl, int frist);

ssize_t __wrap_read(int fd, void* ziel, std::size_t max) {
  ssize_t n;
  return geplant(lesen, n) ? n : __real_read(fd, ziel, max);
}
ssize_t __wrap_write(int fd, const void* text, std::size_t laenge) {
  ssize_t n;
  return geplant(schreiben, n) ? n : __real_write(fd, text, laenge);
}
// The tests' real waits are all answered at once; one that is not, a wait for the
// wrong event, ends after 5 s as if nothing were ready, instead of holding the test up.
int __wrap_poll(pollfd* fds, nfds_t anzahl, int frist) {
  ssize_t n;
  gewartetAuf = anzahl > 0 ? fds[0].events : short{0};
  letzteFrist = frist;
  constexpr int kHoechstens = 5000;
  if (geplant(warten, n)) return static_cast<int>(n);
  return __real_poll(fds, anzahl, frist < 0 || frist > kHoechstens ? kHoechstens : frist);
}
}

namespace teller::system {
namespace {

// A pipe to read and write, with no call planted; everything is undone at the end.
struct Rohr {
  Rohr() {
    if (pipe(fds) != 0) std::abort();
    lesen = schreiben = warten = Plan{};
    gewartetAuf = 0;
  }
  ~Rohr() {
    lesen = schreiben = warten = Plan{};
    close(fds[0]);
    close(fds[1]);
  }
  Rohr(const Rohr&) = delete;
  Rohr& operator=(const Rohr&) = delete;
  int fds[2] = {-1, -1};
  char puffer[64] = {};
};

// A read of "abc" from a pipe that holds them, or a write of "abc" into an empty one,
// with the first calls planted: what comes out, and what the program waited for. Each
// row has a pipe of its own, its bytes already in it, so a call that is not repeated
// fails its row at once and leaves nothing for the next to wait on; a wait for the
// wrong event is seen in the event asked for, after at most the wrapper's bound.
TEST(SystemCalls, WaitsAndRepeatsAsTheDescriptorAsks) {
  constexpr Plan kKeiner{};
  constexpr Plan kBlockiert{1, -1, EAGAIN};  // a call that would block
  constexpr Plan kBereit{1, 1, 0};           // a wait that finds the descriptor ready
  const struct {
    const char* was;
    bool lesend;   // a read of the three bytes waiting, else a write of three bytes
    Plan aufruf;   // planted reads or writes
    Plan wartend;  // planted polls
    std::size_t anzahl;
    int fehler;
    short wartetAuf;  // the event of the last wait; 0 if none
  } faelle[] = {
      {"a read", true, kKeiner, kKeiner, 3, 0, 0},
      {"a write", false, kKeiner, kKeiner, 3, 0, 0},
      {"a failed read", true, {1, -1, EIO}, kKeiner, 0, EIO, 0},
      {"a failed write", false, {1, -1, ENOSPC}, kKeiner, 0, ENOSPC, 0},
      {"a write that takes nothing is a failure", false, {1, 0, 0}, kKeiner, 0, EIO, 0},
      {"interrupted reads are repeated", true, {2, -1, EINTR}, kKeiner, 3, 0, 0},
      {"interrupted writes are repeated", false, {2, -1, EINTR}, kKeiner, 3, 0, 0},
      {"a read that would block waits for input", true, kBlockiert, kBereit, 3, 0, POLLIN},
      {"a write that would block waits for room", false, kBlockiert, kBereit, 3, 0, POLLOUT},
      {"an interrupted wait to read, repeated", true, kBlockiert, {1, -1, EINTR}, 3, 0, POLLIN},
      {"an interrupted wait to write, repeated", false, kBlockiert, {1, -1, EINTR}, 3, 0, POLLOUT},
      {"a failed wait to read", true, kBlockiert, {1, -1, EINVAL}, 0, EINVAL, POLLIN},
      {"a failed wait to write", false, kBlockiert, {1, -1, ENOMEM}, 0, ENOMEM, POLLOUT},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    Rohr r;
    if (f.lesend) {
      ASSERT_EQ(write(r.fds[1], "abc", 3), 3);
    }
    (f.lesend ? lesen : schreiben) = f.aufruf;
    warten = f.wartend;
    const Uebertragung u =
        f.lesend ? lies(r.fds[0], r.puffer, sizeof r.puffer) : schreibe(r.fds[1], "abc", 3);
    EXPECT_EQ(u.anzahl, f.anzahl);
    EXPECT_EQ(u.fehler, f.fehler);
    EXPECT_FALSE(u.letzte);
    EXPECT_EQ(gewartetAuf, f.wartetAuf);
    if (!f.lesend && u.anzahl == 3) {
      EXPECT_EQ(read(r.fds[0], r.puffer, sizeof r.puffer), 3);
      EXPECT_EQ(std::string_view(r.puffer, 3), "abc");
    }
  }
}

// Whether input is there is asked without waiting; a look that fails says no, and the
// read that follows meets the failure, if there is one.
TEST(SystemCalls, InputIsThereWithoutAWait) {
  const struct {
    const char* was;
    const char* eingabe;  // written into the pipe; nullptr: its writing end closed
    Plan schauend;        // a planted poll
    bool bereit;
  } faelle[] = {
      {"bytes in the pipe", "abc", Plan{}, true},
      {"an empty pipe", "", Plan{}, false},
      {"the pipe's end", nullptr, Plan{}, true},
      {"a failed look", "abc", {1, -1, ENOMEM}, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    Rohr r;
    if (f.eingabe == nullptr) {
      close(r.fds[1]);
      r.fds[1] = -1;
    } else if (*f.eingabe != '\0') {
      ASSERT_EQ(write(r.fds[1], f.eingabe, 3), 3);
    }
    warten = f.schauend;
    EXPECT_EQ(bereit(r.fds[0]), f.bereit);
    EXPECT_EQ(gewartetAuf, POLLIN);
    EXPECT_EQ(letzteFrist, 0);
  }
}

TEST(SystemCalls, TheWriterWritesNothingAfterAFailedWrite) {
  Rohr r;
  char ausgabePuffer[64];
  Bildschirmzeile zeile;
  Schreiber aus([&r](const char* text, std::size_t n) { return schreibe(r.fds[1], text, n); },
                ausgabePuffer, zeile);
  aus.schreibe("eins");
  EXPECT_TRUE(aus.leeren());
  schreiben = {1, -1, EIO};
  aus.schreibe("zwei");
  EXPECT_FALSE(aus.leeren());
  aus.schreibe("drei");
  EXPECT_FALSE(aus.leeren());
  EXPECT_EQ(schreiben.aufrufe, 1);  // only the failed one
  EXPECT_EQ(aus.fehler(), EIO);
  EXPECT_EQ(read(r.fds[0], r.puffer, sizeof r.puffer), 4);
}

}  // namespace
}  // namespace teller::system
