// A descriptor that another program left non-blocking changes nothing: the program
// waits for input that is not there yet and for an output that is full, without
// spinning, and neither loses nor ends anything early.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/prozess.h"
#include "tests/texte.h"

namespace teller::test {
namespace {

using std::chrono::milliseconds;

TEST(NonBlocking, InputPipeWithAPausingWriterGivesTheWholeDialogue) {
  const std::vector<std::string> stuecke = {"e ostrun 100\n", "t ostrun tilmo 40\n", "z tilmo",
                                            " 10\n",          "s ostrun\n",          "n\n"};
  const std::string dialog = kStart + kMenue + kKonto + kBetrag + bericht("100", "0", "0") +
                             kMenue + kTransfer + bericht("60", "0", "40") + kMenue + kKonto +
                             kZinsfuss + bericht("60", "0", "44") + kMenue + kKonto +
                             "vorhandene Konten:\nTilmo: 44\nSabrok: 0\n" + kMenue;
  Aufbau aufbau;
  aufbau.eingang = Eingang::nichtBlockierendePipe;
  aufbau.pause = milliseconds(200);
  const Lauf lauf = fuehreAus(stuecke, aufbau);
  EXPECT_EQ(lauf.ausgabe, dialog);
  EXPECT_EQ(lauf.status, 0);
  EXPECT_EQ(lauf.fehler, "");
  // A second of pauses; waiting in a loop instead of in poll() would burn it all.
  EXPECT_LT(lauf.cpuSekunden, 0.5);
}

TEST(NonBlocking, OutputPipeWithASlowReaderGetsEveryByte) {
  std::string skript;
  for (int i = 0; i < 10000; ++i) skript += "e ostrun 1.5\nt ostrun sabrok 1\n";
  skript += "n\n";
  const Lauf erwartet = fuehreAus(skript);
  ASSERT_GT(erwartet.ausgabe.size(), 1'000'000u);
  Aufbau aufbau;
  aufbau.ausgang = Ausgang::nichtBlockierendePipe;
  aufbau.happen = std::size_t{16} * 1024;
  aufbau.lesePause = milliseconds(5);
  const Lauf lauf = fuehreAus(std::vector<std::string>{skript}, aufbau);
  EXPECT_EQ(lauf.status, 0);
  EXPECT_EQ(lauf.fehler, "");
  EXPECT_EQ(lauf.ausgabe.size(), erwartet.ausgabe.size());
  EXPECT_TRUE(lauf.ausgabe == erwartet.ausgabe);
  // The reader takes about a second; waiting in a loop instead of in poll() burns it.
  EXPECT_LT(lauf.cpuSekunden, 0.5);
}

}  // namespace
}  // namespace teller::test
