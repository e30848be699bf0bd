// Windows, through the C runtime's descriptor calls, which MSVC and MinGW both have.
// Its descriptors never make a read or write wait for being non-blocking, so nothing
// here waits beyond the call itself.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "teller/system.h"

namespace teller::system {

namespace {

// The end-of-input key at a Windows console (Ctrl-Z, then Enter).
constexpr char kStrgZ = '\x1a';

// The runtime counts bytes in an unsigned int and returns them as an int.
unsigned int hoechstens(std::size_t laenge) {
  return static_cast<unsigned int>(std::min<std::size_t>(laenge, INT_MAX));
}

Uebertragung fehlschlag(int fehler) {
  Uebertragung u;
  u.fehler = fehler;
  return u;
}

}  // namespace

// Whether a line was typed ahead is not asked: its echo counts as shown after the
// output.
bool bereit(int) { return false; }

// At a console a Ctrl-Z ends the input, so that the line it was typed on ends it like
// Ctrl-D on a Unix terminal; from a pipe or a file it is an ordinary byte.
Uebertragung lies(int fd, char* ziel, std::size_t max) {
  int n;
  do {
    n = ::_read(fd, ziel, hoechstens(max));
  } while (n < 0 && errno == EINTR);
  if (n < 0) return fehlschlag(errno);
  Uebertragung u;
  u.anzahl = static_cast<std::size_t>(n);
  u.letzte = n == 0;
  if (n > 0 && ::_isatty(fd) != 0) {
    if (const void* strgZ = std::memchr(ziel, kStrgZ, u.anzahl)) {
      u.anzahl = static_cast<std::size_t>(static_cast<const char*>(strgZ) - ziel);
      u.letzte = true;
    }
  }
  return u;
}

Uebertragung schreibe(int fd, const char* text, std::size_t laenge) {
  int n;
  do {
    n = ::_write(fd, text, hoechstens(laenge));
  } while (n < 0 && errno == EINTR);
  if (n < 0) return fehlschlag(errno);
  if (n == 0) return fehlschlag(EIO);
  Uebertragung u;
  u.anzahl = static_cast<std::size_t>(n);
  return u;
}

// In the runtime's default text mode a write would turn every \n into \r\n and a read
// would end at the first Ctrl-Z; in binary mode the bytes are the same as everywhere.
// No file-size limit raises a signal here, and no job control stops the program.
//
// A program has one console at most: input and output at a console are at the same one.
// The console echoes the line as it is typed and hands it over only with Enter, whose
// line break it shows, also after a Ctrl-Z. Input from a pipe or a file is not seen.
Bildschirm konsoleVorbereiten() {
  ::_setmode(0, _O_BINARY);
  ::_setmode(1, _O_BINARY);
  Bildschirm b;
  b.terminal = ::_isatty(1) != 0;
  b.gemeinsam = b.terminal && ::_isatty(0) != 0;
  if (b.gemeinsam) b.echo = Echo::zeilenweise;
  return b;
}

}  // namespace teller::system
