// The dialogue's input: a cursor over the bytes that a source gave, a block at a time.
// Reading a word or a number costs a pointer step per byte. The program waits for input
// in one place only, nachfuellen(), and shows all of its output before it does. The end
// of the input and a failed read are final; after a failed read, fehler() tells the
// item being read that it was cut off, not ended.
#pragma once

#include <cstddef>
#include <span>

#include "teller/uebertragung.h"

namespace teller {

class Bildschirmzeile;
class Schreiber;

class Leser {
 public:
  // What sieh() returns when no byte comes any more.
  static constexpr int kKeinByte = -1;

  // Reads from `quelle` into `puffer`, as much as it holds at a time. Before each read
  // it hands on what `ausgabe` collected; after it, it tells `zeile` what was read, for
  // the terminal's echo.
  // REQUIRES: `puffer` is not empty; it, `ausgabe` and `zeile` outlive the reader.
  Leser(Quelle quelle, std::span<char> puffer, Schreiber& ausgabe, Bildschirmzeile& zeile);
  Leser(const Leser&) = delete;
  Leser& operator=(const Leser&) = delete;

  // The next byte (0 to 255) without taking it, or kKeinByte when there is none: the
  // input has ended, a read failed, or the output could not be written.
  int sieh() { return pos != grenze ? static_cast<unsigned char>(*pos) : nachfuellen(); }
  // Takes the next byte, which sieh() has returned; waits for nothing.
  void nimm() { ++pos; }
  // Takes the next byte and returns the one after it, like sieh().
  int naechstes() {
    nimm();
    return sieh();
  }
  // Takes bytes while passt(byte) holds, handing each to jedes(byte); returns the first
  // byte that does not fit, which stays, or kKeinByte.
  template <class Passt, class Jedes>
  int nimmSolange(Passt passt, Jedes jedes) {
    for (;;) {
      for (; pos != grenze; ++pos) {
        const int c = static_cast<unsigned char>(*pos);
        if (!passt(c)) return c;
        jedes(c);
      }
      if (nachfuellen() == kKeinByte) return kKeinByte;
    }
  }

  // The errno of the failed read; 0 if none failed. A word or number that sieh()
  // ended with kKeinByte after a failed read was cut off and is not whole.
  int fehler() const { return fehlerNummer; }

 private:
  // Takes the next block of input, waiting for it if need be; returns its first byte,
  // or kKeinByte.
  int nachfuellen();

  Quelle quelle;
  std::span<char> puffer;   // the block last read
  Schreiber& ausgabe;       // handed on before each read
  Bildschirmzeile& zeile;   // told what each read took
  bool erschoepft = false;  // no more input: ended, failed, or output failed
  int fehlerNummer = 0;
  const char* pos = nullptr;     // the next byte not yet taken
  const char* grenze = nullptr;  // one past the last byte at hand
};

}  // namespace teller
