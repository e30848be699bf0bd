// Stopped at a terminal and continued (Ctrl-Z, then the shell's fg), the program shows
// the line it waits at again, as line-editing programs do, on the line the shell left;
// the end-of-run rule then counts that line, so that Ctrl-D after it adds one line
// break. Here no shell writes between the stop and the continue, so the line shown
// again follows the first one on the screen. At a pseudo-terminal, the program's
// process group stopped by SIGSTOP (the program leads a session of its own, where
// SIGTSTP would be ignored) and continued by SIGCONT; tests/terminalzeile_test.cpp
// holds the same with a shell's lines in between, in-process.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include "tests/prozess.h"
#include "tests/texte.h"

namespace teller::test {
namespace {

TEST(StopAndContinue, TheAwaitedLineIsShownAgain) {
  if (programmFuerWindows()) GTEST_SKIP() << "no job control at a Windows console";
  const struct {
    const char* wo;
    std::string vorher;   // typed before the stop
    std::string zeile;    // the line the program then waits at, shown again
    std::string danach;   // typed after the continue, then Ctrl-D
    std::string gezeigt;  // what the program writes after it, the run's end included
    int status;
  } faelle[] = {
      {"at the menu", "", kMenue, "", "\n", 0},
      {"inside an amount", "e ostrun\n", kKonto + kBetrag, "100\n",
       bericht("100", "0", "0") + kMenue + "\n", 0},
      {"inside an amount, Ctrl-D at once", "e ostrun\n", kKonto + kBetrag, "", "\n", 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wo);
    Sitzung sitzung(amTerminal());
    std::string bild = kStart + kMenue;
    ASSERT_EQ(sitzung.gezeigt(bild), bild);
    sitzung.tippe(f.vorher);
    if (!f.vorher.empty()) bild += f.vorher + f.zeile;
    ASSERT_EQ(sitzung.gezeigt(bild), bild);
    sitzung.wartetAufEingabe();
    sitzung.signalisiereGruppe(SIGSTOP);
    sitzung.warte(std::chrono::milliseconds(50));
    sitzung.signalisiereGruppe(SIGCONT);
    bild += f.zeile;
    ASSERT_EQ(sitzung.gezeigt(bild), bild);
    sitzung.tippe(f.danach);
    EXPECT_EQ(sitzung.beendeEingabe(), f.status);
    bild += f.danach + f.gezeigt;
    EXPECT_EQ(sitzung.gezeigt(bild), bild);
  }
}

}  // namespace
}  // namespace teller::test
