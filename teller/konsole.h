// Stream buffers over the console's file descriptors. Input is read in large blocks,
// and before the input buffer waits for more it writes out the output buffer, so every
// prompt is on screen before the program waits for its answer. The dialogue collects
// its output itself (Schreiber) and hands it over in large pieces, which go straight to
// the descriptor; so a piped script costs few system calls.
#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

namespace teller {

// Buffered output to a file descriptor. After the first failed write it writes nothing
// more and every further write fails.
class Ausgabepuffer : public std::streambuf {
 public:
  explicit Ausgabepuffer(int fd);
  ~Ausgabepuffer() override;

  // errno of the first failed write, 0 while every write succeeded.
  int fehler() const { return fehlerNummer; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize laenge) override;
  int sync() override;

 private:
  bool schreibeAlles(const char* text, std::size_t laenge);
  bool leeren();

  int fd;
  int fehlerNummer = 0;
  // Small: the dialogue collects its output itself and hands it on in large pieces,
  // which go straight to the descriptor.
  std::array<char, 4 * 1024> puffer;
};

// Buffered input from a file descriptor. Before it waits for more input it flushes
// `vorher`, the output the user must see first; if that flush fails, input ends.
class Eingabepuffer : public std::streambuf {
 public:
  Eingabepuffer(int fd, std::streambuf& vorher);

 protected:
  int_type underflow() override;

 private:
  int fd;
  std::streambuf& vorher;
  std::array<char, 64 * 1024> puffer;
};

}  // namespace teller
