#include "tests/prozess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace teller::test {

namespace {

// The program under test; TELLER_EMULATOR (set when cross-built: the emulator's
// command line, split at spaces) runs it under qemu.
std::vector<std::string> befehl() {
  std::vector<std::string> teile;
#ifdef TELLER_EMULATOR
  std::string emulator = TELLER_EMULATOR;
  for (std::size_t anfang = 0; anfang <= emulator.size();) {
    const std::size_t ende = std::min(emulator.find(' ', anfang), emulator.size());
    if (ende > anfang) teile.push_back(emulator.substr(anfang, ende - anfang));
    anfang = ende + 1;
  }
#endif
  teile.push_back(TELLER_BINARY);
  return teile;
}

}  // namespace

Lauf fuehreAus(const std::string& eingabe) {
  int zumKind[2];
  int vomKind[2];
  if (pipe2(zumKind, O_CLOEXEC) != 0 || pipe2(vomKind, O_CLOEXEC) != 0) std::abort();
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_adddup2(&aktionen, zumKind[0], 0);
  posix_spawn_file_actions_adddup2(&aktionen, vomKind[1], 1);
  std::vector<std::string> teile = befehl();
  std::vector<char*> argv;
  for (std::string& t : teile) argv.push_back(t.data());
  argv.push_back(nullptr);
  pid_t kind;
  if (posix_spawnp(&kind, argv[0], &aktionen, nullptr, argv.data(), environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&aktionen);
  close(zumKind[0]);
  close(vomKind[1]);

  // Feed the input and drain the output at the same time, so neither pipe can fill up.
  signal(SIGPIPE, SIG_IGN);
  Lauf lauf{"", -1};
  std::size_t geschrieben = 0;
  int schreibEnde = zumKind[1];
  if (eingabe.empty()) {
    close(schreibEnde);
    schreibEnde = -1;
  }
  for (;;) {
    pollfd fds[2] = {{vomKind[0], POLLIN, 0}, {schreibEnde, POLLOUT, 0}};
    if (poll(fds, schreibEnde >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      std::abort();
    }
    if (schreibEnde >= 0 && fds[1].revents != 0) {
      const ssize_t n =
          write(schreibEnde, eingabe.data() + geschrieben, eingabe.size() - geschrieben);
      if (n > 0) geschrieben += static_cast<std::size_t>(n);
      if (n < 0 || geschrieben == eingabe.size()) {
        close(schreibEnde);
        schreibEnde = -1;
      }
    }
    if (fds[0].revents != 0) {
      char puffer[65536];
      const ssize_t n = read(vomKind[0], puffer, sizeof puffer);
      if (n <= 0) break;
      lauf.ausgabe.append(puffer, static_cast<std::size_t>(n));
    }
  }
  if (schreibEnde >= 0) close(schreibEnde);
  close(vomKind[0]);
  int status = 0;
  waitpid(kind, &status, 0);
  lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return lauf;
}

}  // namespace teller::test
