// Failures that only the operating system's calls can show, planted in-process: the
// test is linked with read, write and poll wrapped (-Wl,--wrap), so each call can be
// made to fail or to return what a real descriptor rarely returns. Unplanned calls go
// through to the real ones.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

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
int __wrap_poll(pollfd* fds, nfds_t anzahl, int frist) {
  ssize_t n;
  return geplant(warten, n) ? static_cast<int>(n) : __real_poll(fds, anzahl, frist);
}
}

namespace teller::system {
namespace {

// A pipe to read and write, with no call planted; everything is undone at the end.
struct Rohr {
  Rohr() {
    if (pipe(fds) != 0) std::abort();
    lesen = schreiben = warten = Plan{};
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

TEST(SystemCalls, AWriteThatTakesNothingIsAFailure) {
  Rohr r;
  schreiben = {1, 0, 0};
  const Uebertragung u = schreibe(r.fds[1], "abc", 3);
  EXPECT_EQ(u.anzahl, 0u);
  EXPECT_EQ(u.fehler, EIO);
}

TEST(SystemCalls, InterruptedCallsAreRepeated) {
  Rohr r;
  schreiben = {2, -1, EINTR};
  EXPECT_EQ(schreibe(r.fds[1], "abc", 3).anzahl, 3u);
  lesen = {2, -1, EINTR};
  const Uebertragung u = lies(r.fds[0], r.puffer, sizeof r.puffer);
  EXPECT_EQ(u.anzahl, 3u);
  EXPECT_EQ(u.fehler, 0);
}

TEST(SystemCalls, AFailedWaitIsAFailure) {
  Rohr r;
  // The input is not there yet, and the wait for it fails. (The bytes in the pipe keep
  // a program that ignored the failure from waiting for good.)
  ASSERT_EQ(write(r.fds[1], "abc", 3), 3);
  lesen = {1, -1, EAGAIN};
  warten = {1, -1, EINVAL};
  const Uebertragung lesenErgebnis = lies(r.fds[0], r.puffer, sizeof r.puffer);
  EXPECT_EQ(lesenErgebnis.fehler, EINVAL);
  schreiben = {1, -1, EAGAIN};
  warten = {1, -1, ENOMEM};
  EXPECT_EQ(schreibe(r.fds[1], "abc", 3).fehler, ENOMEM);
}

TEST(SystemCalls, TheWriterWritesNothingAfterAFailedWrite) {
  Rohr r;
  char ausgabePuffer[64];
  Schreiber aus(r.fds[1], ausgabePuffer);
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
