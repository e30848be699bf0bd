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
  Aufbau aufbau;
  aufbau.eingang = Eingang::verbindung;
  Sitzung sitzung(aufbau);
  sitzung.tippe("e ostrun 12");
  const std::string bild = kStart + kMenue + kKonto + kBetrag;
  ASSERT_EQ(sitzung.gezeigt(bild), bild);
  sitzung.reisseAb();
  EXPECT_EQ(sitzung.endeAbwarten(), 2);
  EXPECT_EQ(sitzung.ausgabe(), bild);
  EXPECT_EQ(sitzung.fehler(),
            "teller: Eingabe nicht lesbar: Verbindung von der Gegenseite zurueckgesetzt\n");
}

}  // namespace
}  // namespace teller::test
