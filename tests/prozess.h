// Runs the built teller program as a separate process: with its input through a pipe
// (or from a directory, or none), or item by item through a pipe or a pseudo-terminal,
// watching what it shows.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace teller::test {

// Where the program's standard input comes from.
enum class Eingang {
  pipe,
  nichtBlockierendePipe,  // a pipe whose reading end has O_NONBLOCK set
  verzeichnis,            // the directory /, which cannot be read
  geschlossen,            // no descriptor 0 at all
};

// Where the program's standard output goes.
enum class Ausgang {
  pipe,
  nichtBlockierendePipe,  // a pipe whose writing end has O_NONBLOCK set
  devFull,
  geschlossenePipe,  // a pipe whose reading end is closed at once
};

// How a run is set up. The input is written piece by piece, with `pause` before each
// piece after the first; the output is read `happen` bytes at a time, with
// `lesePause` between the reads.
struct Aufbau {
  Eingang eingang = Eingang::pipe;
  Ausgang ausgang = Ausgang::pipe;
  std::chrono::milliseconds pause{0};
  std::size_t happen = 65536;
  std::chrono::milliseconds lesePause{0};
  bool sigpipeIgnoriert = true;  // else SIGPIPE keeps its default action
};

struct Lauf {
  std::string ausgabe;  // everything written to standard output
  std::string fehler;   // everything written to standard error
  int status;           // the exit status, or 128 + signal number
  double cpuSekunden;   // user and system time the program used
};

// Starts the program, writes `eingabe` to its standard input, closes it and waits.
Lauf fuehreAus(const std::string& eingabe, Ausgang ausgang = Ausgang::pipe);

// The same, with the input in pieces and the run set up as `aufbau` says.
Lauf fuehreAus(const std::vector<std::string>& stuecke, const Aufbau& aufbau);

// A running program whose input is typed piece by piece.
class Sitzung {
 public:
  enum class Art {
    pipes,                   // input and output through pipes
    terminal,                // input, output and errors at a pseudo-terminal
    pipeZumTerminal,         // input through a pipe, output and errors at the terminal
    verzeichnisZumTerminal,  // input from the directory /, which cannot be read
  };
  explicit Sitzung(Art art);
  ~Sitzung();
  Sitzung(const Sitzung&) = delete;
  Sitzung& operator=(const Sitzung&) = delete;

  // Types `text` (nothing if empty).
  void tippe(const std::string& text);
  // Everything shown so far, once `erwartet` has been shown or after a few seconds.
  std::string gezeigt(const std::string& erwartet);
  // Ends the input, at a terminal with its end-of-file key at the start of a line, and
  // returns the exit status as endeAbwarten() does.
  int ende();
  // Waits up to a few seconds for the program to end by itself, taking in all that it
  // shows; its exit status, or -1 if it is still running (then it is killed).
  int endeAbwarten();

 private:
  // Takes in what the program shows within `millisekunden`; false if nothing came in
  // that time or the output has ended.
  bool sammle(int millisekunden);

  pid_t kind = -1;
  int schreiben = -1;
  int lesen = -1;
  bool eingabeAmTerminal = false;
  bool ausgabeZuEnde = false;
  std::string bisher;  // everything shown so far
};

}  // namespace teller::test
