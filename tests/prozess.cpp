#include "tests/prozess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace teller::test {

namespace {

using Uhr = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long a wait goes on while nothing moves: long enough for wine to start on a busy
// machine.
constexpr milliseconds kStille{20000};
// How long the output is still read once the program has ended, while someone else
// holds it open (wine's background processes may hold its terminal).
constexpr milliseconds kNachlauf{200};

// The items of a list split at ';'.
std::vector<std::string> teile(std::string_view liste) {
  std::vector<std::string> items;
  for (std::size_t anfang = 0; anfang <= liste.size();) {
    const std::size_t ende = std::min(liste.find(';', anfang), liste.size());
    if (ende > anfang) items.emplace_back(liste.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
  return items;
}

// The command that runs the program under test: the emulator's items, then the
// program. Each is the build's, compiled in, unless the environment sets
// TELLER_TEST_PROGRAM or TELLER_TEST_EMULATOR (set empty: no emulator); the emulator is
// a list split at ';', so that a path may hold spaces.
const std::vector<std::string>& befehl() {
  static const std::vector<std::string> befehl = [] {
    const char* programm = std::getenv("TELLER_TEST_PROGRAM");
    const char* emulator = std::getenv("TELLER_TEST_EMULATOR");
    std::vector<std::string> b = teile(emulator != nullptr ? emulator : TELLER_STANDARD_EMULATOR);
    b.emplace_back(programm != nullptr && *programm != '\0' ? programm : TELLER_STANDARD_PROGRAMM);
    return b;
  }();
  return befehl;
}

// A step of the test's own that fails leaves nothing to test: the test program aborts.
void pruefe(bool gelungen) {
  if (!gelungen) std::abort();
}

void rohr(int fds[2]) { pruefe(pipe2(fds, O_CLOEXEC) == 0); }

void nichtBlockierend(int fd) { pruefe(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) == 0); }

// Milliseconds from now until `zeit` for poll(), 0 if it has come.
int bis(Uhr::time_point zeit) {
  const auto rest = std::chrono::ceil<milliseconds>(zeit - Uhr::now()).count();
  return rest > 0 ? static_cast<int>(rest) : 0;
}

// A TCP connection over the loopback interface: `test` is the test's end, `programm`
// the one the program gets.
void verbinde(int& test, int& programm) {
  const int horcher = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t laenge = sizeof adresse;
  auto* allgemein = reinterpret_cast<sockaddr*>(&adresse);
  pruefe(horcher >= 0 && bind(horcher, allgemein, sizeof adresse) == 0 && listen(horcher, 1) == 0 &&
         getsockname(horcher, allgemein, &laenge) == 0);
  test = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  pruefe(test >= 0 && connect(test, allgemein, sizeof adresse) == 0);
  programm = accept4(horcher, nullptr, nullptr, SOCK_CLOEXEC);
  pruefe(programm >= 0);
  close(horcher);
}

// The screen that wine's console draws with `bytes`, as text: its lines joined by \n,
// each without its closing blanks, the last one up to the cursor; for the program's
// own bytes, the text that such a screen shows of them. The console starts a line with
// \r, ends it with \r\n, erases the rest of a line with ESC [ K, moves the cursor over
// blanks with ESC [ n C rather than writing them (so the closing space of a prompt is
// such a move), and hides and shows the cursor around each change (ESC [ ? 25 l and
// h), which changes no text. A sequence not yet complete is left for the next call.
std::string bildschirm(std::string_view bytes) {
  std::vector<std::string> zeilen(1);
  std::size_t spalte = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string& zeile = zeilen.back();
    const char c = bytes[i];
    if (c == '\x1b') {
      if (i + 1 == bytes.size()) break;
      if (bytes[i + 1] != '[') {  // an escape of two bytes
        ++i;
        continue;
      }
      // ESC [, parameters, and a final byte from @ to ~.
      std::size_t schluss = i + 2;
      while (schluss < bytes.size() && (bytes[schluss] < '@' || bytes[schluss] > '~')) ++schluss;
      if (schluss == bytes.size()) break;
      std::size_t anzahl = 1;
      std::from_chars(bytes.data() + i + 2, bytes.data() + schluss, anzahl);
      if (bytes[schluss] == 'C') spalte += anzahl;
      if (bytes[schluss] == 'K' && zeile.size() > spalte) zeile.resize(spalte);
      i = schluss;
    } else if (c == '\r') {
      spalte = 0;
    } else if (c == '\n') {
      zeilen.emplace_back();
      spalte = 0;
    } else {
      if (zeile.size() <= spalte) zeile.resize(spalte + 1, ' ');
      zeile[spalte++] = c;
    }
  }
  std::string text;
  for (std::string& zeile : zeilen) {
    if (&zeile != &zeilen.back()) {
      zeile.erase(zeile.find_last_not_of(' ') + 1);
      text += zeile + '\n';
    } else {
      if (zeile.size() < spalte) zeile.resize(spalte, ' ');
      text += zeile;
    }
  }
  return text;
}

// A terminal that delivers whole lines and echoes what is typed, as any does, but
// translates nothing, so that its screen holds exactly the program's bytes and the
// typed ones; Ctrl-D ends the input.
termios unixTerminal() {
  termios modus{};
  modus.c_iflag = 0;
  modus.c_oflag = 0;
  modus.c_cflag = CS8 | CREAD;
  modus.c_lflag = ICANON | ECHO;
  modus.c_cc[VMIN] = 1;
  modus.c_cc[VTIME] = 0;
  modus.c_cc[VEOF] = 4;
  return modus;
}

// A pseudo-terminal, set up as unixTerminal() says or raw for wine's console, with
// lines wide enough that nothing a test types wraps: `haupt` is the test's side.
void neuesTerminal(int& haupt, int& neben, bool roh, bool echo) {
  termios modus = unixTerminal();
  if (roh) modus.c_lflag = 0;
  if (!echo) modus.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  winsize groesse{};
  groesse.ws_row = 50;
  groesse.ws_col = 250;
  pruefe(openpty(&haupt, &neben, nullptr, &modus, &groesse) == 0);
  pruefe(fcntl(haupt, F_SETFD, FD_CLOEXEC) == 0 && fcntl(neben, F_SETFD, FD_CLOEXEC) == 0);
}

}  // namespace

