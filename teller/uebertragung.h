// What one read of the input or one write of the output moved, and the two ends that
// move bytes: the source the reader takes them from and the sink the writer hands them
// to. The program's are the standard streams (system.h); tests put their own in place.
#pragma once

#include <cstddef>
#include <functional>

namespace teller {

// `anzahl` bytes moved, or the errno of a failure in `fehler` (0 when it succeeded).
struct Uebertragung {
  std::size_t anzahl = 0;
  int fehler = 0;
  // A read: the input has ended after its `anzahl` bytes (0 or more).
  bool letzte = false;
  // A read: nothing was read, because the program was stopped while it waited and has
  // been continued (Ctrl-Z, then fg); others may have written to the terminal meanwhile.
  bool fortgesetzt = false;
};

// Where the reader's bytes come from.
struct Quelle {
  // Reads at most `max` bytes into `ziel`: at least one, unless the input has ended,
  // the read failed or the program was continued. Waits until input is there.
  std::function<Uebertragung(char* ziel, std::size_t max)> lies;
  // True if input is there already, so that a read would not wait for it. At a
  // terminal it was typed ahead, and so echoed before any output handed on after this.
  std::function<bool()> bereit;
};

// Writes at least one of the `laenge` bytes of `text`, unless the write fails. Waits
// until the output takes them.
using Senke = std::function<Uebertragung(const char* text, std::size_t laenge)>;

}  // namespace teller
