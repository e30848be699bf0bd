#include "teller/zahlformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace teller {
namespace {

std::string formatiert(float wert) {
  char text[kZahlMaxLaenge];
  return std::string(text, formatZahl(text, wert));
}

TEST(FormatZahl, SixSignificantDigitsOfTheExactValue) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const struct {
    float wert;
    const char* text;
  } faelle[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {12.5f, "12.5"},
      {0.1f, "0.1"},
      {-50.0f, "-50"},
      {103.0f, "103"},
      {999999.0f, "999999"},
      {1e6f, "1e+06"},
      {1234567.0f, "1.23457e+06"},
      {1e-5f, "1e-05"},
      {0.0001f, "0.0001"},
      {999999.5f, "1e+06"},   // exact tie, the 9 rounds up to even
      {123456.5f, "123456"},  // exact tie, 6 stays even
      {123457.5f, "123458"},
      {9.999951f, "9.99995"},
      {9.999995f, "10"},
      {0.000099999995f, "0.0001"},
      {0.00009999994f, "9.99999e-05"},
      {99999.95f, "100000"},  // the float is 99999.953125, above the tie
      {100000.0f, "100000"},
      {1e17f, "1e+17"},
      {1e-17f, "1e-17"},
      {1e30f, "1e+30"},
      {90065.5546875f, "90065.6"},
      {90065.546875f, "90065.5"},
      {12.1f, "12.1"},
      {1.17549435e-38f, "1.17549e-38"},
      {1e-45f, "1.4013e-45"},
      {-std::numeric_limits<float>::max(), "-3.40282e+38"},
      {inf, "inf"},
      {-inf, "-inf"},
      {std::numeric_limits<float>::quiet_NaN(), "nan"},
      {-std::numeric_limits<float>::quiet_NaN(), "nan"},
      {inf - inf, "nan"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(formatiert(f.wert), f.text);
  }
}

// Against the C library's %g, which is what a stream's default formatting produces.
// Half of the cases are any float, half lie between 1e-6 and 1e8, where balances are.
TEST(FormatZahl, AgreesWithPrintfOnRandomFloats) {
  std::mt19937 zufall(7);
  for (int i = 0; i < 1000000; ++i) {
    auto bits = static_cast<std::uint32_t>(zufall());
    if (i % 2 == 1) bits = 0x35800000u + bits % (0x4cbebc20u - 0x35800000u) + (bits & 0x80000000u);
    float wert;
    std::memcpy(&wert, &bits, sizeof wert);
    if (std::isnan(wert)) continue;
    char erwartet[32];
    const int laenge = std::snprintf(erwartet, sizeof erwartet, "%g", static_cast<double>(wert));
    ASSERT_TRUE(laenge > 0 && laenge < static_cast<int>(sizeof erwartet)) << std::hexfloat << wert;
    ASSERT_EQ(formatiert(wert), erwartet) << std::hexfloat << wert;
  }
}

// One account's text through the balances it takes, each written as formatZahl writes
// it: the text kept at first is +0's, so -0 must not be taken for it, nor a NaN for
// another NaN; a balance is copied while its bits stay the same and formatted when they
// change, to an earlier value too.
TEST(Zahltext, WritesEachBalanceAsItChanges) {
  const auto bits = [](std::uint32_t b) {
    float wert;
    std::memcpy(&wert, &b, sizeof wert);
    return wert;
  };
  struct Stand {
    float wert;
    const char* text;
  };
  const struct {
    const char* fall;
    std::vector<Stand> staende;
  } faelle[] = {
      {"+0 at start", {{0.0f, "0"}, {0.0f, "0"}}},
      {"-0 at start", {{-0.0f, "-0"}, {-0.0f, "-0"}, {0.0f, "0"}}},
      {"back to an earlier balance",
       {{12.5f, "12.5"}, {12.5f, "12.5"}, {7.0f, "7"}, {12.5f, "12.5"}, {12.5f, "12.5"}}},
      {"closed back to 0", {{50.0f, "50"}, {0.0f, "0"}, {0.0f, "0"}}},
      {"nan, whatever its sign and payload",
       {{bits(0x7fc00000u), "nan"},
        {bits(0xffc00000u), "nan"},
        {bits(0x7fc00001u), "nan"},
        {bits(0xff800001u), "nan"},
        {1.0f, "1"}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    Zahltext zahltext;
    for (const Stand& stand : f.staende) {
      char text[kZahlMaxLaenge];
      EXPECT_EQ(std::string(text, zahltext.formatZahl(text, stand.wert)), stand.text)
          << std::hexfloat << stand.wert;
    }
  }
}

// The same over many changes, from a pool of four balances, so that about a quarter of
// the steps keep the balance and the rest change it.
TEST(Zahltext, WritesWhatFormatZahlWritesOnRandomBalances) {
  std::mt19937 zufall(3);
  const float vorrat[] = {-1234.56f, 0.07f, 100.0f, 99999.95f};
  Zahltext zahltext;
  for (int i = 0; i < 100000; ++i) {
    const float stand = vorrat[zufall() % 4];
    char text[kZahlMaxLaenge];
    const std::string kept(text, zahltext.formatZahl(text, stand));
    ASSERT_EQ(kept, formatiert(stand)) << std::hexfloat << stand;
  }
}

}  // namespace
}  // namespace teller
