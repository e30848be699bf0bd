// The dialogue's output: collected in one buffer and handed to a sink in large pieces:
// when the buffer is full, before the program may wait for input (see Leser) and at the
// end of the run.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "teller/uebertragung.h"

namespace teller {

class Bildschirmzeile;

class Schreiber {
 public:
  // Writes to `senke`, collecting the output in `puffer`, and tells `zeile` what it has
  // handed on.
  // REQUIRES: `puffer` is not empty; it and `zeile` outlive the writer.
  Schreiber(Senke senke, std::span<char> puffer, Bildschirmzeile& zeile);
  Schreiber(const Schreiber&) = delete;
  Schreiber& operator=(const Schreiber&) = delete;

  // Adds `text` to the output. The usual case, a text that fits, is inline: for the
  // prompts, whose length the compiler knows, the copy then needs no call (out of line,
  // a run of bench/run took up to 1.12 times as long).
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
  // Hands everything on at the end of the run, so that the shell's prompt starts a
  // line of its own: where the terminal's line is left open, a line break closes it.
  // False once a write has failed.
  bool abschliessen();

  // False once a write has failed.
  bool gut() const { return fehlerNummer == 0; }
  // The errno of the failed write; 0 while every write succeeded.
  int fehler() const { return fehlerNummer; }

 private:
  // Adds a text longer than the room left, handing the buffer on as it fills.
  void schreibeGeteilt(std::string_view text);

  Senke senke;
  std::span<char> puffer;    // where the output collects
  std::size_t gefuellt = 0;  // bytes collected in puffer
  Bildschirmzeile& zeile;    // told what was handed on
  int fehlerNummer = 0;
};

}  // namespace teller
