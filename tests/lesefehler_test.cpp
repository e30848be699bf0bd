// A read that fails through the program: the item it cut off is not booked, nothing is
// written after the failure, and standard error names it; status 2.
// tests/lesefehler_dialog_test.cpp tries every place in-process.
#include <gtest/gtest.h>

#include "tests/prozess.h"
#include "tests/texte.h"

namespace teller::test {
namespace {

// Through the program: a connection reset by its peer while an amount is half read.
TEST(ReadErrors, ConnectionResetInsideAnAmount) {
  if (programmFuerWindows()) GTEST_SKIP() << "a socket is no standard input for wine";
  const Lauf lauf = fuehreAusBisZumAbriss("e ostrun 12", kKonto + kBetrag);
  EXPECT_EQ(lauf.ausgabe, kStart + kMenue + kKonto + kBetrag);
  EXPECT_EQ(lauf.fehler,
            "teller: Eingabe nicht lesbar: Verbindung von der Gegenseite zurueckgesetzt\n");
  EXPECT_EQ(lauf.status, 2);
}

}  // namespace
}  // namespace teller::test
