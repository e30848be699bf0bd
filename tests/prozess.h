// Runs the built teller program as a child process, its three standard streams set up as
// one Aufbau describes: pipes, a file, /dev/full, a directory, a TCP connection or a
// pseudo-terminal that is its controlling terminal, as a login's is. A Sitzung types into
// its input and watches what it shows; fuehreAus() runs a whole input through it.
// The program is this build's teller (under the build's emulator: qemu for a cross
// build, wine for the Windows build), compiled in; TELLER_TEST_PROGRAM and
// TELLER_TEST_EMULATOR in the environment override it (see befehl() in prozess.cpp).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace teller::test {

struct Kindseite;  // the child's side of its streams while it starts (prozess.cpp)

// Where the program's standard input comes from.
enum class Eingang {
  pipe,
  nichtBlockierendePipe,  // a pipe whose reading end has O_NONBLOCK set
  verzeichnis,            // the directory /, which cannot be read
  geschlossen,            // no descriptor 0 at all
  terminal,               // the pseudo-terminal
  verbindung,             // a TCP connection over the loopback interface
  zweitesTerminal,        // a pseudo-terminal of its own, not the controlling one
};

// Where the program's standard output, or its standard error, goes. Standard error
// is a pipe or the terminal.
enum class Ausgang {
  pipe,
  nichtBlockierendePipe,  // a pipe whose writing end has O_NONBLOCK set
  devFull,
  geschlossenePipe,  // a pipe whose reading end is closed at once
  datei,             // a file, read back once the program has ended
  terminal,          // the pseudo-terminal
};

// How a run is set up: the three streams, the arguments, signals and limits the program
// starts with, and how the test reads its output. A pseudo-terminal, if any stream is
// at one, is the program's controlling terminal, in a session of the program's own; it
// delivers whole lines and echoes what is typed but translates nothing, so that its
// screen holds the program's bytes and the typed ones in the order they came; Ctrl-D
// ends the input. For wine it is raw instead, and wine's console draws on it (see
// Sitzung).
struct Aufbau {
  Eingang eingang = Eingang::pipe;
  Ausgang ausgang = Ausgang::pipe;
  Ausgang fehler = Ausgang::pipe;
  std::vector<std::string> argumente;  // after the program's name
  bool echo = true;                    // the terminal echoes what is typed (stty echo)
  bool sighupIgnoriert = false;        // as under nohup; else SIGHUP's default action
  bool sigpipeIgnoriert = true;        // else SIGPIPE's default action
  // The most address space the program may map (ulimit -v), in KiB; 0 for no limit.
  std::size_t adressraumKib = 0;
  // The largest file the program may write (ulimit -f), in bytes; 0 for no limit.
  std::size_t dateigroesse = 0;
  // The output is read `happen` bytes at a time, with `lesePause` between the reads.
  std::size_t happen = 65536;
  std::chrono::milliseconds lesePause{0};
  // fuehreAus() alone: the pause before each piece of input after the first.
  std::chrono::milliseconds pause{0};
};

// Input, output and standard error at the terminal, as in a terminal window; or the
// input from `eingang` instead.
Aufbau amTerminal(Eingang eingang = Eingang::terminal);

struct Lauf {
  std::string ausgabe;  // everything written to standard output, or shown at its terminal
  std::string fehler;   // everything written to standard error, if it is a pipe
  int status;           // the exit status, or 128 + signal number; -1 if it never ended
  double cpuSekunden;   // user and system time the program used
};

// True when the program runs under an emulator (qemu, wine) rather than by itself.
bool unterEmulator();

// True if the program under test is a Windows program, run under wine; at a terminal
// it meets wine's console, which wine draws on a pseudo-terminal in raw mode.
bool programmFuerWindows();

// Starts the program, writes `eingabe` to its standard input, ends that and waits.
Lauf fuehreAus(const std::string& eingabe, Ausgang ausgang = Ausgang::pipe);

// The same, with the input in pieces and the run set up as `aufbau` says.
Lauf fuehreAus(const std::vector<std::string>& stuecke, const Aufbau& aufbau);

// The running program. Every wait moves all bytes at once: what is typed goes in, what
// the program shows and writes to standard error comes out, so no pipe or terminal
// fills up. A wait ends when what it waits for has come, when it can no longer come
// (the program has ended and its output with it; a terminal's screen already differs
// from what is awaited), or when nothing has moved for 20 seconds.
//
// At wine's console the screen is what the console shows, as text: wine echoes and
// edits the typed line itself and draws the screen with control sequences; each \n
// typed is the Enter key there.
class Sitzung {
 public:
  explicit Sitzung(const Aufbau& aufbau = {});
  // Kills the program if it is still running.
  ~Sitzung();
  Sitzung(const Sitzung&) = delete;
  Sitzung& operator=(const Sitzung&) = delete;

