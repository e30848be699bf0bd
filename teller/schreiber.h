// Collects the dialogue's output and hands it to the output stream in large pieces:
// when the buffer is full, before the dialogue takes more input (see Leser), and at
// the end. So the stream is called once per many texts, not once per text.
#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string_view>

namespace teller {

class Schreiber {
 public:
  explicit Schreiber(std::ostream& aus) : aus(aus) {}
  Schreiber(const Schreiber&) = delete;
  Schreiber& operator=(const Schreiber&) = delete;

  // Adds `text` to the output.
  void schreibe(std::string_view text) {
    if (text.size() > sizeof puffer - gefuellt) {
      abgeben();
      if (text.size() > sizeof puffer) {
        reichWeiter(text.data(), text.size());
        return;
      }
    }
    std::memcpy(puffer + gefuellt, text.data(), text.size());
    gefuellt += text.size();
  }

  // Room for at least `laenge` more bytes (at most the buffer's size), to be filled in
  // place and then kept with belegt().
  char* platz(std::size_t laenge) {
    if (laenge > sizeof puffer - gefuellt) abgeben();
    return puffer + gefuellt;
  }
  // Keeps what was written from platz() up to `ende`.
  void belegt(char* ende) { gefuellt = static_cast<std::size_t>(ende - puffer); }

  // Hands what is collected to the stream; false once the stream has failed, after
  // which what is collected is dropped.
  bool abgeben() {
    reichWeiter(puffer, gefuellt);
    gefuellt = 0;
    return !aus.fail();
  }

  // Hands everything to the stream and flushes it; false once the stream has failed.
  bool leeren() {
    abgeben();
    aus.flush();
    return !aus.fail();
  }

  // False once the stream has failed.
  bool gut() const { return !aus.fail(); }

 private:
  void reichWeiter(const char* text, std::size_t laenge) {
    const auto n = static_cast<std::streamsize>(laenge);
    if (n > 0 && !aus.fail() && aus.rdbuf()->sputn(text, n) != n) aus.setstate(std::ios::badbit);
  }

  std::ostream& aus;
  std::size_t gefuellt = 0;  // bytes collected in puffer
  char puffer[64 * 1024];
};

}  // namespace teller
