// Where the input ends, it has ended for good, also at a terminal that would give more
// after its end-of-file key; and input that cannot be read is a failure: the output so
// far, one line on standard error, status 2.
#include <gtest/gtest.h>

#include <string>

#include "tests/prozess.h"

namespace teller::test {
namespace {

const std::string kStart = "vorhandene Konten:\nOstrun: 0\nTilmo: 0\nSabrok: 0\n\n";
const std::string kMenue =
    "Aktion: <t>ransfer <e>inzahlen <a>uszahlen <s>chliessen ver<z>insen e<n>de ";

// Ctrl-D ends a terminal line without a line break; a second one at the start of the
// empty line makes the read return nothing: the end of the input.
TEST(EndOfInput, SecondCtrlDAtATerminalEndsTheRun) {
  const struct {
    const char* getippt;
    std::string gezeigt;
    int status;
  } faelle[] = {
      {"e ostrun 100\x04\x04"
       "5\n",
       kStart + kMenue +
           "konto: betrag: kontostand Ostrun:\n100\nkontostand Sabrok:\n0\nkontostand Tilmo:\n0"
           "\n\n" +
           kMenue,
       0},
      {"e ostrun\x04\x04"
       "5\n",
       kStart + kMenue + "konto: betrag: ", 1},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.getippt);
    Sitzung sitzung(Sitzung::Art::terminal);
    ASSERT_EQ(sitzung.gezeigt(kStart + kMenue), kStart + kMenue);
    // The 5 after the end of the input is never read: taken as a letter or an amount,
    // it would bring another prompt, and the program would wait.
    sitzung.tippe(fall.getippt);
    EXPECT_EQ(sitzung.endeAbwarten(), fall.status);
    EXPECT_EQ(sitzung.gezeigt(fall.gezeigt), fall.gezeigt);
  }
}

TEST(ReadErrors, UnreadableInputEndsWithStatus2AndTheOutputSoFar) {
  const struct {
    Eingang eingang;
    const char* meldung;
  } faelle[] = {
      {Eingang::verzeichnis, "teller: Eingabe nicht lesbar: Is a directory\n"},
      {Eingang::geschlossen, "teller: Eingabe nicht lesbar: Bad file descriptor\n"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.meldung);
    Aufbau aufbau;
    aufbau.eingang = fall.eingang;
    const Lauf lauf = fuehreAus({}, aufbau);
    EXPECT_EQ(lauf.ausgabe, kStart + kMenue);
    EXPECT_EQ(lauf.fehler, fall.meldung);
    EXPECT_EQ(lauf.status, 2);
  }
}

}  // namespace
}  // namespace teller::test
