// A console in memory, to run the dialogue and its readers in-process on the program's
// own path: a source that hands a text over in blocks, a sink that records the output,
// and a terminal that echoes what it hands over, as the program's console would.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "teller/bildschirmzeile.h"
#include "teller/leser.h"
#include "teller/schreiber.h"
#include "teller/uebertragung.h"

namespace teller::test {

// A source: `text` in blocks of at most `block` bytes; after it the input ends or, if
// `fehler` is not 0, the next read fails with that errno.
class Texteingabe {
 public:
  explicit Texteingabe(std::string_view text, std::size_t block = std::string_view::npos,
                       int fehler = 0)
      : rest(text), block(block), fehler(fehler) {}
  Uebertragung lies(char* ziel, std::size_t max);
  // The source that reads this text; its input is always there.
  Quelle quelle() {
    return {[this](char* ziel, std::size_t max) { return lies(ziel, max); }, [] { return true; }};
  }
  // The reads made so far.
  int lesungen() const { return anzahlLesungen; }

 private:
  std::string_view rest;  // not yet handed over
  std::size_t block;
  int fehler;
  int anzahlLesungen = 0;
};

// A sink that records everything handed to it.
class Aufzeichnung {
 public:
  Uebertragung operator()(const char* text, std::size_t laenge);
  const std::string& text() const { return aufgezeichnet; }

 private:
  std::string aufgezeichnet;
};

// A reader over `text` in blocks of at most `block` bytes, for the number scanner's
// tests: with a sink for the output it hands on and no terminal.
class Textleser {
 public:
  explicit Textleser(std::string_view text, std::size_t block = std::string_view::npos,
                     int fehler = 0)
      : quelle(text, block, fehler),
        aus(std::ref(senke), ausPuffer, zeile),
        ein(quelle.quelle(), einPuffer, aus, zeile) {}
  Textleser(const Textleser&) = delete;
  Textleser& operator=(const Textleser&) = delete;

  Leser& leser() { return ein; }
  int lesungen() const { return quelle.lesungen(); }

 private:
  Texteingabe quelle;
  Aufzeichnung senke;
  Bildschirmzeile zeile;
  std::array<char, 4096> einPuffer;
  std::array<char, 64> ausPuffer;
  Schreiber aus;
  Leser ein;
};

// What a run of the dialogue wrote and gave.
struct Lauf {
  std::string ausgabe;
  int status;
  int lesefehler;  // the reader's fehler() at the end
};

// Runs the dialogue on `eingabe`, handed over as Texteingabe does, into a pipe.
Lauf laufe(std::string_view eingabe, std::size_t block = std::string_view::npos, int fehler = 0);

// One read's worth of typing at a terminal. An empty text is the end-of-file key at the
// start of a line; a text ending without a line break was sent by the end-of-file key.
struct Getippt {
  std::string text;
  // Typed before the output that the program handed on just before the read was shown,
  // so that its echo stands before that output on the screen.
  bool vorausGetippt = false;
  // The program was stopped while it waited for this text and then continued by the
  // shell, which wrote lines of its own (kShell) meanwhile.
  bool angehalten = false;
};

// What the shell writes at a terminal between Ctrl-Z and fg: a line break after the
// echoed ^Z, its job's state, its prompt with the fg typed and the job's name.
inline const std::string kShell = "^Z\n[1]+  Stopped  teller\n$ fg\nteller\n";

// A run at a terminal that shows the output and echoes what is typed.
struct Terminallauf {
  std::string bildschirm;  // the output and the echo, as they stand on the screen
  std::string ausgabe;     // the output alone
  int status;
};

// Runs the dialogue at a terminal, typed as `getippt` says, and then the input ends;
// with `echo` false the terminal echoes nothing (stty -echo).
Terminallauf amTerminal(const std::vector<Getippt>& getippt, bool echo = true);

}  // namespace teller::test
