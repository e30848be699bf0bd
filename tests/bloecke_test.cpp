// The dialogue reads its input in blocks of whatever the stream holds. Handing it the
// same input one byte per block, so that every word and number is cut at every point,
// must change nothing in what it writes.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "teller/dialog.h"

namespace teller {
namespace {

// A stream buffer that holds only one byte at a time.
class EinzelneBytes : public std::streambuf {
 public:
  explicit EinzelneBytes(std::string text) : text(std::move(text)) {}

 protected:
  int_type underflow() override {
    if (pos == text.size()) return traits_type::eof();
    setg(&text[pos], &text[pos], &text[pos] + 1);
    ++pos;
    return traits_type::to_int_type(text[pos - 1]);
  }

 private:
  std::string text;
  std::size_t pos = 0;
};

struct Ergebnis {
  std::string ausgabe;
  int status;
};

Ergebnis ganzAufEinmal(const std::string& eingabe) {
  std::istringstream ein(eingabe);
  std::ostringstream aus;
  const int status = dialog(ein, aus);
  return {aus.str(), status};
}

Ergebnis byteFuerByte(const std::string& eingabe) {
  EinzelneBytes puffer(eingabe);
  std::istream ein(&puffer);
  std::ostringstream aus;
  const int status = dialog(ein, aus);
  return {aus.str(), status};
}

TEST(Blocks, ByteByByteInputGivesTheSameDialogue) {
  std::vector<std::string> eingaben = {
      "e ostrun 100 t ostrun sabrok 40.5 z sabrok 3 s tilmo n",
      "e ostrun 1" + std::string(300, '0') + ".5e-300 a tilmo -0.000" + std::string(200, '0') +
          "1e205 n",
      "e " + std::string(40000, 'x') + " 1 e tilmo 10,5\nn",
      "e ostrun 12e+x t tilmo ostrun 1e39 a sabrok 16777217.000000001 e tilmo",
      "eostrun 123456.5 z ostrun 0.328 e sabrok .5 e sabrok 5. e sabrok -.5e-3 e sabrok +7",
  };
  std::mt19937 zufall(3);
  const char* teile[] = {"e",     "a",      "t",      "z",        "s",  "ostrun",
                         "tilmo", "sabrok", "Ostrun", "12.25",    "-3", "1e3",
                         "0.001", "abc",    "7e",     "99999999", " ",  "\n"};
  for (int i = 0; i < 200; ++i) {
    std::string s;
    for (int k = 0; k < 60; ++k) s += std::string(teile[zufall() % std::size(teile)]) + " ";
    eingaben.push_back(s);
  }
  for (const std::string& eingabe : eingaben) {
    SCOPED_TRACE(eingabe.substr(0, 60));
    const Ergebnis ganz = ganzAufEinmal(eingabe);
    const Ergebnis einzeln = byteFuerByte(eingabe);
    EXPECT_EQ(einzeln.ausgabe, ganz.ausgabe);
    EXPECT_EQ(einzeln.status, ganz.status);
  }
}

}  // namespace
}  // namespace teller
