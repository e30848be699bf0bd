// A terminal that goes away while the program waits for input. The kernel sends SIGHUP,
// which the program leaves its default action, and its read there fails: whichever comes
// first ends the run. With SIGHUP ignored, as under nohup, the read fails, and so does
// the line break that would give the terminal's line back; where both streams fail, the
// one line on standard error names the one that failed first: a terminal that is input
// and output at once fails both in one go, and the read notices; a terminal that shows
// the output alone has gone before the input then fails.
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
    Eingang eingang;
    std::string eingabe;  // inside an amount, which the failure cuts off
    std::string gezeigt;  // on the terminal, after the start listing and the menu prompt
    const char* meldung;
  } faelle[] = {
      // Ctrl-D hands the typed text over, without a line break.
      {"one terminal for input and output", Eingang::terminal, "e ostrun 12\x04",
       "e ostrun 12" + kKonto + kBetrag, "teller: Eingabe nicht lesbar: Ein-/Ausgabefehler\n"},
      {"the output's terminal, then the input's connection", Eingang::verbindung, "e ostrun 12",
       kKonto + kBetrag, "teller: Ausgabe nicht schreibbar: Ein-/Ausgabefehler\n"},
      {"the output's terminal, then the input's", Eingang::zweitesTerminal, "e ostrun 12\x04",
       kKonto + kBetrag, "teller: Ausgabe nicht schreibbar: Ein-/Ausgabefehler\n"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Aufbau aufbau = amTerminal(fall.eingang);
    aufbau.fehler = Ausgang::pipe;
    aufbau.sighupIgnoriert = true;
    Sitzung sitzung(aufbau);
    const std::string bereit = kStart + kMenue;
    ASSERT_EQ(sitzung.gezeigt(bereit), bereit);
    sitzung.tippe(fall.eingabe);
    const std::string gezeigt = bereit + fall.gezeigt;
    ASSERT_EQ(sitzung.gezeigt(gezeigt), gezeigt);
    sitzung.wartetAufEingabe();
    sitzung.legeAuf();
    sitzung.reisseAb();  // the input's connection or second terminal, if it has one
    EXPECT_EQ(sitzung.endeAbwarten(), 2);
    EXPECT_EQ(sitzung.ausgabe(), gezeigt);
    EXPECT_EQ(sitzung.fehler(), fall.meldung);
  }
}

// The program leaves SIGHUP its default action, as any terminal program does: the
// hang-up signal alone ends it.
TEST(HangUp, TheSignalEndsTheProgram) {
  if (programmFuerWindows()) GTEST_SKIP() << "Windows has no SIGHUP";
  Sitzung sitzung(amTerminal());
  const std::string bild = kStart + kMenue;
  ASSERT_EQ(sitzung.gezeigt(bild), bild);
  sitzung.signalisiere(SIGHUP);
  EXPECT_EQ(sitzung.endeAbwarten(), 128 + SIGHUP);
}

}  // namespace
}  // namespace teller::test
