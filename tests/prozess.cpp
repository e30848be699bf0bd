#include "tests/prozess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace teller::test {

namespace {

// The program under test, from the test's environment: TELLER_TEST_PROGRAM names it,
// and TELLER_TEST_EMULATOR, if set, the command that runs it (qemu for a cross build,
// wine-run for the Windows build), a list whose items are split at ';', so that a path
// may hold spaces. Without a program there is nothing to test: the run is aborted.
std::vector<std::string> befehl() {
  const char* programm = std::getenv("TELLER_TEST_PROGRAM");
  if (programm == nullptr || *programm == '\0') {
    static_cast<void>(
        std::fputs("TELLER_TEST_PROGRAM is not set; run the tests with ctest\n", stderr));
    std::abort();
  }
  std::vector<std::string> teile;
  if (const char* emulator = std::getenv("TELLER_TEST_EMULATOR")) {
    const std::string_view liste = emulator;
    for (std::size_t anfang = 0; anfang <= liste.size();) {
      const std::size_t ende = std::min(liste.find(';', anfang), liste.size());
      if (ende > anfang) teile.emplace_back(liste.substr(anfang, ende - anfang));
      anfang = ende + 1;
    }
  }
  teile.emplace_back(programm);
  return teile;
}

std::vector<char*> argumente(std::vector<std::string>& teile) {
  std::vector<char*> argv;
  argv.reserve(teile.size() + 1);
  for (std::string& t : teile) argv.push_back(t.data());
  argv.push_back(nullptr);
  return argv;
}

void rohrOderAbbruch(int fds[2]) {
  if (pipe2(fds, O_CLOEXEC) != 0) std::abort();
}

int warte(pid_t kind, double* cpuSekunden = nullptr) {
  int status = 0;
  rusage verbrauch{};
  while (wait4(kind, &status, 0, &verbrauch) < 0 && errno == EINTR) {
  }
  if (cpuSekunden != nullptr) {
    *cpuSekunden =
        static_cast<double>(verbrauch.ru_utime.tv_sec + verbrauch.ru_stime.tv_sec) +
        static_cast<double>(verbrauch.ru_utime.tv_usec + verbrauch.ru_stime.tv_usec) / 1e6;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void nichtBlockierend(int fd) {
  if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) std::abort();
}

using Uhr = std::chrono::steady_clock;

// Milliseconds from now until `zeit`, for poll(): 0 if it has come, -1 for never.
int bis(Uhr::time_point zeit) {
  if (zeit == Uhr::time_point::max()) return -1;
  const auto rest = std::chrono::ceil<std::chrono::milliseconds>(zeit - Uhr::now()).count();
  return rest > 0 ? static_cast<int>(rest) : 0;
}

// How long a session waits for the program to show something or to end: long enough
// for wine to start on a busy machine.
constexpr auto kFrist = std::chrono::seconds(20);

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

}  // namespace

bool unterEmulator() { return befehl().size() > 1; }

Lauf fuehreAus(const std::string& eingabe, Ausgang ausgang) {
  Aufbau aufbau;
  aufbau.ausgang = ausgang;
  return fuehreAus(std::vector<std::string>{eingabe}, aufbau);
}

Lauf fuehreAus(const std::vector<std::string>& stuecke, const Aufbau& aufbau) {
  // A write into a pipe whose reader has gone must fail with EPIPE, not kill, unless
  // the run keeps SIGPIPE's default: the program inherits the ignored signal.
  if (signal(SIGPIPE, aufbau.sigpipeIgnoriert ? SIG_IGN : SIG_DFL) == SIG_ERR) std::abort();
  int zumKind[2];
  int vomKind[2];
  int fehlerVomKind[2];
  rohrOderAbbruch(zumKind);
  rohrOderAbbruch(vomKind);
  rohrOderAbbruch(fehlerVomKind);
  // The test's own end writes only what the pipe takes, so it is never stuck in a write
  // while the program waits for its output to be read.
  nichtBlockierend(zumKind[1]);
  if (aufbau.eingang == Eingang::nichtBlockierendePipe) nichtBlockierend(zumKind[0]);
  if (aufbau.ausgang == Ausgang::nichtBlockierendePipe) nichtBlockierend(vomKind[1]);
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  switch (aufbau.eingang) {
    case Eingang::verzeichnis:
      posix_spawn_file_actions_addopen(&aktionen, 0, "/", O_RDONLY, 0);
      break;
    case Eingang::geschlossen:
      posix_spawn_file_actions_addclose(&aktionen, 0);
      break;
    default:
      posix_spawn_file_actions_adddup2(&aktionen, zumKind[0], 0);
  }
  // A file that no name reaches, read back after the run.
  std::FILE* datei = nullptr;
  if (aufbau.ausgang == Ausgang::datei) {
    datei = std::tmpfile();
    if (datei == nullptr || fcntl(fileno(datei), F_SETFD, FD_CLOEXEC) != 0) std::abort();
  }
  if (aufbau.ausgang == Ausgang::devFull) {
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/full", O_WRONLY, 0);
  } else if (datei != nullptr) {
    posix_spawn_file_actions_adddup2(&aktionen, fileno(datei), 1);
  } else {
    posix_spawn_file_actions_adddup2(&aktionen, vomKind[1], 1);
  }
  posix_spawn_file_actions_adddup2(&aktionen, fehlerVomKind[1], 2);
  std::vector<std::string> teile = befehl();
  // A shell sets the limit and then becomes the program, so that the limit holds from
  // the program's first instruction on and the test process keeps its own address space.
  if (aufbau.adressraumKib > 0) {
    const std::string skript =
        "ulimit -v " + std::to_string(aufbau.adressraumKib) + " && exec \"$0\" \"$@\"";
    teile.insert(teile.begin(), {"sh", "-c", skript});
  }
  std::vector<char*> argv = argumente(teile);
  // The program starts with SIGXFSZ's default action, whatever the test inherited, so
  // that it is the program that ignores it.
  posix_spawnattr_t attribute;
  posix_spawnattr_init(&attribute);
  sigset_t standard;
  sigemptyset(&standard);
  sigaddset(&standard, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attribute, &standard);
  posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSIGDEF);
  // The file-size limit holds in the test's own process only while it starts the
  // program, which inherits it from its first instruction on; meanwhile the test writes
  // no file.
  rlimit vorher{};
  if (aufbau.dateigroesse > 0) {
    rlimit grenze{};
    if (getrlimit(RLIMIT_FSIZE, &vorher) != 0) std::abort();
    grenze = vorher;
    grenze.rlim_cur = static_cast<rlim_t>(aufbau.dateigroesse);
    if (setrlimit(RLIMIT_FSIZE, &grenze) != 0) std::abort();
  }
  pid_t kind;
  const int gestartet = posix_spawnp(&kind, argv[0], &aktionen, &attribute, argv.data(), environ);
  if (aufbau.dateigroesse > 0 && setrlimit(RLIMIT_FSIZE, &vorher) != 0) std::abort();
  if (gestartet != 0) std::abort();
  posix_spawn_file_actions_destroy(&aktionen);
  posix_spawnattr_destroy(&attribute);
  // The test itself must see EPIPE, never die of it.
  if (signal(SIGPIPE, SIG_IGN) == SIG_ERR) std::abort();
  close(zumKind[0]);
  close(vomKind[1]);
  close(fehlerVomKind[1]);
  if (aufbau.ausgang != Ausgang::pipe && aufbau.ausgang != Ausgang::nichtBlockierendePipe) {
    close(vomKind[0]);
    vomKind[0] = -1;
  }

