// Runs the built teller program with input through a real pipe and collects what it
// writes and how it ends.
#pragma once

#include <string>

namespace teller::test {

struct Lauf {
  std::string ausgabe;  // everything written to standard output
  int status;           // the exit status, or 128 + signal number
};

// Starts the program, writes `eingabe` to its standard input, closes it and waits.
Lauf fuehreAus(const std::string& eingabe);

}  // namespace teller::test
