// The example scripts shipped in examples/ produce exactly their expected output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/prozess.h"

namespace teller::test {
namespace {

std::string inhalt(const std::filesystem::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), {});
}

TEST(Examples, EachScriptGivesItsExpectedOutput) {
  int gefunden = 0;
  for (const auto& eintrag : std::filesystem::directory_iterator(TELLER_EXAMPLES)) {
    if (eintrag.path().extension() != ".txt") continue;
    SCOPED_TRACE(eintrag.path().filename().string());
    ++gefunden;
    std::filesystem::path erwartet = eintrag.path();
    erwartet.replace_extension(".erwartet");
    const Lauf lauf = fuehreAus(inhalt(eintrag.path()));
    EXPECT_EQ(lauf.ausgabe, inhalt(erwartet));
    EXPECT_EQ(lauf.status, 0);
  }
  EXPECT_GE(gefunden, 3);
}

}  // namespace
}  // namespace teller::test
