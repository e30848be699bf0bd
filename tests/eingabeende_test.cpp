// Where the input ends, it has ended for good, also at a terminal that would give more
// after its end-of-file key; and input that cannot be read is a failure: the output so
// far, one line on standard error, status 2. When the output is a terminal, the run
// ends with the cursor at the start of a line, however it ends, so that the shell's
// prompt starts on a line of its own; into a pipe not a byte is added. At a Unix
// terminal the input ends with Ctrl-D at the start of a line, at a Windows console
// (wine's) with Ctrl-Z then Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/prozess.h"
#include "tests/texte.h"

namespace teller::test {
namespace {

const std::string kBericht = bericht("100", "0", "0");
// The menu prompt as the last thing on a screen line: the closing space is not seen.
const std::string kMenueZeile = kMenue.substr(0, kMenue.size() - 1);

// One step of a session at the terminal: what is typed, then what the screen shows
// after what it showed before.
struct Schritt {
  std::string getippt;
  std::string gezeigt;
};

struct Fall {
  const char* name;
  std::vector<Schritt> schritte;
  int status;
};

// Types each step once the one before is on screen; the program must then end by
// itself with `status`, and the screen must show exactly the steps, not a byte more,
// with the cursor at the start of a line.
void spiele(const Fall& fall, const Aufbau& aufbau = amTerminal()) {
  SCOPED_TRACE(fall.name);
  Sitzung sitzung(aufbau);
  std::string bild = kStart + kMenue;
  ASSERT_EQ(sitzung.gezeigt(bild), bild);
  for (const Schritt& schritt : fall.schritte) {
    sitzung.tippe(schritt.getippt);
    bild += schritt.gezeigt;
    ASSERT_EQ(sitzung.gezeigt(bild), bild);
  }
  EXPECT_EQ(sitzung.endeAbwarten(), fall.status);
  EXPECT_EQ(sitzung.gezeigt(bild), bild);
  EXPECT_EQ(bild.back(), '\n');
}

// What follows the end of the input is never read: taken as a letter or an amount, the
// 5 would bring another prompt, and the program would wait. At a Unix terminal, Ctrl-D
// hands a line over without a line break, and a second one at the start of the empty
// line makes the read return nothing; the 5 typed after it is echoed, though never
// read. At a Windows console Ctrl-Z ends the input where it is typed, and Ctrl-D is an
// ordinary character, here an unknown action letter.
TEST(EndOfInput, TheEndKeyAtATerminalEndsTheRunForGood) {
  const std::vector<Fall> posix = {
      {"pay in, then Ctrl-D twice",
       {{"e ostrun 100", "e ostrun 100"},
        {"\x04", kKonto + kBetrag},
        {"\x04"
         "5\n",
         "5\n" + kBericht + kMenue + "\n"}},
       0},
      {"an account, then Ctrl-D twice",
       {{"e ostrun", "e ostrun"},
        {"\x04", kKonto},
        {"\x04"
         "5\n",
         "5\n" + kBetrag + "\n"}},
       1},
  };
  const std::vector<Fall> windows = {
      {"pay in, then Ctrl-Z",
       {{"e ostrun 100\x1a 5\n",
         "e ostrun 100^Z 5\nkonto: betrag: " + kBericht + kMenueZeile + "\n"}},
       0},
      {"an account, then Ctrl-Z", {{"e ostrun\x1a 5\n", "e ostrun^Z 5\nkonto: betrag:\n"}}, 1},
      {"Ctrl-D, then Ctrl-Z", {{"\x04\n", "^D\n" + kMenue}, {"\x1a\n", "^Z\n"}}, 0},
  };
  for (const Fall& fall : programmFuerWindows() ? windows : posix) spiele(fall);
}

// At a Unix terminal, what is typed after a first Ctrl-D that handed text over joins
// that text, with no white space between: e ostrun 10, Ctrl-D, then 0 and Enter books
// 100, not 10. Ctrl-D at the start of the next line then ends the input.
TEST(EndOfInput, TextTypedAfterAFirstCtrlDJoinsTheTextBefore) {
  if (programmFuerWindows()) GTEST_SKIP() << "Ctrl-D is an ordinary character at a Windows console";
  spiele({"e ostrun 10, Ctrl-D, 0 and Enter",
          {{"e ostrun 10", "e ostrun 10"},
           {"\x04", kKonto + kBetrag},
           {"0\n", "0\n" + kBericht + kMenue},
           {"\x04", "\n"}},
          0});
}

// However the run ends, the cursor is left at the start of a line, with no empty line
// added: the program ends the line where the last thing on screen left it open, be it
// its own output or the terminal's echo of what the program read. At a Unix terminal
// the echo of an Enter has ended the line, Ctrl-D shows nothing, and a letter n sent by
// Ctrl-D leaves it open. At a Windows console the Enter after Ctrl-Z has ended it, and
// every line is handed over by its Enter.
TEST(EndOfInput, AtATerminalTheLineIsGivenBack) {
  const std::string fuenf = kKonto + kBetrag + bericht("5", "0", "0") + kMenue;
  const std::vector<Fall> posix = {
      {"Ctrl-D at the menu", {{"\x04", "\n"}}, 0},
      {"Ctrl-D at the account", {{"e\n", "e\nkonto: "}, {"\x04", "\n"}}, 1},
      {"Ctrl-D at the amount", {{"e ostrun\n", "e ostrun\nkonto: betrag: "}, {"\x04", "\n"}}, 1},
      {"Enter alone, then Ctrl-D", {{"e\n", "e\nkonto: "}, {"\n", "\n"}, {"\x04", ""}}, 1},
      {"the letter n alone", {{"n", "n"}, {"\n", "\n"}}, 0},
      {"the letter n typed ahead on an action's line",
       {{"e ostrun 5 n", "e ostrun 5 n"}, {"\n", "\n" + fuenf + "\n"}},
       0},
      {"the letter n, then Ctrl-D", {{"n", "n"}, {"\x04", "\n"}}, 0},
      // Both lines are echoed at once, before the report that the first one brings.
      {"two lines pasted at once", {{"e ostrun 5\nn\n", "e ostrun 5\nn\n" + fuenf + "\n"}}, 0},
  };
  const std::vector<Fall> windows = {
      {"at the menu", {{"\x1a\n", "^Z\n"}}, 0},
      {"at the account", {{"e\n", "e\nkonto: "}, {"\x1a\n", "^Z\n"}}, 1},
      {"with the account", {{"e ostrun\x1a\n", "e ostrun^Z\nkonto: betrag:\n"}}, 1},
      {"after a whole action",
       {{"e ostrun 100\x1a\n", "e ostrun 100^Z\nkonto: betrag: " + kBericht + kMenueZeile + "\n"}},
       0},
      {"the letter n alone", {{"n\n", "n\n"}}, 0},
      {"the letter n typed ahead on an action's line",
       {{"e ostrun 5 n\n",
         "e ostrun 5 n\nkonto: betrag: " + bericht("5", "0", "0") + kMenueZeile + "\n"}},
       0},
      {"the letter n, then Ctrl-Z", {{"n\x1a\n", "n^Z\n"}}, 0},
  };
  for (const Fall& fall : programmFuerWindows() ? windows : posix) spiele(fall);
}

// With the echo off (stty -echo) the screen shows the output alone, so the typed Enter
// ends no line on it. (Wine's console draws its own echo, whatever the terminal's.)
TEST(EndOfInput, WithoutEchoTheLineIsGivenBackAfterTheOutput) {
  if (programmFuerWindows()) GTEST_SKIP() << "wine's console echoes by itself";
  const std::string fuenf = kKonto + kBetrag + bericht("5", "0", "0") + kMenue;
  const std::vector<Fall> faelle = {
      {"the letter n alone", {{"n\n", "\n"}}, 0},
      {"the letter n typed ahead on an action's line", {{"e ostrun 5 n\n", fuenf + "\n"}}, 0},
      {"Enter alone, then Ctrl-D", {{"e\n", kKonto}, {"\n", ""}, {"\x04", "\n"}}, 1},
  };
  Aufbau ohneEcho = amTerminal();
  ohneEcho.echo = false;
  for (const Fall& fall : faelle) spiele(fall, ohneEcho);
}

// Input from a pipe ends unseen, and is not shown: at a terminal the line that the
// output left open is given back, also after the letter n; into a pipe the output is
// the program's bytes and no more.
TEST(EndOfInput, PipedInputGivesTheLineBackAtATerminalOnly) {
  const std::string eingezahlt = kStart + kMenue + kKonto + kBetrag + kBericht + kMenue;
  const struct {
    Aufbau aufbau;
    const char* eingabe;
    std::string ausgabe;
    int status;
  } faelle[] = {
      {amTerminal(Eingang::pipe), "e ostrun 100", eingezahlt + "\n", 0},
      {amTerminal(Eingang::pipe), "e ostrun", kStart + kMenue + kKonto + kBetrag + "\n", 1},
      {amTerminal(Eingang::pipe), "n\n", kStart + kMenue + "\n", 0},
      {amTerminal(Eingang::pipe), "e ostrun 100 n\n", eingezahlt + "\n", 0},
      {Aufbau{}, "e ostrun 100", eingezahlt, 0},
      {Aufbau{}, "e ostrun", kStart + kMenue + kKonto + kBetrag, 1},
      {Aufbau{}, "n\n", kStart + kMenue, 0},
      {Aufbau{}, "e ostrun 100 n", eingezahlt, 0},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.eingabe);
    Sitzung sitzung(fall.aufbau);
    sitzung.tippe(fall.eingabe);
    EXPECT_EQ(sitzung.beendeEingabe(), fall.status);
    const std::string bild = sitzung.sichtbar(fall.ausgabe);
    EXPECT_EQ(sitzung.gezeigt(bild), bild);
  }
}

TEST(ReadErrors, UnreadableInputEndsWithStatus2AndTheOutputSoFar) {
  const struct {
    Eingang eingang;
    const char* meldung;
  } faelle[] = {
      {Eingang::verzeichnis, "teller: Eingabe nicht lesbar: ist ein Verzeichnis\n"},
      {Eingang::geschlossen, "teller: Eingabe nicht lesbar: kein gueltiger Dateideskriptor\n"},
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
  const std::string gezeigt =
      kStart + kMenue + "\nteller: Eingabe nicht lesbar: ist ein Verzeichnis\n";
  Sitzung sitzung(amTerminal(Eingang::verzeichnis));
  EXPECT_EQ(sitzung.beendeEingabe(), 2);
  EXPECT_EQ(sitzung.gezeigt(gezeigt), gezeigt);
}

}  // namespace
}  // namespace teller::test
