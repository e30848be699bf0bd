#include "teller/zahlformat.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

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

// The kept texts give what formatZahl gives: for +0 and -0 at first (the texts start
// out holding +0's), then for values drawn from a small pool, so that each comes back
// often, found where it was kept or pushed out by another that took its place.
TEST(Zahltexte, WriteWhatFormatZahlWrites) {
  std::mt19937 zufall(3);
  std::array<float, 100> vorrat;
  for (float& wert : vorrat) {
    wert = static_cast<float>(static_cast<int>(zufall() % 2000000) - 1000000) / 100;
  }
  Zahltexte texte;
  for (int i = 0; i < 100003; ++i) {
    const float wert = i < 3 ? (i == 1 ? -0.0f : 0.0f) : vorrat[zufall() % vorrat.size()];
    char text[kZahlMaxLaenge];
    const std::string kept(text, texte.formatZahl(text, wert));
    ASSERT_EQ(kept, formatiert(wert)) << std::hexfloat << wert;
  }
}

}  // namespace
}  // namespace teller
