// A read that fails is not the end of the input: the word or amount it cut off is no
// item, nothing is booked for it and nothing is written after the failure; the run
// ends with status 2. The real end of the input still ends an item as it stands.
// In-process, over a text in memory whose next read fails: tests/lesefehler_test.cpp
// has a failure through the program.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "tests/speicherkonsole.h"
#include "tests/texte.h"

namespace teller::test {
namespace {

TEST(ReadErrors, AnItemCutByAFailedReadIsNotBooked) {
  const std::string gebucht = kKonto + kBetrag + bericht("12", "0", "0") + kMenue;
  const struct {
    const char* wo;
    std::string eingabe;  // then the read fails, or the input ends
    int fehler;           // the errno of the failed read; 0 for the end of the input
    std::string ausgabe;  // after the start listing and the first menu prompt
    int status;
  } faelle[] = {
      {"at the menu prompt", "", EIO, "", 2},
      {"after an action letter", "e", EIO, kKonto, 2},
      {"inside an account name", "e ostr", EIO, kKonto, 2},
      {"after the name, before the amount", "e ostrun ", EIO, kKonto + kBetrag, 2},
      {"inside an amount", "e ostrun 12", ECONNRESET, kKonto + kBetrag, 2},
      {"inside an exponent", "e ostrun 1.2e", EIO, kKonto + kBetrag, 2},
      {"inside a transfer's amount", "t ostrun tilmo 5", EIO, kTransfer, 2},
      {"inside the name to close", "s tilm", EIO, kKonto, 2},
      {"after a whole item", "e ostrun 12\n", EIO, gebucht, 2},
      // The real end of the input ends the amount, which is booked.
      {"input ends inside an amount", "e ostrun 12", 0, gebucht, 0},
      {"input ends inside a name", "e ostr", 0, kKonto + kBetrag, 1},
  };
  for (const auto& f : faelle) {
    for (const std::size_t block : {std::string::npos, std::size_t{1}}) {
      SCOPED_TRACE(std::string(f.wo) + (block == 1 ? ", one byte at a time" : ""));
      const Lauf lauf = laufe(f.eingabe, block, f.fehler);
      EXPECT_EQ(lauf.status, f.status);
      EXPECT_EQ(lauf.ausgabe, kStart + kMenue + f.ausgabe);
      EXPECT_EQ(lauf.lesefehler, f.fehler);
    }
  }
}

}  // namespace
}  // namespace teller::test
