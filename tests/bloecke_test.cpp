// The dialogue reads its input in blocks of whatever is at hand. Handed over in small
// blocks, every word and number is cut at a block's end, where the reader must fetch the
// next block without losing or repeating a byte; every block size must write what the
// whole input at hand writes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/speicherkonsole.h"
#include "tests/zufallssitzung.h"

namespace teller::test {
namespace {

TEST(Blocks, EveryBlockSizeGivesTheSameDialogue) {
  std::vector<std::string> eingaben = {
      "e ostrun 100 t ostrun sabrok 40.5 z sabrok 3 s tilmo n",
      "e ostrun 1" + std::string(300, '0') + ".5e-300 a tilmo -0.000" + std::string(200, '0') +
          "1e205 n",
      "e " + std::string(40000, 'x') + " 1 e tilmo 10,5\nn",
      "e ostrun 12e+x t tilmo ostrun 1e39 a sabrok 16777217.000000001 e tilmo",
      "eostrun 123456.5 z ostrun 0.328 e sabrok .5 e sabrok 5. e sabrok -.5e-3 e sabrok +7",
  };
  std::mt19937 zufall(3);
  for (int i = 0; i < 500; ++i) eingaben.push_back(zufallsSitzung(zufall));
  for (const std::string& eingabe : eingaben) {
    SCOPED_TRACE(eingabe.substr(0, 60));
    const Lauf ganz = laufe(eingabe);
    // Sizes up to 40 cut every word and number of the sessions at every offset.
    for (std::size_t block = 1; block <= 40; ++block) {
      const Lauf geteilt = laufe(eingabe, block);
      ASSERT_EQ(geteilt.ausgabe, ganz.ausgabe) << "in blocks of " << block;
      ASSERT_EQ(geteilt.status, ganz.status) << "in blocks of " << block;
    }
  }
}

}  // namespace
}  // namespace teller::test
