// A cursor over the dialogue's input. It takes over, in one block, the bytes that the
// input stream already holds, so reading a word or a number costs a pointer step per
// byte instead of a call into the stream buffer. Before it takes more input it hands
// the collected output on, so the user sees it before the program may wait.
#pragma once

#include <cstddef>
#include <istream>
#include <string_view>

#include "teller/schreiber.h"

namespace teller {

class Leser {
 public:
  static constexpr int kEnde = -1;

  // Reads from `ein`; `vorher`, if given, is the output to hand on first.
  explicit Leser(std::istream& ein, Schreiber* vorher = nullptr) : ein(ein), vorher(vorher) {}
  Leser(const Leser&) = delete;
  Leser& operator=(const Leser&) = delete;

  // The next byte (0 to 255) without taking it, or kEnde at the end of the input.
  int sieh() { return pos != ende ? static_cast<unsigned char>(*pos) : nachfuellen(); }
  // Takes the next byte, which sieh() has returned; waits for nothing.
  void weiter() { ++pos; }
  // The bytes at hand, which can be looked at without waiting; empty if none are.
  std::string_view vorrat() const {
    return std::string_view(pos, static_cast<std::size_t>(ende - pos));
  }
  // Takes the first n bytes of vorrat().
  void weiter(std::size_t n) { pos += n; }
  // Takes the next byte and returns the one after it, like sieh().
  int naechstes() {
    weiter();
    return sieh();
  }
  // Takes bytes while passt(byte) holds, handing each to nimm(byte); returns the first
  // byte that does not fit, which stays, or kEnde. The loop works on local copies of
  // the position, which the compiler can keep in registers whatever nimm stores.
  template <class Passt, class Nimm>
  int nimmSolange(Passt passt, Nimm nimm) {
    for (;;) {
      const char* p = pos;
      const char* const e = ende;
      for (; p != e; ++p) {
        const int c = static_cast<unsigned char>(*p);
        if (!passt(c)) {
          pos = p;
          return c;
        }
        nimm(c);
      }
      pos = p;
      if (nachfuellen() == kEnde) return kEnde;
    }
  }
  // Hands the output on and flushes it now.
  void ausgabeZeigen() {
    if (vorher != nullptr) vorher->leeren();
  }

 private:
  // Waits for more input if the stream holds none; returns the next byte or kEnde.
  int nachfuellen();

  std::istream& ein;
  Schreiber* vorher;
  char puffer[16 * 1024];
  const char* pos = puffer;  // the next byte not yet taken
  const char* ende = puffer;
};

}  // namespace teller
