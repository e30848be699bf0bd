// The calls into the operating system that the console needs: reading and writing a
// descriptor, and preparing the standard streams. One implementation per platform,
// picked by the build: system_posix.cpp and system_windows.cpp.
#pragma once

#include <cstddef>

namespace teller::system {

// What one read or write moved: `anzahl` bytes, or the errno of a failure in `fehler`
// (0 when it succeeded). A read that succeeds with `letzte` set is the last: the input
// has ended after its `anzahl` bytes (0 or more).
struct Uebertragung {
  std::size_t anzahl = 0;
  int fehler = 0;
  bool letzte = false;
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

// Where the end of the input leaves the cursor of a terminal that shows the output.
enum class Zeilenende {
  // The output goes to a pipe or a file: there is no cursor to care for.
  keinTerminal,
  // Behind the last output: the end shows nothing (Ctrl-D at a Unix terminal, or the
  // end of a pipe or a file).
  offen,
  // At the start of a line, after the Ctrl-Z and Enter that end the input at a Windows
  // console, unless output came after that line.
  offenNachAusgabe,
};

// How the end of the input `ein` leaves the output `aus`.
Zeilenende zeilenende(int ein, int aus);

}  // namespace teller::system
