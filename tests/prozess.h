// Runs the built teller program as a separate process: with its whole input through a
// pipe, or item by item through a pipe or a pseudo-terminal, watching what it shows.
#pragma once

#include <sys/types.h>

#include <string>

namespace teller::test {

// Where the program's standard output goes.
enum class Ausgang { pipe, devFull, geschlossenePipe };

struct Lauf {
  std::string ausgabe;  // everything written to standard output
  std::string fehler;   // everything written to standard error
  int status;           // the exit status, or 128 + signal number
};

// Starts the program, writes `eingabe` to its standard input, closes it and waits.
Lauf fuehreAus(const std::string& eingabe, Ausgang ausgang = Ausgang::pipe);

// A running program whose input is typed piece by piece.
class Sitzung {
 public:
  enum class Art { pipes, terminal };
  explicit Sitzung(Art art);
  ~Sitzung();
  Sitzung(const Sitzung&) = delete;
  Sitzung& operator=(const Sitzung&) = delete;

  // Types `text` (nothing if empty).
  void tippe(const std::string& text);
  // Everything shown so far, once `erwartet` has been shown or after a few seconds.
  std::string gezeigt(const std::string& erwartet);
  // Ends the input and returns the exit status.
  int ende();

 private:
  pid_t kind = -1;
  int schreiben = -1;
  int lesen = -1;
  std::string bisher;
};

}  // namespace teller::test
