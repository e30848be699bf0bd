// Output that cannot be written is a failure: the program stops at once, says why on
// standard error and ends with status 2. A reader that goes away ends the program by
// SIGPIPE, like any filter, unless the signal is ignored.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/prozess.h"

namespace teller::test {
namespace {

// Enough bookings to fill any buffer many times over.
std::string langesSkript() {
  std::string skript;
  for (int i = 0; i < 20000; ++i) skript += "e ostrun 1\n";
  return skript + "n\n";
}

TEST(WriteErrors, FullDiskEndsWithStatus2) {
  for (const std::string& skript : {std::string("n"), langesSkript()}) {
    const Lauf lauf = fuehreAus(skript, Ausgang::devFull);
    EXPECT_EQ(lauf.status, 2);
    EXPECT_EQ(lauf.fehler, "teller: Ausgabe nicht schreibbar: No space left on device\n");
  }
}

TEST(WriteErrors, ReaderGoneEndsWithStatus2) {
  const Lauf lauf = fuehreAus(langesSkript(), Ausgang::geschlossenePipe);
  EXPECT_EQ(lauf.status, 2);
  EXPECT_EQ(lauf.fehler, "teller: Ausgabe nicht schreibbar: Broken pipe\n");
}

TEST(WriteErrors, ReaderGoneEndsBySigpipeByDefault) {
  Aufbau aufbau;
  aufbau.ausgang = Ausgang::geschlossenePipe;
  aufbau.sigpipeIgnoriert = false;
  const Lauf lauf = fuehreAus(std::vector<std::string>{langesSkript()}, aufbau);
  EXPECT_EQ(lauf.status, 128 + SIGPIPE);
  EXPECT_EQ(lauf.fehler, "");
}

}  // namespace
}  // namespace teller::test
