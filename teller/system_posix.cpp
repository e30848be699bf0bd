#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "teller/system.h"

namespace teller::system {

namespace {

// Waits until `fd` is ready for `ereignis` (POLLIN or POLLOUT), or has an error or was
// hung up, which the next read or write then reports; the errno of a failed wait, else 0.
int warte(int fd, short ereignis) {
  pollfd p{fd, ereignis, 0};
  while (::poll(&p, 1, -1) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

bool mussWarten(int fehler) { return fehler == EAGAIN || fehler == EWOULDBLOCK; }

}  // namespace

Uebertragung lies(int fd, char* ziel, std::size_t max) {
  for (;;) {
    const ssize_t n = ::read(fd, ziel, max);
    if (n > 0) return {static_cast<std::size_t>(n), 0, false};
    if (n == 0) return {0, 0, true};
    const int fehler = errno;
    if (fehler == EINTR) continue;
    if (!mussWarten(fehler)) return {0, fehler, false};
    if (const int f = warte(fd, POLLIN); f != 0) return {0, f, false};
  }
}

Uebertragung schreibe(int fd, const char* text, std::size_t laenge) {
  for (;;) {
    const ssize_t n = ::write(fd, text, laenge);
    if (n > 0) return {static_cast<std::size_t>(n), 0, false};
    if (n == 0) return {0, EIO, false};
    const int fehler = errno;
    if (fehler == EINTR) continue;
    if (!mussWarten(fehler)) return {0, fehler, false};
    if (const int f = warte(fd, POLLOUT); f != 0) return {0, f, false};
  }
}

// Beyond a file-size limit (ulimit -f) a write raises SIGXFSZ, which would end the
// program without a word; ignored, the write fails with EFBIG, as on a full disk.
// SIGHUP and SIGPIPE keep their default actions: a terminal's hang-up and a reader
// gone from a pipe end the program as they end any other.
void konsoleVorbereiten() { static_cast<void>(::signal(SIGXFSZ, SIG_IGN)); }

// One terminal for both streams is one device. Its echo shows the bytes the program
// reads as they were typed; Ctrl-D, which hands a line over without a line break,
// shows nothing. Input from a pipe, a file or another terminal is not seen here.
Bildschirm bildschirm(int ein, int aus) {
  Bildschirm b;
  b.terminal = ::isatty(aus) == 1;
  struct stat eingabe {};
  struct stat ausgabe {};
  b.gemeinsam = b.terminal && ::isatty(ein) == 1 && ::fstat(ein, &eingabe) == 0 &&
                ::fstat(aus, &ausgabe) == 0 && eingabe.st_rdev == ausgabe.st_rdev;
  termios modus{};
  if (b.gemeinsam && ::tcgetattr(ein, &modus) == 0 && (modus.c_lflag & ECHO) != 0) {
    b.echo = Echo::gelesen;
  }
  return b;
}

}  // namespace teller::system
