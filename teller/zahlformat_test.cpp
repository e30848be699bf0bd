#include "teller/zahlformat.h"

#include <gtest/gtest.h>

#include <cmath>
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
TEST(FormatZahl, AgreesWithPrintfOnRandomFloats) {
  std::mt19937 zufall(7);
  for (int i = 0; i < 200000; ++i) {
    const auto bits = static_cast<std::uint32_t>(zufall());
    float wert;
    std::memcpy(&wert, &bits, sizeof wert);
    if (std::isnan(wert)) continue;
    char erwartet[32];
    std::snprintf(erwartet, sizeof erwartet, "%g", static_cast<double>(wert));
    ASSERT_EQ(formatiert(wert), erwartet) << std::hexfloat << wert;
  }
}

}  // namespace
}  // namespace teller
