// The dialogue's input: a cursor over bytes read from a file descriptor, or over a text
// in memory for tests and fuzzers. Reading a word or a number costs a pointer step per
// byte. The program waits for input in one place only, nachfuellen(), and shows all of
// its output before it does. The end of the input and a failed read are final; after a
// failed read, fehler() tells the item being read that it was cut off, not ended.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "teller/system.h"

namespace teller {

class Schreiber;

class Leser {
 public:
  // What sieh() returns when no byte comes any more.
  static constexpr int kKeinByte = -1;

  // Reads the descriptor `fd` into `puffer`, as much as it holds at a time; before each
  // read it hands on what `ausgabe` collected, and after it tells `ausgabe` what the
  // terminal showed of the bytes read, as `echo` says.
  // REQUIRES: `puffer` is not empty and outlives the reader.
  Leser(int fd, Schreiber& ausgabe, std::span<char> puffer,
        system::Echo echo = system::Echo::keins);
  // Reads `text`, which must outlive the reader, in blocks of at most `block` bytes.
  // After the text the input ends, or, if `fehlerDanach` is not 0, the next read fails
  // with that errno.
  explicit Leser(std::string_view text, std::size_t block = std::string_view::npos,
                 int fehlerDanach = 0);
  Leser(const Leser&) = delete;
  Leser& operator=(const Leser&) = delete;

  // The next byte (0 to 255) without taking it, or kKeinByte when there is none: the
  // input has ended, a read failed, or the output could not be written.
  int sieh() { return pos != grenze ? static_cast<unsigned char>(*pos) : nachfuellen(); }
  // Takes the next byte, which sieh() has returned; waits for nothing.
  void nimm() { ++pos; }
  // The bytes at hand, which can be looked at without waiting; empty if none are. After
  // sieh() has returned a byte, that byte is the first of them.
  std::string_view vorrat() const {
    return std::string_view(pos, static_cast<std::size_t>(grenze - pos));
  }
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

  int fd = -1;                   // the descriptor read; -1 for a text in memory
  Schreiber* ausgabe = nullptr;  // shown before each read of the descriptor
  std::span<char> puffer;        // the block read from the descriptor
  std::string_view rest;         // the part of a text in memory not yet handed over
  std::size_t block = 0;         // the largest block a text in memory is handed over in
  int fehlerDanach = 0;          // the errno a text in memory fails with after its end
  bool erschoepft = false;       // no more input: ended, failed, or output failed
  int fehlerNummer = 0;
  const char* pos = nullptr;     // the next byte not yet taken
  const char* grenze = nullptr;  // one past the last byte at hand

  // What the output's terminal shows of a read of the descriptor.
  system::Echo echo = system::Echo::keins;
};

}  // namespace teller
