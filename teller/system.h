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

// Sets standard input and output up to carry the dialogue's bytes unchanged, and has a
// write beyond a file-size limit fail like any other write instead of ending the
// program by a signal.
void konsoleVorbereiten();

// What a terminal's screen shows of the input that the program reads.
enum class Echo {
  // Nothing: the input comes from elsewhere, or the terminal echoes nothing.
  keins,
  // Each byte read, as the terminal echoed it when it was typed (a Unix terminal).
  // Typed ahead, a text was echoed before output that the program wrote before reading
  // it; the program cannot tell, and counts the echo as the later.
  gelesen,
  // Each line read, ended by the Enter that sent it, also where the program ended it
  // at a Ctrl-Z (a Windows console).
  zeile,
};

// Where the output of a run is seen, with input `ein` and output `aus`.
struct Bildschirm {
  // The output is shown at a terminal, not written into a pipe or a file.
  bool terminal = false;
  // Input and output are one terminal, so that a loss of it fails both.
  bool gemeinsam = false;
  // What the output's terminal shows of the input besides the output.
  Echo echo = Echo::keins;
};

// How the output `aus` is seen, and what of the input `ein` it shows.
Bildschirm bildschirm(int ein, int aus);

}  // namespace teller::system
