#include <poll.h>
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

void konsoleVorbereiten() {}

// Ctrl-D shows nothing, and input from a pipe or a file ends unseen: wherever the input
// comes from, the cursor stays where the output left it.
Zeilenende zeilenende(int /*ein*/, int aus) {
  return ::isatty(aus) == 1 ? Zeilenende::offen : Zeilenende::keinTerminal;
}

}  // namespace teller::system