Aufbau amTerminal(Eingang eingang) {
  Aufbau aufbau;
  aufbau.eingang = eingang;
  aufbau.ausgang = Ausgang::terminal;
  aufbau.fehler = Ausgang::terminal;
  return aufbau;
}

bool unterEmulator() { return befehl().size() > 1; }

bool programmFuerWindows() {
  const std::string& programm = befehl().back();
  return programm.size() > 4 && programm.compare(programm.size() - 4, 4, ".exe") == 0;
}

// The child's side of its three streams while it is being started: the file actions
// that give it descriptors 0, 1 and 2, and its ends of pipes and the like, which the
// test closes once the child runs. All the test's descriptors are close-on-exec.
struct Kindseite {
  posix_spawn_file_actions_t aktionen;
  std::vector<int> enden;
  std::string terminal;  // the name of the terminal, if any stream is at it
  int terminalFd = -1;   // the child's first descriptor at the terminal
  Kindseite() { posix_spawn_file_actions_init(&aktionen); }
  ~Kindseite() {
    posix_spawn_file_actions_destroy(&aktionen);
    for (const int fd : enden) close(fd);
  }
  Kindseite(const Kindseite&) = delete;
  Kindseite& operator=(const Kindseite&) = delete;

  // The child's `ziel` is a copy of `fd`, the child's end of something.
  void kopie(int fd, int ziel) {
    posix_spawn_file_actions_adddup2(&aktionen, fd, ziel);
    enden.push_back(fd);
  }
  void oeffne(int ziel, const char* pfad, int art) {
    posix_spawn_file_actions_addopen(&aktionen, ziel, pfad, art, 0);
  }
  // At the terminal: opened by name the first time, which makes it the controlling
  // terminal of the session the child leads by then; after that a copy.
  void amTerminal(int ziel) {
    if (terminalFd < 0) {
      oeffne(ziel, terminal.c_str(), O_RDWR);
      terminalFd = ziel;
    } else {
      posix_spawn_file_actions_adddup2(&aktionen, terminalFd, ziel);
    }
  }
};

// The one way a program is started: its streams as `aufbau` says, then posix_spawn.
Sitzung::Sitzung(const Aufbau& a) : aufbau(a) {
  const bool amTerminal = aufbau.eingang == Eingang::terminal ||
                          aufbau.ausgang == Ausgang::terminal || aufbau.fehler == Ausgang::terminal;
  windowsKonsole = amTerminal && programmFuerWindows();
  eingabeAmTerminal = aufbau.eingang == Eingang::terminal;
  Kindseite seite;
  if (amTerminal) {
    int neben;
    neuesTerminal(terminal, neben, windowsKonsole, aufbau.echo);
    merke(terminal);
    seite.enden.push_back(neben);
    seite.terminal = ptsname(terminal);
  }
  richteEingangEin(seite);
  richteAusgangEin(seite, 1, aufbau.ausgang, lesen);
  richteAusgangEin(seite, 2, aufbau.fehler, fehlerLesen);
  starte(seite, amTerminal);
  // The test's end writes only what the pipe or terminal takes, so it is never stuck in
  // a write while the program waits for its output to be read.
  if (schreiben >= 0) nichtBlockierend(schreiben);
  zuletztBewegt = Uhr::now();
}

