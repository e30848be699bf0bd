// The calls into the operating system that the console needs: reading and writing a
// descriptor, and preparing the standard streams. One implementation per platform,
// picked by the build: system_posix.cpp and system_windows.cpp.
#pragma once

#include <cstddef>

#include "teller/uebertragung.h"

namespace teller::system {

// Reads at most `max` bytes of the descriptor `fd` into `ziel`, as a Quelle does. Waits
// until input is there, also on a non-blocking descriptor; an interrupted read is
// retried. Where konsoleVorbereiten() found a terminal, a wait that the program's stop
// and continue interrupted returns with `fortgesetzt`.
Uebertragung lies(int fd, char* ziel, std::size_t max);

// True if input, its end or a failure is there at `fd`, so that a read would not wait;
// false where that cannot be told.
bool bereit(int fd);

// Writes at least one of the `laenge` bytes to the descriptor `fd`, as a Senke does.
// Waits until the descriptor takes them, also when it is non-blocking; an interrupted
// write is retried.
Uebertragung schreibe(int fd, const char* text, std::size_t laenge);

// What a terminal's screen shows of the input that the program reads.
enum class Echo {
  // Nothing: the input comes from elsewhere, or the terminal echoes nothing.
  keins,
  // Each byte read, as the terminal echoed it when it was typed (a Unix terminal).
  byteweise,
  // Each line read, ended by the Enter that sent it, also where the program ended it
  // at a Ctrl-Z (a Windows console).
  zeilenweise,
};

// Where the output of a run is seen.
struct Bildschirm {
  // The output is shown at a terminal, not written into a pipe or a file.
  bool terminal = false;
  // Input and output are one terminal, so that a loss of it fails both.
  bool gemeinsam = false;
  // What the output's terminal shows of the input besides the output.
  Echo echo = Echo::keins;
};

// Sets standard input and output up to carry the dialogue's bytes unchanged, has a
// write beyond a file-size limit fail like any other write instead of ending the
// program by a signal, and returns how the output is seen. Where it is seen at a
// terminal, a read of standard input that waits returns with `fortgesetzt` after the
// program was stopped and continued, so that it can show its prompt again.
Bildschirm konsoleVorbereiten();

}  // namespace teller::system
