#include "teller/konsole.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace teller {

Ausgabepuffer::Ausgabepuffer(int fd) : fd(fd) {
  setp(puffer.data(), puffer.data() + puffer.size());
}

Ausgabepuffer::~Ausgabepuffer() { leeren(); }

// Writes `laenge` bytes to the descriptor, retrying short and interrupted writes. On
// failure records the error, and from then on every write fails.
bool Ausgabepuffer::schreibeAlles(const char* text, std::size_t laenge) {
  if (fehlerNummer != 0) return false;
  while (laenge > 0) {
    const ssize_t n = ::write(fd, text, laenge);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fehlerNummer = n < 0 ? errno : EIO;
      setp(nullptr, nullptr);
      return false;
    }
    text += n;
    laenge -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes out what is buffered.
bool Ausgabepuffer::leeren() {
  if (!schreibeAlles(pbase(), static_cast<std::size_t>(pptr() - pbase()))) return false;
  setp(puffer.data(), puffer.data() + puffer.size());
  return true;
}

Ausgabepuffer::int_type Ausgabepuffer::overflow(int_type c) {
  if (!leeren()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

// Small pieces are collected; a piece of half the buffer or more goes straight to the
// descriptor after what is buffered, since copying it would gain nothing.
std::streamsize Ausgabepuffer::xsputn(const char* text, std::streamsize laenge) {
  const auto gross = static_cast<std::streamsize>(puffer.size() / 2);
  if (laenge >= gross || laenge > epptr() - pptr()) {
    if (!leeren()) return 0;
    if (laenge >= gross) return schreibeAlles(text, static_cast<std::size_t>(laenge)) ? laenge : 0;
  }
  std::memcpy(pptr(), text, static_cast<std::size_t>(laenge));
  pbump(static_cast<int>(laenge));
  return laenge;
}

int Ausgabepuffer::sync() { return leeren() ? 0 : -1; }

Eingabepuffer::Eingabepuffer(int fd, std::streambuf& vorher) : fd(fd), vorher(vorher) {
  setg(puffer.data(), puffer.data(), puffer.data());
}

Eingabepuffer::int_type Eingabepuffer::underflow() {
  if (vorher.pubsync() != 0) return traits_type::eof();
  ssize_t n;
  do {
    n = ::read(fd, puffer.data(), puffer.size());
  } while (n < 0 && errno == EINTR);
  if (n <= 0) return traits_type::eof();
  setg(puffer.data(), puffer.data(), puffer.data() + n);
  return traits_type::to_int_type(puffer[0]);
}

}  // namespace teller
