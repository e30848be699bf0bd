// At a terminal the run ends with the cursor at the start of a line, so that the
// shell's prompt starts one of its own: where the last thing on screen, the output or
// the echo of what was typed, leaves the line open, the program ends it, and else adds
// nothing. Text typed ahead was echoed before the output that came before its read.
// After a stop and a continue the program shows the line it waits at again. In-process,
// at a terminal in memory that echoes what is typed; tests/eingabeende_test.cpp and
// tests/anhalten_test.cpp hold the same at a pseudo-terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/speicherkonsole.h"
#include "tests/texte.h"

namespace teller::test {
namespace {

struct Fall {
  const char* was;
  std::vector<Getippt> getippt;  // then the end of the input
  std::string bildschirm;        // after the start listing and the first menu prompt
  int status;
};

void pruefe(const Fall& f, bool echo) {
  SCOPED_TRACE(f.was);
  const Terminallauf lauf = amTerminal(f.getippt, echo);
  EXPECT_EQ(lauf.bildschirm, kStart + kMenue + f.bildschirm);
  EXPECT_EQ(lauf.status, f.status);
}

TEST(TerminalLine, EndsAnOpenLineAndNoOther) {
  const std::string gebucht = kKonto + kBetrag + bericht("50", "0", "0") + kMenue;
  const Fall faelle[] = {
      {"n and Enter", {{"n\n"}}, "n\n", 0},
      {"n sent by Ctrl-D", {{"n"}}, "n\n", 0},
      {"Ctrl-D at the menu", {{""}}, "\n", 0},
      {"Ctrl-D after an empty line", {{"\n"}, {""}}, "\n", 0},
      {"n alone on a line, sent by Ctrl-D", {{"\n"}, {"n"}}, "\nn\n", 0},
      {"Ctrl-D inside an action",
       {{"e ostrun\n"}, {""}},
       "e ostrun\n" + kKonto + kBetrag + "\n",
       1},
      // The menu prompt after x comes after the echo of the line that holds the n.
      {"n after the menu prompt that its own line brought",
       {{"e ostrun 50\n"}, {"x n\n"}},
       "e ostrun 50\n" + gebucht + "x n\n" + kMenue + "\n",
       0},
      {"an amount joined across Ctrl-D",
       {{"e ostrun 5"}, {"0\n"}, {""}},
       "e ostrun 5" + kKonto + kBetrag + "0\n" + bericht("50", "0", "0") + kMenue + "\n",
       0},
  };
  for (const Fall& f : faelle) pruefe(f, true);
}

TEST(TerminalLine, TextTypedAheadWasEchoedBeforeTheOutput) {
  const std::string gebucht = kKonto + kBetrag + bericht("5", "0", "0") + kMenue;
  const Fall faelle[] = {
      // Two lines pasted at once: the second is read after the report, without a wait.
      {"two lines pasted",
       {{"e ostrun 5\n"}, {"n\n", true}},
       "e ostrun 5\nn\n" + gebucht + "\n",
       0},
      {"a line typed ahead, then Ctrl-D",
       {{"e ostrun 5\n"}, {"x\n", true}, {""}},
       "e ostrun 5\nx\n" + gebucht + kMenue + "\n",
       0},
  };
  for (const Fall& f : faelle) pruefe(f, true);
}

TEST(TerminalLine, AStopAndContinueShowsTheAwaitedLineAgain) {
  const std::string bericht100 = bericht("100", "0", "0") + kMenue;
  const Fall faelle[] = {
      {"at the menu, then n", {{"n\n", false, true}}, kShell + kMenue + "n\n", 0},
      {"at the menu, then Ctrl-D", {{"", false, true}}, kShell + kMenue + "\n", 0},
      {"inside an amount",
       {{"e ostrun\n"}, {"100\n", false, true}, {""}},
       "e ostrun\n" + kKonto + kBetrag + kShell + kKonto + kBetrag + "100\n" + bericht100 + "\n",
       0},
      // The echo of a name sent by Ctrl-D stands on the line, which is shown whole.
      {"inside a name sent by Ctrl-D",
       {{"e ostr"}, {"un 100\n", false, true}, {""}},
       "e ostr" + kKonto + kShell + kMenue + "e ostr" + kKonto + "un 100\n" + kBetrag + bericht100 +
           "\n",
       0},
  };
  for (const Fall& f : faelle) pruefe(f, true);
}

// Of a line longer than the program keeps, its end is shown again.
TEST(TerminalLine, OfALongLineItsEndIsShownAgain) {
  std::string menues;
  for (int i = 0; i < 8; ++i) menues += kMenue;
  ASSERT_GT(menues.size(), Bildschirmzeile::kHoechstens);
  const std::string ende = menues.substr(menues.size() - Bildschirmzeile::kHoechstens);
  pruefe({"eight unknown letters",
          {{"xxxxxxxx\n"}, {"n\n", false, true}},
          "xxxxxxxx\n" + menues + kShell + ende + "n\n",
          0},
         true);
  // Without the echo, the menu prompts of two lines add up to one line on the screen.
  const std::string fuenf = menues.substr(0, 5 * kMenue.size());
  pruefe({"four unknown letters, two at a time",
          {{"xx\n"}, {"xx\n"}, {"n\n", false, true}},
          fuenf.substr(kMenue.size()) + kShell +
              fuenf.substr(fuenf.size() - Bildschirmzeile::kHoechstens) + "\n",
          0},
         false);
}

// With the echo off the screen holds the output alone.
TEST(TerminalLine, WithoutEchoTheOutputAloneCounts) {
  const Fall faelle[] = {
      {"n and Enter", {{"n\n"}}, "\n", 0},
      {"an amount ended by the input's end",
       {{"e ostrun 1"}},
       kKonto + kBetrag + bericht("1", "0", "0") + kMenue + "\n",
       0},
      {"stopped at the menu", {{"n\n", false, true}}, kShell + kMenue + "\n", 0},
      {"stopped twice at the menu",
       {{"\n", false, true}, {"n\n", false, true}},
       kShell + kMenue + kShell + kMenue + "\n",
       0},
  };
  for (const Fall& f : faelle) pruefe(f, false);
}

}  // namespace
}  // namespace teller::test
