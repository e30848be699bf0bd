// Output that cannot be written is a failure: the program stops at once, says why on
// standard error and ends with status 2; what it wrote before stays as it was written.
// A file-size limit is such a failure, not a signal that ends the program. A reader
// that goes away ends the program by SIGPIPE, like any filter, unless the signal is
// ignored.
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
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

TEST(WriteErrors, EndWithStatus2AndOneLine) {
  const std::string lang = langesSkript();
  // The limit of `ulimit -f 100`: 100 blocks of 1 KiB.
  constexpr std::size_t kGrenze = std::size_t{100} * 1024;
  const struct {
    const char* name;
    const std::string& skript;
    Ausgang ausgang;
    std::size_t dateigroesse;  // the file-size limit; 0 for none
    bool sigpipeIgnoriert;
    int status;
    const char* meldung;
    std::size_t geschrieben;  // how much of the output arrives
  } faelle[] = {
      {"full disk, at the start listing", "n", Ausgang::devFull, 0, true, 2,
       "teller: Ausgabe nicht schreibbar: kein Platz mehr auf dem Datentraeger\n", 0},
      {"full disk, a long script", lang, Ausgang::devFull, 0, true, 2,
       "teller: Ausgabe nicht schreibbar: kein Platz mehr auf dem Datentraeger\n", 0},
      {"reader gone, SIGPIPE ignored", lang, Ausgang::geschlossenePipe, 0, true, 2,
       "teller: Ausgabe nicht schreibbar: Leitung geschlossen, niemand liest mehr\n", 0},
      {"reader gone, SIGPIPE's default", lang, Ausgang::geschlossenePipe, 0, false, 128 + SIGPIPE,
       "", 0},
      {"a file beyond its size limit", lang, Ausgang::datei, kGrenze, true, 2,
       "teller: Ausgabe nicht schreibbar: Datei zu gross\n", kGrenze},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    const Lauf frei = fuehreAus(fall.skript);
    ASSERT_EQ(frei.status, 0);
    ASSERT_GT(frei.ausgabe.size(), fall.geschrieben);
    Aufbau aufbau;
    aufbau.ausgang = fall.ausgang;
    aufbau.dateigroesse = fall.dateigroesse;
    aufbau.sigpipeIgnoriert = fall.sigpipeIgnoriert;
    const Lauf lauf = fuehreAus(std::vector<std::string>{fall.skript}, aufbau);
    EXPECT_EQ(lauf.status, fall.status);
    EXPECT_EQ(lauf.fehler, fall.meldung);
    EXPECT_EQ(lauf.ausgabe.size(), fall.geschrieben);
    EXPECT_TRUE(lauf.ausgabe == frei.ausgabe.substr(0, fall.geschrieben));
  }
}

}  // namespace
}  // namespace teller::test
