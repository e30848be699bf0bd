// A terminal that goes away while the program waits for input: the read fails, and so
// does the line break that would give the terminal's line back. Where both streams
// fail, the one line on standard error names the one that failed first: a terminal
// that is input and output at once fails both in one go, and the read notices; a
// terminal that shows the output alone has gone before the input then fails.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/prozess.h"
#include "tests/texte.h"

namespace teller::test {
namespace {

TEST(TwoFailures, TheLineNamesTheStreamThatFailedFirst) {
  if (programmFuerWindows()) GTEST_SKIP() << "a hang-up of wine's console is not tested";
  const struct {
    const char* name;
    Auflegen wie;
    std::string eingabe;  // inside an amount, which the failure cuts off
    std::string gezeigt;  // on the terminal, after the start listing and the menu prompt
    const char* meldung;
  } faelle[] = {
      // Ctrl-D hands the typed text over, without a line break.
      {"one terminal for input and output", Auflegen::terminal, "e ostrun 12\x04",
       "e ostrun 12" + kKonto + kBetrag, "teller: Eingabe nicht lesbar: Ein-/Ausgabefehler\n"},
      {"the output's terminal, then the input's connection", Auflegen::terminalDannVerbindung,
       "e ostrun 12", kKonto + kBetrag, "teller: Ausgabe nicht schreibbar: Ein-/Ausgabefehler\n"},
      {"the output's terminal, then the input's", Auflegen::terminalDannZweites, "e ostrun 12\x04",
       kKonto + kBetrag, "teller: Ausgabe nicht schreibbar: Ein-/Ausgabefehler\n"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const std::string gezeigt = kStart + kMenue + fall.gezeigt;
    const Lauf lauf = fuehreAusBisZumAuflegen(fall.wie, kStart + kMenue, fall.eingabe, gezeigt);
    EXPECT_EQ(lauf.ausgabe, gezeigt);
    EXPECT_EQ(lauf.fehler, fall.meldung);
    EXPECT_EQ(lauf.status, 2);
  }
}

// The program leaves SIGHUP its default action, as any terminal program does: the
// hang-up signal ends it. (A real hang-up also fails the waiting read, which may come
// first; the signal alone is certain.)
TEST(HangUp, TheSignalEndsTheProgram) {
  if (programmFuerWindows()) GTEST_SKIP() << "Windows has no SIGHUP";
  Sitzung sitzung(Sitzung::Art::terminal);
  const std::string bild = kStart + kMenue;
  ASSERT_EQ(sitzung.gezeigt(bild), bild);
  sitzung.signalisiere(SIGHUP);
  EXPECT_EQ(sitzung.endeAbwarten(), 128 + SIGHUP);
}

}  // namespace
}  // namespace teller::test
