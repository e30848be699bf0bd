// Runs the built teller program as a separate process: with its input through a pipe
// (or from a directory, or none) and its output into a pipe, a file or /dev/full; item
// by item through a pipe or a pseudo-terminal, watching what it shows; or at a
// pseudo-terminal that then hangs up. Which program, and under which emulator, the
// test's environment says (see befehl() in prozess.cpp).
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
  datei,             // a file, read back after the run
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
  // The most address space the program may map (ulimit -v), in KiB; 0 for no limit.
  std::size_t adressraumKib = 0;
  // The largest file the program may write (ulimit -f), in bytes; 0 for no limit.
  std::size_t dateigroesse = 0;
};

struct Lauf {
  std::string ausgabe;  // everything written to standard output, or shown at its terminal
  std::string fehler;   // everything written to standard error
  int status;           // the exit status, or 128 + signal number
  double cpuSekunden;   // user and system time the program used
};

// True when the program runs under an emulator (qemu, wine) rather than by itself.
bool unterEmulator();

// Starts the program, writes `eingabe` to its standard input, closes it and waits.
Lauf fuehreAus(const std::string& eingabe, Ausgang ausgang = Ausgang::pipe);

// The same, with the input in pieces and the run set up as `aufbau` says.
Lauf fuehreAus(const std::vector<std::string>& stuecke, const Aufbau& aufbau);

// Starts the program with a TCP connection as its standard input, sends `eingabe`,
// waits until the program has shown `gezeigt` and then resets the connection, so that
// the program's next read fails.
Lauf fuehreAusBisZumAbriss(const std::string& eingabe, const std::string& gezeigt);

// How a terminal that shows the program's output goes away, hung up.
enum class Auflegen {
  // Input and output at the terminal: its loss fails both.
  terminal,
  // Input through a TCP connection: the terminal hangs up while the program waits for
  // input, then the connection is reset.
  terminalDannVerbindung,
  // Input at a second terminal: the output's hangs up while the program waits for
  // input, then the input's.
  terminalDannZweites,
};

// Starts the program at a terminal that is its controlling one, with SIGHUP ignored (as
// under nohup) and standard error a pipe. Once the terminal shows `bereit`, types or
// sends `eingabe`; once it shows `gezeigt` (from the start) and the program waits for
// more input, takes the terminal away as `wie` says.
Lauf fuehreAusBisZumAuflegen(Auflegen wie, const std::string& bereit, const std::string& eingabe,
                             const std::string& gezeigt);

// True if the program under test is a Windows program, run under wine; at a terminal
// it meets wine's console, which wine draws on a pseudo-terminal in raw mode.
bool programmFuerWindows();

// A running program whose input is typed piece by piece. A Unix terminal echoes what is
// typed, as any does, but translates nothing, so that its screen holds the program's
// bytes and the typed ones in the order they came. Wine's console echoes and edits the
// typed line itself and draws its screen with control sequences; there the screen is
// what it shows, as text (see gezeigt()).
class Sitzung {
 public:
  enum class Art {
    pipes,                   // input and output through pipes
    terminal,                // input, output and errors at a pseudo-terminal
    terminalOhneEcho,        // the same, with the terminal's echo off (stty -echo)
    pipeZumTerminal,         // input through a pipe, output and errors at the terminal
    verzeichnisZumTerminal,  // input from the directory /, which cannot be read
  };
  explicit Sitzung(Art art);
  ~Sitzung();
  Sitzung(const Sitzung&) = delete;
  Sitzung& operator=(const Sitzung&) = delete;

  // Types `text` (nothing if empty); at a Windows console each \n as the Enter key.
  void tippe(const std::string& text);
  // Everything shown so far, once as much as `erwartet` has been shown or after a few
  // seconds. At a Windows console: the screen's lines, each without its closing blanks
  // (a screen does not tell them from empty cells), the last one up to the cursor.
  std::string gezeigt(const std::string& erwartet);
  // What the screen shows of `text`, typed: nothing into a pipe or with the echo off; at
  // a Unix terminal the text without its Ctrl-D, which shows nothing; at a Windows
  // console the text, a control key as ^ and a letter.
  std::string echo(const std::string& text) const;
  // What the screen shows of `ausgabe`, the program's bytes, as gezeigt() gives it.
  std::string sichtbar(const std::string& ausgabe) const;
  // Ends the input, at a terminal with its end-of-file key at the start of a line
  // (Ctrl-D; Ctrl-Z then Enter at a Windows console), and returns the exit status as
  // endeAbwarten() does.
  int beendeEingabe();
  // Sends the program the signal `nummer`.
  void signalisiere(int nummer);
  // Waits up to a few seconds for the program to end by itself, taking in all that it
  // shows; its exit status, or -1 if it is still running (then it is killed).
  int endeAbwarten();

 private:
  // Types `text` as tippe() does; false if the terminal or pipe did not take it all.
  bool sende(const std::string& text);
  // Takes in what the program shows within `millisekunden`; false if nothing came in
  // that time or the output has ended.
  bool sammle(int millisekunden);

  pid_t kind = -1;
  int schreiben = -1;
  int lesen = -1;
  bool eingabeAmTerminal = false;
  bool echoAus = false;         // the terminal echoes nothing
  bool windowsKonsole = false;  // the output is drawn by wine's console
  bool ausgabeZuEnde = false;
  std::string bisher;  // everything shown so far
};

}  // namespace teller::test
