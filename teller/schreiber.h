// The dialogue's output: collected in one buffer and handed to a file descriptor, or
// kept in memory for tests and fuzzers, in large pieces: when the buffer is full,
// before the program may wait for input (see Leser) and at the end.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace teller {

class Schreiber {
 public:
  // Writes to the descriptor `fd`, collecting the output in `puffer`.
  // REQUIRES: `puffer` is not empty and outlives the writer.
  Schreiber(int fd, std::span<char> puffer);
  // Keeps the output in memory; see text().
  Schreiber();
  Schreiber(const Schreiber&) = delete;
  Schreiber& operator=(const Schreiber&) = delete;

  // Adds `text` to the output. The usual case, a text that fits, is inline: for the
  // prompts, whose length the compiler knows, the copy then needs no call (out of line,
  // a run of bench/run took up to 1.11 times as long).
  void schreibe(std::string_view text) {
    if (text.size() <= puffer.size() - gefuellt) {
      std::memcpy(puffer.data() + gefuellt, text.data(), text.size());
      gefuellt += text.size();
    } else {
      schreibeGeteilt(text);
    }
  }

  // Room for at least `laenge` more bytes (far less than the buffer holds), to be
  // filled in place and then kept with belegt().
  char* platz(std::size_t laenge) {
    assert(laenge <= puffer.size() / 4);
    if (laenge > puffer.size() - gefuellt) leeren();
    return puffer.data() + gefuellt;
  }
  // Keeps what was written from platz() up to `ende`.
  void belegt(const char* ende) { gefuellt = static_cast<std::size_t>(ende - puffer.data()); }

  // Hands everything collected on; false once a write has failed. After a failed write
  // nothing more is written and what is collected is dropped.
  bool leeren();

  // True if nothing has been collected since the output was last handed on.
  bool geleert() const { return gefuellt == 0; }
  // The last byte that a terminal shows of the run: of the output, or of what it echoed
  // of the input after it (see echo()); '\n' before either.
  char zuletzt() const { return gefuellt > 0 ? puffer[gefuellt - 1] : zuletztGezeigt; }
  // Notes that the terminal has shown `text` after all the output handed on: its echo
  // of input just read.
  // REQUIRES: geleert(), as after the output was handed on before the read.
  void echo(std::string_view text) {
    assert(geleert());
    if (!text.empty()) zuletztGezeigt = text.back();
  }
  // False once a write has failed.
  bool gut() const { return fehlerNummer == 0; }
  // The errno of the failed write; 0 while every write succeeded.
  int fehler() const { return fehlerNummer; }
  // Everything handed on so far, when the output is kept in memory.
  const std::string& text() const { return imSpeicher; }

 private:
  // Adds a text longer than the room left, handing the buffer on as it fills.
  void schreibeGeteilt(std::string_view text);

  int fd = -1;                      // the descriptor written to; -1 for memory
  std::string imSpeicher;           // the output handed on, when kept in memory
  std::vector<char> eigenerPuffer;  // the buffer of a writer to memory
  std::span<char> puffer;           // where the output collects: given, or eigenerPuffer
  std::size_t gefuellt = 0;         // bytes collected in puffer
  char zuletztGezeigt = '\n';       // the last byte handed on or echoed
  int fehlerNummer = 0;
};

}  // namespace teller