  // Types `text` in one write, as a paste does (nothing if empty), and waits until the
  // terminal, pipe or connection has taken it; what the program no longer takes, having
  // ended, is dropped.
  void tippe(const std::string& text);
  // Everything shown so far, once as much as `erwartet` has been shown, or sooner when
  // it can no longer come (see above). At wine's console: the screen's lines, each
  // without its closing blanks (a screen does not tell them from empty cells), the last
  // one up to the cursor.
  std::string gezeigt(const std::string& erwartet);
  // What the screen shows of `text`, typed: nothing into a pipe or with the echo off; at
  // a Unix terminal the text without its Ctrl-D, which shows nothing; at wine's console
  // the text, a control key as ^ and a letter.
  std::string echo(const std::string& text) const;
  // What the screen shows of `ausgabe`, the program's bytes, as gezeigt() gives it.
  std::string sichtbar(const std::string& ausgabe) const;
  // Ends the input as a user does, at a terminal with its end-of-file key at the start
  // of a line (Ctrl-D; Ctrl-Z then Enter at wine's console), else by closing the pipe or
  // the sending side of the connection; then waits as endeAbwarten() does.
  int beendeEingabe();
  // Takes the input away as a failure does: resets the connection, so that the
  // program's next read fails with ECONNRESET, or hangs up the second terminal (EIO).
  void reisseAb();
  // Hangs up the terminal: closes its other side, as closing a terminal window does.
  // The kernel sends the program SIGHUP, and its reads and writes there fail with EIO.
  // Nothing shown after this is seen.
  void legeAuf();
  // Sends the program the signal `nummer`.
  void signalisiere(int nummer);
  // Sends the signal `nummer` to the program's process group, as a terminal's job
  // control does (Ctrl-Z, fg). The program leads a group of its own.
  void signalisiereGruppe(int nummer);
  // Takes in what the program shows and writes for `dauer`, or until it has ended.
  void warte(std::chrono::milliseconds dauer);
  // Waits until the program sleeps in a call, as it does once it waits for input, and
  // still sleeps a moment later (Linux: from /proc).
  void wartetAufEingabe();
  // Waits for the program to end by itself and for all it shows; its exit status, or
  // 128 + the number of the signal that ended it, or -1 if it is still running (the
  // destructor then kills it).
  int endeAbwarten();

  const std::string& ausgabe() const { return bisher; }     // the program's bytes so far
  const std::string& fehler() const { return fehlerText; }  // its standard error so far
  double cpuSekunden() const { return cpu; }                // once it has ended

 private:
  // The start: the input's set-up, an output's (descriptor `ziel` 1 or 2, the test's
  // end in `test`), and the spawn, all on the child's side `seite`.
  void richteEingangEin(Kindseite& seite);
  void richteAusgangEin(Kindseite& seite, int ziel, Ausgang ausgang, int& test);
  void starte(Kindseite& seite, bool amTerminal);
  // Keeps `fd` to be closed at the end; returns it.
  int merke(int fd);
  // Moves bytes until `fertig()` holds or nothing has moved for `stille`.
  void pumpe(std::chrono::milliseconds stille, const std::function<bool()>& fertig);
  // One round of waiting, for 10 ms at most; true if a byte moved or the program ended.
  bool bewege();
  // Closes `fd` and forgets it wherever it is held.
  void schliesse(int fd);
  bool zuEnde() const { return beendet && lesen < 0 && fehlerLesen < 0; }

  Aufbau aufbau;
  pid_t kind = -1;
  bool beendet = false;  // the program has ended and been waited for
  int status = -1;
  double cpu = 0.0;
  // The test's ends of the program's streams, -1 once closed; at a terminal, its
  // other side, which may be all three.
  int schreiben = -1;
  int lesen = -1;
  int fehlerLesen = -1;
  int terminal = -1;
  std::vector<int> offen;  // every descriptor above, each once, to close at the end
  int datei = -1;          // the file that holds standard output, if it is one
  bool eingabeAmTerminal = false;
  bool windowsKonsole = false;  // the output is drawn by wine's console
  std::string ausstehend;       // typed, not yet taken
  std::string bisher;           // everything shown so far
  std::string fehlerText;
  std::chrono::steady_clock::time_point naechstesLesen;
  std::chrono::steady_clock::time_point zuletztBewegt;
};

}  // namespace teller::test