  // Feed the input and drain both outputs at the same time, so no pipe can fill up.
  Lauf lauf{"", "", -1, 0.0};
  std::size_t stueck = 0;
  std::size_t geschrieben = 0;  // of the current piece
  int schreibEnde = zumKind[1];
  auto schreibZeit = Uhr::now();
  auto leseZeit = Uhr::now();
  const auto weiterZumNaechstenStueck = [&] {
    while (stueck < stuecke.size() && geschrieben == stuecke[stueck].size()) {
      ++stueck;
      geschrieben = 0;
      schreibZeit = Uhr::now() + aufbau.pause;
    }
    if (stueck == stuecke.size() && schreibEnde >= 0) {
      close(schreibEnde);
      schreibEnde = -1;
    }
  };
  weiterZumNaechstenStueck();
  int offen = (vomKind[0] >= 0 ? 1 : 0) + 1;
  while (offen > 0) {
    const bool schreibenJetzt = schreibEnde >= 0 && Uhr::now() >= schreibZeit;
    const bool lesenJetzt = vomKind[0] >= 0 && Uhr::now() >= leseZeit;
    pollfd fds[3] = {{lesenJetzt ? vomKind[0] : -1, POLLIN, 0},
                     {fehlerVomKind[0], POLLIN, 0},
                     {schreibenJetzt ? schreibEnde : -1, POLLOUT, 0}};
    int frist = -1;
    if (schreibEnde >= 0 && !schreibenJetzt) frist = bis(schreibZeit);
    if (vomKind[0] >= 0 && !lesenJetzt) {
      const int f = bis(leseZeit);
      frist = frist < 0 ? f : std::min(frist, f);
    }
    if (poll(fds, 3, frist) < 0) {
      if (errno == EINTR) continue;
      std::abort();
    }
    if (fds[2].revents != 0) {
      const std::string& text = stuecke[stueck];
      const ssize_t n = write(schreibEnde, text.data() + geschrieben, text.size() - geschrieben);
      if (n > 0) geschrieben += static_cast<std::size_t>(n);
      if (n < 0 && errno != EAGAIN) {  // the program no longer reads
        close(schreibEnde);
        schreibEnde = -1;
      }
      weiterZumNaechstenStueck();
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].revents == 0) continue;
      char puffer[65536];
      const std::size_t happen = i == 0 ? std::min(aufbau.happen, sizeof puffer) : sizeof puffer;
      const ssize_t n = read(fds[i].fd, puffer, happen);
      if (n > 0) {
        (i == 0 ? lauf.ausgabe : lauf.fehler).append(puffer, static_cast<std::size_t>(n));
        if (i == 0) leseZeit = Uhr::now() + aufbau.lesePause;
      } else {
        close(fds[i].fd);
        (i == 0 ? vomKind[0] : fehlerVomKind[0]) = -1;
        --offen;
      }
    }
  }
  if (schreibEnde >= 0) close(schreibEnde);
  lauf.status = warte(kind, &lauf.cpuSekunden);
  if (datei != nullptr) {
    std::rewind(datei);
    char puffer[65536];
    for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, datei)) > 0;) {
      lauf.ausgabe.append(puffer, n);
    }
    static_cast<void>(std::fclose(datei));
  }
  return lauf;
}