int Sitzung::merke(int fd) {
  if (std::find(offen.begin(), offen.end(), fd) == offen.end()) offen.push_back(fd);
  return fd;
}

void Sitzung::richteEingangEin(Kindseite& seite) {
  int fds[2];
  switch (aufbau.eingang) {
    case Eingang::pipe:
    case Eingang::nichtBlockierendePipe:
      rohr(fds);
      if (aufbau.eingang == Eingang::nichtBlockierendePipe) nichtBlockierend(fds[0]);
      seite.kopie(fds[0], 0);
      schreiben = merke(fds[1]);
      break;
    case Eingang::verzeichnis:
      seite.oeffne(0, "/", O_RDONLY);
      break;
    case Eingang::geschlossen:
      posix_spawn_file_actions_addclose(&seite.aktionen, 0);
      break;
    case Eingang::terminal:
      seite.amTerminal(0);
      schreiben = terminal;
      break;
    case Eingang::verbindung:
      verbinde(schreiben, fds[0]);
      merke(schreiben);
      seite.kopie(fds[0], 0);
      break;
    case Eingang::zweitesTerminal:
      neuesTerminal(schreiben, fds[0], false, aufbau.echo);
      merke(schreiben);
      seite.kopie(fds[0], 0);
      break;
  }
}

void Sitzung::richteAusgangEin(Kindseite& seite, int ziel, Ausgang ausgang, int& test) {
  int fds[2];
  switch (ausgang) {
    case Ausgang::pipe:
    case Ausgang::nichtBlockierendePipe:
    case Ausgang::geschlossenePipe:
      rohr(fds);
      if (ausgang == Ausgang::nichtBlockierendePipe) nichtBlockierend(fds[1]);
      seite.kopie(fds[1], ziel);
      if (ausgang == Ausgang::geschlossenePipe) {
        close(fds[0]);
      } else {
        test = merke(fds[0]);
      }
      break;
    case Ausgang::devFull:
      seite.oeffne(ziel, "/dev/full", O_WRONLY);
      break;
    case Ausgang::datei: {
      // A file that no name reaches.
      char name[] = "/tmp/teller-ausgabe-XXXXXX";
      datei = mkostemp(name, O_CLOEXEC);
      pruefe(datei >= 0 && unlink(name) == 0);
      posix_spawn_file_actions_adddup2(&seite.aktionen, merke(datei), ziel);
      break;
    }
    case Ausgang::terminal:
      seite.amTerminal(ziel);
      // The errors at the terminal are seen with the output.
      if (ziel == 1) test = terminal;
      break;
  }
}

// At a terminal the program starts a session of its own, as a login does; else it
// leads a process group of its own. It starts with an empty signal mask and the
// default actions of SIGXFSZ, SIGHUP and SIGPIPE, or the two ignored, as the test
// ignores them meanwhile.
void Sitzung::starte(Kindseite& seite, bool amTerminal) {
  std::vector<std::string> argv = befehl();
  argv.insert(argv.end(), aufbau.argumente.begin(), aufbau.argumente.end());
  // A shell sets the limit and then becomes the program, so that the limit holds from
  // the program's first instruction on and the test keeps its own address space.
  if (aufbau.adressraumKib > 0) {
    const std::string skript =
        "ulimit -v " + std::to_string(aufbau.adressraumKib) + " && exec \"$0\" \"$@\"";
    argv.insert(argv.begin(), {"sh", "-c", skript});
  }
  std::vector<char*> zeiger;
  zeiger.reserve(argv.size() + 1);
  for (std::string& teil : argv) zeiger.push_back(teil.data());
  zeiger.push_back(nullptr);

  posix_spawnattr_t attribute;
  posix_spawnattr_init(&attribute);
  sigset_t signale;
  sigemptyset(&signale);
  posix_spawnattr_setsigmask(&attribute, &signale);
  sigaddset(&signale, SIGXFSZ);
  if (!aufbau.sighupIgnoriert) sigaddset(&signale, SIGHUP);
  if (!aufbau.sigpipeIgnoriert) sigaddset(&signale, SIGPIPE);
  posix_spawnattr_setsigdefault(&attribute, &signale);
  posix_spawnattr_setpgroup(&attribute, 0);
  posix_spawnattr_setflags(
      &attribute, static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                     (amTerminal ? POSIX_SPAWN_SETSID : POSIX_SPAWN_SETPGROUP)));
  // The test must see EPIPE, never die of it.
  pruefe(signal(SIGPIPE, SIG_IGN) != SIG_ERR);
  const auto sighup = signal(SIGHUP, aufbau.sighupIgnoriert ? SIG_IGN : SIG_DFL);
  // The file-size limit holds in the test's own process only while it starts the
  // program, which inherits it from its first instruction on; meanwhile the test writes
  // no file.
  rlimit vorher{};
  pruefe(getrlimit(RLIMIT_FSIZE, &vorher) == 0);
  if (aufbau.dateigroesse > 0) {
    rlimit grenze = vorher;
    grenze.rlim_cur = static_cast<rlim_t>(aufbau.dateigroesse);
    pruefe(setrlimit(RLIMIT_FSIZE, &grenze) == 0);
  }
  const int gestartet =
      posix_spawnp(&kind, zeiger[0], &seite.aktionen, &attribute, zeiger.data(), environ);
  pruefe(setrlimit(RLIMIT_FSIZE, &vorher) == 0 && signal(SIGHUP, sighup) != SIG_ERR);
  pruefe(gestartet == 0);
  posix_spawnattr_destroy(&attribute);
}

