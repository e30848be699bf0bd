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
  // A read: its bytes were there before it began, so that it did not wait for them. At
  // a terminal they were typed ahead, and echoed before the output handed on just
  // before the read.
  bool vorausGetippt = false;
  // A read: nothing was read, because the program was stopped while it waited and has
  // been continued (Ctrl-Z, then fg); others may have written to the terminal meanwhile.
  bool fortgesetzt = false;
};

// Reads at most `max` bytes into `ziel`: at least one, unless the input has ended, the
// read failed or the program was continued. Waits until input is there.
using Quelle = std::function<Uebertragung(char* ziel, std::size_t max)>;

// Writes at least one of the `laenge` bytes of `text`, unless the write fails. Waits
// until the output takes them.
using Senke = std::function<Uebertragung(const char* text, std::size_t laenge)>;

}  // namespace teller
