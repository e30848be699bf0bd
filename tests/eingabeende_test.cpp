// Where the input ends, it has ended for good, also at a terminal that would give more
// after its end-of-file key; and input that cannot be read is a failure: the output so
// far, one line on standard error, status 2. When the output is a terminal, the end or
// failure of the input gives the line back, so that the shell's prompt starts on a line
// of its own; into a pipe not a byte is added.
#include <gtest/gtest.h>

#include <string>

#include "tests/prozess.h"

namespace teller::test {
namespace {

const std::string kStart = "vorhandene Konten:\nOstrun: 0\nTilmo: 0\nSabrok: 0\n\n";
const std::string kMenue =
    "Aktion: <t>ransfer <e>inzahlen <a>uszahlen <s>chliessen ver<z>insen e<n>de ";
const std::string kBericht =
    "kontostand Ostrun:\n100\nkontostand Sabrok:\n0\nkontostand Tilmo:\n0\n\n";

// Ctrl-D ends a terminal line without a line break; a second one at the start of the
// empty line makes the read return nothing: the end of the input, after which the
// program gives the line back.
TEST(EndOfInput, SecondCtrlDAtATerminalEndsTheRun) {
  const struct {
    const char* getippt;
    std::string gezeigt;
    int status;
  } faelle[] = {
      {"e ostrun 100\x04\x04"
       "5\n",
       kStart + kMenue + "konto: betrag: " + kBericht + kMenue + "\n", 0},
      {"e ostrun\x04\x04"
       "5\n",
       kStart + kMenue + "konto: betrag: \n", 1},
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

// The end-of-file key at the start of a line shows nothing, so the cursor would stay
// behind the last prompt; the program ends the line itself. After the letter n, the
// Enter that brought it has already given the line back (typed text is not echoed
// here, so the screen holds the program's bytes alone).
TEST(EndOfInput, AtATerminalTheLineIsGivenBack) {
  const struct {
    const char* getippt;
    std::string gezeigt;
    int status;
  } faelle[] = {
      {"", kStart + kMenue + "\n", 0},
      {"e\n", kStart + kMenue + "konto: \n", 1},
      {"e ostrun\n", kStart + kMenue + "konto: betrag: \n", 1},
      {"n\n", kStart + kMenue, 0},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.getippt);
    Sitzung sitzung(Sitzung::Art::terminal);
    sitzung.tippe(fall.getippt);
    EXPECT_EQ(sitzung.ende(), fall.status);
    EXPECT_EQ(sitzung.gezeigt(fall.gezeigt), fall.gezeigt);
  }
}

// Input from a pipe ends unseen as well: at a terminal the line is given back, into a
// pipe the output is the program's bytes and no more.
TEST(EndOfInput, PipedInputGivesTheLineBackAtATerminalOnly) {
  const std::string eingezahlt = kStart + kMenue + "konto: betrag: " + kBericht + kMenue;
  const struct {
    Sitzung::Art art;
    const char* eingabe;
    std::string gezeigt;
    int status;
  } faelle[] = {
      {Sitzung::Art::pipeZumTerminal, "e ostrun 100", eingezahlt + "\n", 0},
      {Sitzung::Art::pipeZumTerminal, "e ostrun", kStart + kMenue + "konto: betrag: \n", 1},
      {Sitzung::Art::pipeZumTerminal, "n", kStart + kMenue, 0},
      {Sitzung::Art::pipes, "e ostrun 100", eingezahlt, 0},
      {Sitzung::Art::pipes, "e ostrun", kStart + kMenue + "konto: betrag: ", 1},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    Sitzung sitzung(fall.art);
    sitzung.tippe(fall.eingabe);
    EXPECT_EQ(sitzung.ende(), fall.status);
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

// At a terminal the line is given back before the message, which so starts a line of
// its own.
TEST(ReadErrors, AtATerminalTheMessageHasALineOfItsOwn) {
  const std::string gezeigt = kStart + kMenue + "\nteller: Eingabe nicht lesbar: Is a directory\n";
  Sitzung sitzung(Sitzung::Art::verzeichnisZumTerminal);
  EXPECT_EQ(sitzung.ende(), 2);
  EXPECT_EQ(sitzung.gezeigt(gezeigt), gezeigt);
}

}  // namespace
}  // namespace teller::test
