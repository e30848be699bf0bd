#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "teller/system.h"

namespace teller::system {

namespace {

// Set by the handler of SIGCONT, which is caught at a terminal only; taken by the next
// read of the input. The handler interrupts a read that waits (it is installed without
// SA_RESTART), so that the read learns of the continue at once.
volatile std::sig_atomic_t fortgesetztSignal = 0;

void beimFortsetzen(int) { fortgesetztSignal = 1; }

bool mussWarten(int fehler) { return fehler == EAGAIN || fehler == EWOULDBLOCK; }

Uebertragung fehlschlag(int fehler) {
  Uebertragung u;
  u.fehler = fehler;
  return u;
}

Uebertragung bewegt(std::size_t anzahl, bool letzte = false) {
  Uebertragung u;
  u.anzahl = anzahl;
  u.letzte = letzte;
  return u;
}

// Waits until `fd` is ready for `ereignis` (POLLIN or POLLOUT), or has an error or was
// hung up, which the next read or write then reports, or a signal came; the errno of a
// failed wait, else 0.
int warte(int fd, short ereignis) {
  pollfd p{fd, ereignis, 0};
  if (::poll(&p, 1, -1) >= 0 || errno == EINTR) return 0;
  return errno;
}

}  // namespace

bool bereit(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0;
}

// A read that waits does so in read() itself where the descriptor blocks: a terminal
// that hangs up then fails it (EIO), where a read begun after the hang-up would find
// the input ended.
Uebertragung lies(int fd, char* ziel, std::size_t max) {
  for (;;) {
    if (fortgesetztSignal != 0) {
      fortgesetztSignal = 0;
      Uebertragung u;
      u.fortgesetzt = true;
      return u;
    }
    const ssize_t n = ::read(fd, ziel, max);
    if (n > 0) return bewegt(static_cast<std::size_t>(n));
    if (n == 0) return bewegt(0, true);
    const int fehler = errno;
    if (fehler == EINTR) continue;
    if (!mussWarten(fehler)) return fehlschlag(fehler);
    if (const int f = warte(fd, POLLIN); f != 0) return fehlschlag(f);
  }
}

Uebertragung schreibe(int fd, const char* text, std::size_t laenge) {
  for (;;) {
    const ssize_t n = ::write(fd, text, laenge);
    if (n > 0) return bewegt(static_cast<std::size_t>(n));
    if (n == 0) return fehlschlag(EIO);
    const int fehler = errno;
    if (fehler == EINTR) continue;
    if (!mussWarten(fehler)) return fehlschlag(fehler);
    if (const int f = warte(fd, POLLOUT); f != 0) return fehlschlag(f);
  }
}

// Beyond a file-size limit (ulimit -f) a write raises SIGXFSZ, which would end the
// program without a word; ignored, the write fails with EFBIG, as on a full disk.
// SIGHUP and SIGPIPE keep their default actions: a terminal's hang-up and a reader
// gone from a pipe end the program as they end any other.
//
// One terminal for both streams is one device. Its echo shows the bytes the program
// reads as they were typed; Ctrl-D, which hands a line over without a line break,
// shows nothing. Input from a pipe, a file or another terminal is not seen here.
//
// At a terminal, Ctrl-Z stops the program and the shell's fg continues it after
// writing lines of its own; SIGCONT is then caught so that the read of the input learns
// of it. A continue that comes between the look at the flag and the read is seen at
// the next interrupted read only: the program is stopped while it waits, almost always.
Bildschirm konsoleVorbereiten() {
  static_cast<void>(::signal(SIGXFSZ, SIG_IGN));
  Bildschirm b;
  b.terminal = ::isatty(1) == 1;
  struct stat eingabe {};
  struct stat ausgabe {};
  b.gemeinsam = b.terminal && ::isatty(0) == 1 && ::fstat(0, &eingabe) == 0 &&
                ::fstat(1, &ausgabe) == 0 && eingabe.st_rdev == ausgabe.st_rdev;
  termios modus{};
  if (b.gemeinsam && ::tcgetattr(0, &modus) == 0 && (modus.c_lflag & ECHO) != 0) {
    b.echo = Echo::byteweise;
  }
  if (b.terminal) {
    struct sigaction aktion {};
    aktion.sa_handler = beimFortsetzen;
    sigemptyset(&aktion.sa_mask);
    static_cast<void>(::sigaction(SIGCONT, &aktion, nullptr));
  }
  return b;
}

}  // namespace teller::system