Sitzung::~Sitzung() {
  if (!beendet) {
    kill(kind, SIGKILL);
    int s;
    while (waitpid(kind, &s, 0) < 0 && errno == EINTR) {
    }
  }
  for (const int fd : offen) close(fd);
}

void Sitzung::schliesse(int fd) {
  for (int* halter : {&schreiben, &lesen, &fehlerLesen, &terminal, &datei}) {
    if (*halter == fd) *halter = -1;
  }
  offen.erase(std::remove(offen.begin(), offen.end(), fd), offen.end());
  close(fd);
}

bool Sitzung::bewege() {
  const bool lesbar = lesen >= 0 && Uhr::now() >= naechstesLesen;
  pollfd fds[3] = {{lesbar ? lesen : -1, POLLIN, 0},
                   {fehlerLesen, POLLIN, 0},
                   {ausstehend.empty() ? -1 : schreiben, POLLOUT, 0}};
  int frist = 10;
  if (lesen >= 0 && !lesbar) frist = std::min(frist, bis(naechstesLesen));
  bool bewegt = false;
  if (poll(fds, 3, frist) > 0) {
    if (fds[2].revents != 0) {
      const ssize_t n = write(schreiben, ausstehend.data(), ausstehend.size());
      if (n > 0) ausstehend.erase(0, static_cast<std::size_t>(n));
      if (n < 0 && errno != EAGAIN) ausstehend.clear();  // the program takes no more
      bewegt = n > 0;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      char puffer[65536];
      const std::size_t happen = i == 0 ? std::min(aufbau.happen, sizeof puffer) : sizeof puffer;
      const ssize_t n = read(fds[i].fd, puffer, happen);
      if (n > 0) {
        (i == 0 ? bisher : fehlerText).append(puffer, static_cast<std::size_t>(n));
        if (i == 0) naechstesLesen = Uhr::now() + aufbau.lesePause;
        bewegt = true;
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // The end of a pipe; at a terminal, EIO once no one holds its other side.
        (i == 0 ? lesen : fehlerLesen) = -1;
      }
    }
  }
  if (!beendet) {
    int s = 0;
    rusage verbrauch{};
    if (wait4(kind, &s, WNOHANG, &verbrauch) == kind) {
      beendet = true;
      status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
      cpu = static_cast<double>(verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) +
            static_cast<double>(verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec) / 1e6;
      bewegt = true;
    }
  }
  if (bewegt) zuletztBewegt = Uhr::now();
  if (beendet && Uhr::now() - zuletztBewegt >= kNachlauf) {
    // What the program wrote has come; what else holds its output open is no concern.
    lesen = -1;
    fehlerLesen = -1;
  }
  return bewegt;
}

void Sitzung::pumpe(milliseconds stille, const std::function<bool()>& fertig) {
  auto zuletzt = Uhr::now();
  while (!fertig() && Uhr::now() - zuletzt < stille) {
    if (bewege()) zuletzt = Uhr::now();
  }
}

void Sitzung::tippe(const std::string& text) {
  if (schreiben < 0) return;
  std::string tasten = text;
  if (windowsKonsole && eingabeAmTerminal) std::replace(tasten.begin(), tasten.end(), '\n', '\r');
  ausstehend += tasten;
  // In one write, unless the pipe or terminal is full.
  pumpe(kStille, [this] { return ausstehend.empty() || beendet; });
  ausstehend.clear();
}

