// The calls into the operating system that the console needs: reading and writing a
// descriptor, and preparing the standard streams. One implementation per platform,
// picked by the build: system_posix.cpp and system_windows.cpp.
#pragma once

#include <cstddef>

namespace teller::system {

// What one read or write moved: `anzahl` bytes, or the errno of a failure in `fehler`
// (0 when it succeeded). A read that succeeds with `ende` set is the last: the input
// has ended after its `anzahl` bytes (0 or more).
struct Uebertragung {
  std::size_t anzahl = 0;
  int fehler = 0;
  bool ende = false;
};

// Reads at most `max` bytes into `ziel`: at least one, unless the input has ended or
// the read failed. Waits until input is there, also on a non-blocking descriptor; an
// interrupted read is retried.
Uebertragung lies(int fd, char* ziel, std::size_t max);

// Writes at least one of the `laenge` bytes, unless the write fails. Waits until the
// descriptor takes them, also when it is non-blocking; an interrupted write is retried.
Uebertragung schreibe(int fd, const char* text, std::size_t laenge);

// Sets standard input and output up to carry the dialogue's bytes unchanged.
void konsoleVorbereiten();

// True if `aus` is a terminal on which the end of the input `ein` leaves the cursor
// behind the program's last output, so that whatever runs next, the shell, would start
// there. A Unix terminal shows nothing for its end-of-file key; a Windows console ends
// its input with Ctrl-Z and Enter, and shows the Enter as a line break.
bool zeileBleibtOffen(int ein, int aus);

}  // namespace teller::system
