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
Plan pruefen;           // looks whether input is there, without waiting
Plan warten;            // waits until the descriptor is ready
short gewartetAuf = 0;  // the events of the last wait, planted or real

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
// A call with a time limit of 0 only looks; any other waits. The tests' real waits are
// all answered at once; one that is not, a wait for the wrong event, ends after 5 s as
// if nothing were ready, instead of holding the test up.
int __wrap_poll(pollfd* fds, nfds_t anzahl, int frist) {
  ssize_t n;
  if (frist == 0) return geplant(pruefen, n) ? static_cast<int>(n) : __real_poll(fds, anzahl, 0);
  gewartetAuf = anzahl > 0 ? fds[0].events : short{0};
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
    lesen = schreiben = pruefen = warten = Plan{};
    gewartetAuf = 0;
  }
  ~Rohr() {
    lesen = schreiben = pruefen = warten = Plan{};
    close(fds[0]);
    close(fds[1]);
  }
  Rohr(const Rohr&) = delete;
  Rohr& operator=(const Rohr&) = delete;
  int fds[2] = {-1, -1};
  char puffer[64] = {};
};

// A read of "abc" from a pipe that holds them, or a write of "abc" into an empty one,
// with the first calls planted: what comes out, and what the program waited for. A read
// first looks whether its input is there: if so, it was typed ahead. Each
// row has a pipe of its own, its bytes already in it, so a call that is not repeated
// fails its row at once and leaves nothing for the next to wait on; a wait for the
// wrong event is seen in the event asked for, after at most the wrapper's bound.
TEST(SystemCalls, WaitsAndRepeatsAsTheDescriptorAsks) {
  constexpr Plan kKeiner{};
  constexpr Plan kBlockiert{1, -1, EAGAIN};  // a call that would block
  constexpr Plan kBereit{1, 1, 0};           // a wait that finds the descriptor ready
  constexpr Plan kNochNicht{1, 0, 0};        // a look that finds no input yet
  const struct {
    const char* was;
    bool lesend;    // a read of the three bytes waiting, else a write of three bytes
    Plan aufruf;    // planted reads or writes
    Plan schauend;  // planted looks at the input
    Plan wartend;   // planted waits
    std::size_t anzahl;
    int fehler;
    short wartetAuf;     // the event of the last wait; 0 if none
    bool vorausGetippt;  // a read found its input there
  } faelle[] = {
      {"a read", true, kKeiner, kKeiner, kKeiner, 3, 0, 0, true},
      {"a write", false, kKeiner, kKeiner, kKeiner, 3, 0, 0, false},
      {"a failed read", true, {1, -1, EIO}, kKeiner, kKeiner, 0, EIO, 0, false},
      {"a failed write", false, {1, -1, ENOSPC}, kKeiner, kKeiner, 0, ENOSPC, 0, false},
      {"a write that takes nothing is a failure",
       false,
       {1, 0, 0},
       kKeiner,
       kKeiner,
       0,
       EIO,
       0,
       false},
      {"interrupted reads are repeated", true, {2, -1, EINTR}, kKeiner, kKeiner, 3, 0, 0, true},
      {"interrupted writes are repeated", false, {2, -1, EINTR}, kKeiner, kKeiner, 3, 0, 0, false},
      {"input not there yet was not typed ahead", true, kKeiner, kNochNicht, kKeiner, 3, 0, 0,
       false},
      {"a failed look only says not typed ahead",
       true,
       kKeiner,
       {1, -1, ENOMEM},
       kKeiner,
       3,
       0,
       0,
       false},
      {"a read that would block waits for input", true, kBlockiert, kKeiner, kBereit, 3, 0, POLLIN,
       true},
      {"a write that would block waits for room", false, kBlockiert, kKeiner, kBereit, 3, 0,
       POLLOUT, false},
      {"an interrupted wait to read, repeated",
       true,
       kBlockiert,
       kKeiner,
       {1, -1, EINTR},
       3,
       0,
       POLLIN,
       true},
      {"an interrupted wait to write, repeated",
       false,
       kBlockiert,
       kKeiner,
       {1, -1, EINTR},
       3,
       0,
       POLLOUT,
       false},
      {"a failed wait to read",
       true,
       kBlockiert,
       kKeiner,
       {1, -1, EINVAL},
       0,
       EINVAL,
       POLLIN,
       false},
      {"a failed wait to write",
       false,
       kBlockiert,
       kKeiner,
       {1, -1, ENOMEM},
       0,
       ENOMEM,
       POLLOUT,
       false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    Rohr r;
    if (f.lesend) {
      ASSERT_EQ(write(r.fds[1], "abc", 3), 3);
    }
    (f.lesend ? lesen : schreiben) = f.aufruf;
    pruefen = f.schauend;
    warten = f.wartend;
    const Uebertragung u =
        f.lesend ? lies(r.fds[0], r.puffer, sizeof r.puffer) : schreibe(r.fds[1], "abc", 3);
    EXPECT_EQ(u.anzahl, f.anzahl);
    EXPECT_EQ(u.fehler, f.fehler);
    EXPECT_FALSE(u.letzte);
    EXPECT_FALSE(u.fortgesetzt);
    EXPECT_EQ(u.vorausGetippt, f.vorausGetippt);
    EXPECT_EQ(gewartetAuf, f.wartetAuf);
    if (!f.lesend && u.anzahl == 3) {
      EXPECT_EQ(read(r.fds[0], r.puffer, sizeof r.puffer), 3);
      EXPECT_EQ(std::string_view(r.puffer, 3), "abc");
    }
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
