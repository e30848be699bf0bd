#include "teller/konsole.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace teller {

Ausgabepuffer::Ausgabepuffer(int fd) : fd(fd) {
  setp(puffer.data(), puffer.data() + puffer.size());
}

Ausgabepuffer::~Ausgabepuffer() { leeren(); }

// Writes out what is buffered, retrying short and interrupted writes.
bool Ausgabepuffer::leeren() {
  if (fehlerNummer != 0) return false;
  const char* anfang = pbase();
  while (anfang < pptr()) {
    const ssize_t n = ::write(fd, anfang, static_cast<std::size_t>(pptr() - anfang));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fehlerNummer = n < 0 ? errno : EIO;
      setp(nullptr, nullptr);  // from now on every write fails
      return false;
    }
    anfang += n;
  }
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

// The dialogue writes short texts; they are copied in one piece while they fit.
std::streamsize Ausgabepuffer::xsputn(const char* text, std::streamsize laenge) {
  if (laenge <= epptr() - pptr()) {
    std::memcpy(pptr(), text, static_cast<std::size_t>(laenge));
    pbump(static_cast<int>(laenge));
    return laenge;
  }
  return std::streambuf::xsputn(text, laenge);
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