std::string Sitzung::gezeigt(const std::string& erwartet) {
  // A Unix terminal's screen and a pipe only grow: once they differ from the beginning
  // of `erwartet`, it can no longer come. Wine's console may redraw a line.
  const auto fertig = [&] {
    const std::string bild = sichtbar(bisher);
    return zuEnde() || bild.size() >= erwartet.size() ||
           (!windowsKonsole && erwartet.compare(0, bild.size(), bild) != 0);
  };
  pumpe(kStille, fertig);
  return sichtbar(bisher);
}

std::string Sitzung::echo(const std::string& text) const {
  if (!eingabeAmTerminal || !aufbau.echo) return "";
  std::string gezeigt;
  if (!windowsKonsole) {
    std::remove_copy(text.begin(), text.end(), std::back_inserter(gezeigt), '\x04');
    return gezeigt;
  }
  for (const char c : text) {
    if (c != '\n' && static_cast<unsigned char>(c) < ' ') {
      gezeigt += '^';
      gezeigt += static_cast<char>(c + '@');
    } else {
      gezeigt += c;
    }
  }
  return gezeigt;
}

std::string Sitzung::sichtbar(const std::string& ausgabe) const {
  return windowsKonsole ? bildschirm(ausgabe) : ausgabe;
}

int Sitzung::beendeEingabe() {
  if (eingabeAmTerminal) {
    tippe(windowsKonsole ? "\x1a\n" : "\x04");
  } else if (aufbau.eingang == Eingang::verbindung && schreiben >= 0) {
    pruefe(shutdown(schreiben, SHUT_WR) == 0);
  } else if (schreiben >= 0) {
    schliesse(schreiben);
  }
  return endeAbwarten();
}

void Sitzung::reisseAb() {
  if (schreiben < 0 || schreiben == terminal) return;
  if (aufbau.eingang == Eingang::verbindung) {
    // Closing with a zero linger time resets the connection instead of ending it.
    const linger sofort{1, 0};
    pruefe(setsockopt(schreiben, SOL_SOCKET, SO_LINGER, &sofort, sizeof sofort) == 0);
  }
  schliesse(schreiben);
}

void Sitzung::legeAuf() {
  if (terminal >= 0) schliesse(terminal);
}

void Sitzung::signalisiere(int nummer) {
  if (!beendet) kill(kind, nummer);
}

void Sitzung::signalisiereGruppe(int nummer) {
  if (!beendet) kill(-kind, nummer);
}

void Sitzung::warte(milliseconds dauer) {
  const auto ende = Uhr::now() + dauer;
  while (Uhr::now() < ende && !zuEnde()) bewege();
}

void Sitzung::wartetAufEingabe() {
  int schlafend = 0;
  const auto frist = Uhr::now() + kStille;
  while (schlafend < 2 && !beendet && Uhr::now() < frist) {
    std::ifstream stat("/proc/" + std::to_string(kind) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The state follows the name in parentheses, which may itself hold any byte.
    const std::size_t klammer = text.rfind(')');
    const bool schlaeft =
        klammer != std::string::npos && klammer + 2 < text.size() && text[klammer + 2] == 'S';
    schlafend = schlaeft ? schlafend + 1 : 0;
    const auto weiter = Uhr::now() + milliseconds(20);
    while (Uhr::now() < weiter) bewege();
  }
}

int Sitzung::endeAbwarten() {
  pumpe(kStille, [this] { return zuEnde(); });
  if (!beendet) return -1;
  if (datei >= 0) {
    char puffer[65536];
    for (off_t stelle = 0;;) {
      const ssize_t n = pread(datei, puffer, sizeof puffer, stelle);
      if (n <= 0) break;
      bisher.append(puffer, static_cast<std::size_t>(n));
      stelle += n;
    }
    schliesse(datei);
  }
  return status;
}

Lauf fuehreAus(const std::string& eingabe, Ausgang ausgang) {
  Aufbau aufbau;
  aufbau.ausgang = ausgang;
  return fuehreAus(std::vector<std::string>{eingabe}, aufbau);
}

Lauf fuehreAus(const std::vector<std::string>& stuecke, const Aufbau& aufbau) {
  Sitzung sitzung(aufbau);
  for (std::size_t i = 0; i < stuecke.size(); ++i) {
    if (i > 0) sitzung.warte(aufbau.pause);
    sitzung.tippe(stuecke[i]);
  }
  const int status = sitzung.beendeEingabe();
  return {sitzung.ausgabe(), sitzung.fehler(), status, sitzung.cpuSekunden()};
}

}  // namespace teller::test
