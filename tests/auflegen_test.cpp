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

// The manual: a hang-up ends the run by SIGHUP, or, when the failed read comes first,
// with status 2 and the line naming the input, which nobody sees when standard error is
// that terminal. Nothing else: no other status, no other line. Here the program leads
// the terminal's session, so the kernel's SIGHUP goes to it directly; in a terminal
// window the shell leads it and hands the signal on, and the read fails first more
// often. TwoFailures above holds that outcome, with SIGHUP ignored.
TEST(HangUp, EndsTheRunBySighupOrByTheFailedRead) {
  if (programmFuerWindows()) GTEST_SKIP() << "Windows has no SIGHUP";
  const struct {
    const char* name;
    Ausgang fehler;
    std::string eingabe;  // typed, not yet sent, when the terminal goes
    std::string gezeigt;  // after the start listing and the menu prompt
  } faelle[] = {
      {"at the menu, standard error a pipe", Ausgang::pipe, "", ""},
      {"inside an amount, standard error the terminal", Ausgang::terminal, "e ostrun 12",
       "e ostrun 12"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Aufbau aufbau = amTerminal();
    aufbau.fehler = fall.fehler;
    Sitzung sitzung(aufbau);
    const std::string bereit = kStart + kMenue;
    ASSERT_EQ(sitzung.gezeigt(bereit), bereit);
    sitzung.tippe(fall.eingabe);
    const std::string bild = bereit + fall.gezeigt;
    ASSERT_EQ(sitzung.gezeigt(bild), bild);
    sitzung.wartetAufEingabe();
    sitzung.legeAuf();
    const int status = sitzung.endeAbwarten();
    if (status == 128 + SIGHUP) {
      EXPECT_EQ(sitzung.fehler(), "");
    } else {
      EXPECT_EQ(status, 2);
      EXPECT_EQ(sitzung.fehler(), fall.fehler == Ausgang::pipe
                                      ? "teller: Eingabe nicht lesbar: Ein-/Ausgabefehler\n"
                                      : "");
    }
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