namespace {

// Reads `fd` into `text` until `ziel` has been read (up to the end of `fd`, if `ziel`
// is empty), or for ten seconds at most.
void liesBis(int fd, std::string& text, const std::string& ziel) {
  const auto frist = Uhr::now() + std::chrono::seconds(10);
  while (ziel.empty() || text.find(ziel) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, bis(frist)) <= 0) return;
    char puffer[4096];
    const ssize_t n = read(fd, puffer, sizeof puffer);
    if (n <= 0) return;
    text.append(puffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

namespace {

// A TCP connection over the loopback interface: `test` is the test's end, `programm`
// the one the program gets.
void verbinde(int& test, int& programm) {
  const int horcher = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t laenge = sizeof adresse;
  auto* allgemein = reinterpret_cast<sockaddr*>(&adresse);
  if (horcher < 0 || bind(horcher, allgemein, sizeof adresse) != 0 || listen(horcher, 1) != 0 ||
      getsockname(horcher, allgemein, &laenge) != 0) {
    std::abort();
  }
  test = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (test < 0 || connect(test, allgemein, sizeof adresse) != 0) std::abort();
  programm = accept4(horcher, nullptr, nullptr, SOCK_CLOEXEC);
  if (programm < 0) std::abort();
  close(horcher);
}

// Closing with a zero linger time resets the connection instead of ending it.
void setzeZurueck(int test) {
  const linger sofort{1, 0};
  if (setsockopt(test, SOL_SOCKET, SO_LINGER, &sofort, sizeof sofort) != 0) std::abort();
  close(test);
}

// Sends all of `text` to `fd`.
void sende(int fd, const std::string& text) {
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
}

// Waits, for ten seconds at most, until the process `kind` sleeps in a call, as the
// program does while it waits for input once it has shown its prompt, and still
// sleeps a moment later.
void wartetAufEingabe(pid_t kind) {
  const auto frist = Uhr::now() + std::chrono::seconds(10);
  int schlafend = 0;
  while (schlafend < 2 && Uhr::now() < frist) {
    std::ifstream stat("/proc/" + std::to_string(kind) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The state follows the name in parentheses, which may itself hold any byte.
    const std::size_t klammer = text.rfind(')');
    const bool schlaeft =
        klammer != std::string::npos && klammer + 2 < text.size() && text[klammer + 2] == 'S';
    schlafend = schlaeft ? schlafend + 1 : 0;
    poll(nullptr, 0, 20);
  }
}

}  // namespace

Lauf fuehreAusBisZumAbriss(const std::string& eingabe, const std::string& gezeigt) {
  int test;
  int programmSeite;
  verbinde(test, programmSeite);

  int vomKind[2];
  int fehlerVomKind[2];
  rohrOderAbbruch(vomKind);
  rohrOderAbbruch(fehlerVomKind);
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_adddup2(&aktionen, programmSeite, 0);
  posix_spawn_file_actions_adddup2(&aktionen, vomKind[1], 1);
  posix_spawn_file_actions_adddup2(&aktionen, fehlerVomKind[1], 2);
  std::vector<std::string> teile = befehl();
  std::vector<char*> argv = argumente(teile);
  pid_t kind;
  if (posix_spawnp(&kind, argv[0], &aktionen, nullptr, argv.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&aktionen);
  close(programmSeite);
  close(vomKind[1]);
  close(fehlerVomKind[1]);

  Lauf lauf{"", "", -1, 0.0};
  sende(test, eingabe);
  liesBis(vomKind[0], lauf.ausgabe, gezeigt);
  setzeZurueck(test);
  liesBis(vomKind[0], lauf.ausgabe, "");
  liesBis(fehlerVomKind[0], lauf.fehler, "");
  close(vomKind[0]);
  close(fehlerVomKind[0]);
  lauf.status = warte(kind, &lauf.cpuSekunden);
  return lauf;
}

Lauf fuehreAusBisZumAuflegen(Auflegen wie, const std::string& bereit, const std::string& eingabe,
                             const std::string& gezeigt) {
  termios modus = unixTerminal();
  int haupt;
  int neben;
  if (openpty(&haupt, &neben, nullptr, &modus, nullptr) != 0) std::abort();
  if (fcntl(haupt, F_SETFD, FD_CLOEXEC) != 0) std::abort();
  // The program's input: the terminal, or a connection or second terminal, whose other
  // end the test writes to and then takes away.
  int eingang = neben;
  int zumKind = haupt;
  if (wie == Auflegen::terminalDannVerbindung) verbinde(zumKind, eingang);
  if (wie == Auflegen::terminalDannZweites) {
    if (openpty(&zumKind, &eingang, nullptr, &modus, nullptr) != 0) std::abort();
    if (fcntl(zumKind, F_SETFD, FD_CLOEXEC) != 0) std::abort();
  }
  int fehlerVomKind[2];
  rohrOderAbbruch(fehlerVomKind);
  std::vector<std::string> teile = befehl();
  std::vector<char*> argv = argumente(teile);
  const pid_t kind = fork();
  if (kind < 0) std::abort();
  if (kind == 0) {
    // As a login does: a session of its own, whose controlling terminal the output's
    // is, so that its hang-up sends SIGHUP, which the program inherits ignored.
    if (setsid() < 0 || ioctl(neben, TIOCSCTTY, 0) != 0) _exit(127);
    dup2(eingang, 0);
    dup2(neben, 1);
    dup2(fehlerVomKind[1], 2);
    if (neben > 2) close(neben);
    if (eingang > 2 && eingang != neben) close(eingang);
    if (signal(SIGHUP, SIG_IGN) == SIG_ERR) _exit(127);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(neben);
  if (eingang != neben) close(eingang);
  close(fehlerVomKind[1]);

  Lauf lauf{"", "", -1, 0.0};
  liesBis(haupt, lauf.ausgabe, bereit);
  sende(zumKind, eingabe);
  liesBis(haupt, lauf.ausgabe, gezeigt);
  wartetAufEingabe(kind);
  close(haupt);  // the terminal hangs up
  if (wie == Auflegen::terminalDannVerbindung) setzeZurueck(zumKind);
  if (wie == Auflegen::terminalDannZweites) close(zumKind);
  liesBis(fehlerVomKind[0], lauf.fehler, "");
  close(fehlerVomKind[0]);
  lauf.status = warte(kind, &lauf.cpuSekunden);
  return lauf;
}

bool programmFuerWindows() {
  const std::string programm = befehl().back();
  return programm.size() > 4 && programm.compare(programm.size() - 4, 4, ".exe") == 0;
}

Sitzung::Sitzung(Art art) {
  std::vector<std::string> teile = befehl();
  std::vector<char*> argv = argumente(teile);
  int zumKind[2] = {-1, -1};
  const bool terminal = art == Art::terminal || art == Art::terminalOhneEcho;
  if (!terminal && art != Art::verzeichnisZumTerminal) rohrOderAbbruch(zumKind);
  if (art != Art::pipes) {
    // A terminal as unixTerminal() describes it. For wine it is raw instead, set so
    // before wine starts, and wine's console echoes and edits the line itself: it
    // sees each key as typed, where with whole lines it would never see Enter, and
    // with the signal keys on, Ctrl-Z would stop the program instead of reaching it.
    // The lines are wide enough that nothing a test types wraps.
    windowsKonsole = programmFuerWindows();
    termios modus = unixTerminal();
    if (windowsKonsole) modus.c_lflag = 0;
    echoAus = art == Art::terminalOhneEcho;
    if (echoAus) modus.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    winsize groesse{};
    groesse.ws_row = 50;
    groesse.ws_col = 250;
    int haupt;
    kind = forkpty(&haupt, nullptr, &modus, &groesse);
    if (kind < 0) std::abort();
    if (kind == 0) {
      if (art == Art::pipeZumTerminal) dup2(zumKind[0], 0);
      if (art == Art::verzeichnisZumTerminal) dup2(open("/", O_RDONLY | O_CLOEXEC), 0);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    lesen = haupt;
    eingabeAmTerminal = terminal;
    if (terminal) {
      schreiben = haupt;
    } else if (art == Art::pipeZumTerminal) {
      close(zumKind[0]);
      schreiben = zumKind[1];
    }
    return;
  }
  int vomKind[2];
  rohrOderAbbruch(vomKind);
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_adddup2(&aktionen, zumKind[0], 0);
  posix_spawn_file_actions_adddup2(&aktionen, vomKind[1], 1);
  if (posix_spawnp(&kind, argv[0], &aktionen, nullptr, argv.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&aktionen);
  close(zumKind[0]);
  close(vomKind[1]);
  schreiben = zumKind[1];
  lesen = vomKind[0];
}

Sitzung::~Sitzung() {
  if (kind > 0) {
    kill(kind, SIGKILL);
    warte(kind);
  }
  if (schreiben >= 0 && schreiben != lesen) close(schreiben);
  if (lesen >= 0) close(lesen);
}

void Sitzung::tippe(const std::string& text) {
  if (!sende(text)) std::abort();
}

bool Sitzung::sende(const std::string& text) {
  std::string tasten = text;
  if (windowsKonsole && eingabeAmTerminal) std::replace(tasten.begin(), tasten.end(), '\n', '\r');
  return write(schreiben, tasten.data(), tasten.size()) == static_cast<ssize_t>(tasten.size());
}

std::string Sitzung::gezeigt(const std::string& erwartet) {
  const auto frist = Uhr::now() + kFrist;
  while (sichtbar(bisher).size() < erwartet.size() && bis(frist) > 0) sammle(bis(frist));
  return sichtbar(bisher);
}

std::string Sitzung::echo(const std::string& text) const {
  if (!eingabeAmTerminal || echoAus) return "";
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
    // The end of the input at the start of a line; the program may have ended already.
    static_cast<void>(sende(windowsKonsole ? "\x1a\n" : "\x04"));
  } else if (schreiben >= 0) {
    close(schreiben);
    schreiben = -1;
  }
  return endeAbwarten();
}

void Sitzung::signalisiere(int nummer) {
  if (kind > 0) kill(kind, nummer);
}

int Sitzung::endeAbwarten() {
  const auto frist = Uhr::now() + kFrist;
  while (Uhr::now() < frist) {
    // Keep reading, so the program never blocks on a full pipe or terminal.
    sammle(50);
    int status = 0;
    if (waitpid(kind, &status, WNOHANG) == kind) {
      kind = -1;
      // What it wrote last may still be on its way.
      while (sammle(100)) {
      }
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
  }
  return -1;  // the destructor kills it
}

bool Sitzung::sammle(int millisekunden) {
  if (ausgabeZuEnde) {
    poll(nullptr, 0, millisekunden);
    return false;
  }
  pollfd fd{lesen, POLLIN, 0};
  if (poll(&fd, 1, millisekunden) <= 0) return false;
  char puffer[4096];
  const ssize_t n = read(lesen, puffer, sizeof puffer);
  if (n <= 0) {
    ausgabeZuEnde = true;  // end of the pipe; at a terminal, EIO once no one holds it
    return false;
  }
  bisher.append(puffer, static_cast<std::size_t>(n));
  return true;
}

}  // namespace teller::test
