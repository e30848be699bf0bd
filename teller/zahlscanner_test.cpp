#include "teller/zahlscanner.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "teller/leser.h"
#include "tests/speicherkonsole.h"

namespace teller {
namespace {

struct Gescannt {
  Zahl zahl;
  std::string rest;  // what stays in the input
};

// Scans `text` handed over in blocks of at most `block` bytes, from a fresh reader.
Gescannt scanne(const std::string& text, std::size_t block) {
  test::Textleser textleser(text, block);
  Leser& leser = textleser.leser();
  const Zahl zahl = scanneZahl(leser);
  std::string rest;
  for (int c = leser.sieh(); c != Leser::kKeinByte; c = leser.naechstes()) {
    rest += static_cast<char>(c);
  }
  if (block == 1) {
    EXPECT_GT(textleser.lesungen(), static_cast<int>(text.size())) << "not one byte at a time";
  }
  return {zahl, rest};
}

// The ways a text reaches the scanner: all of it at hand, with a blank after it or
// ending with the input, or one byte at a time, so that a number ends at the end of a
// block after each of its bytes. A blank after a number never changes what is taken.
const struct Weg {
  const char* name;
  std::size_t block;
  const char* anhang;
} kWege[] = {
    {"all at hand, blank after", std::string::npos, " "},
    {"all at hand", std::string::npos, ""},
    {"one byte at a time", 1, ""},
};

bool gleicheBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST(ScanneZahl, TakesTheLongestPrefixThatFitsTheGrammar) {
  constexpr float kMax = std::numeric_limits<float>::max();
  const struct {
    const char* text;
    Zahlart art;
    float wert;
    const char* rest;
  } faelle[] = {
      {"100", Zahlart::zahl, 100.0f, ""},
      {"+7 x", Zahlart::zahl, 7.0f, " x"},
      {"-30", Zahlart::zahl, -30.0f, ""},
      {"-0", Zahlart::zahl, -0.0f, ""},
      {"0.328", Zahlart::zahl, 0.328f, ""},
      {".5", Zahlart::zahl, 0.5f, ""},
      {"5.", Zahlart::zahl, 5.0f, ""},
      {"-.5e-3", Zahlart::zahl, -0.0005f, ""},
      {"1E3", Zahlart::zahl, 1000.0f, ""},
      {"2e+2", Zahlart::zahl, 200.0f, ""},
      {"007.50", Zahlart::zahl, 7.5f, ""},
      {"10,5", Zahlart::zahl, 10.0f, ",5"},
      {"12abc", Zahlart::zahl, 12.0f, "abc"},
      {"1.2.3", Zahlart::zahl, 1.2f, ".3"},
      {"3e5.5", Zahlart::zahl, 3e5f, ".5"},
      {"1e2e3", Zahlart::zahl, 100.0f, "e3"},
      {"12e", Zahlart::keineZahl, 0.0f, ""},
      {"12e+", Zahlart::keineZahl, 0.0f, ""},
      {"12e+x", Zahlart::keineZahl, 0.0f, "x"},
      {"12e 5", Zahlart::keineZahl, 0.0f, " 5"},
      {"12e+-5", Zahlart::keineZahl, 0.0f, "-5"},
      {"", Zahlart::keineZahl, 0.0f, ""},
      {"abc", Zahlart::keineZahl, 0.0f, "abc"},
      {"+", Zahlart::keineZahl, 0.0f, ""},
      {".", Zahlart::keineZahl, 0.0f, ""},
      {"-.", Zahlart::keineZahl, 0.0f, ""},
      {"+-1", Zahlart::keineZahl, 0.0f, "-1"},
      {".e5", Zahlart::keineZahl, 0.0f, "e5"},
      {"inf", Zahlart::keineZahl, 0.0f, "inf"},
      {"nan", Zahlart::keineZahl, 0.0f, "nan"},
      {"0x1p3", Zahlart::zahl, 0.0f, "x1p3"},
      {" 5", Zahlart::keineZahl, 0.0f, " 5"},
      // The float range ends halfway between the largest float and 2^128.
      {"340282356779733661637539395458142568447", Zahlart::zahl, kMax, ""},
      {"340282356779733661637539395458142568448", Zahlart::zuGross, 0.0f, ""},
      {"3.4028235e38", Zahlart::zahl, kMax, ""},
      {"1e39", Zahlart::zuGross, 0.0f, ""},
      {"-4e38", Zahlart::zuGross, 0.0f, ""},
      // Exponents of any length saturate, none wraps round: 19 digits overflow a signed
      // 64-bit integer.
      {"1e999999", Zahlart::zuGross, 0.0f, ""},
      {"1e0000038", Zahlart::zahl, 1e38f, ""},
      {"1e9999999999999999999", Zahlart::zuGross, 0.0f, ""},
      {"-1e9999999999999999999", Zahlart::zuGross, 0.0f, ""},
      {"1e99999999999999999999", Zahlart::zuGross, 0.0f, ""},
      // Too small: the nearest float, a subnormal or zero with its sign.
      {"1e-45", Zahlart::zahl, 1e-45f, ""},
      {"7.0065e-46", Zahlart::zahl, 1e-45f, ""},  // just above half the smallest subnormal
      {"7.0e-46", Zahlart::zahl, 0.0f, ""},
      {"-1e-50", Zahlart::zahl, -0.0f, ""},
      {"1e-9999999999999999999", Zahlart::zahl, 0.0f, ""},
      {"1e-99999999999999999999", Zahlart::zahl, 0.0f, ""},
      {"1e-0000000000000000000000045", Zahlart::zahl, 1e-45f, ""},
      {"0e999999", Zahlart::zahl, 0.0f, ""},
      // Ties: 16777217 lies halfway between 2^24 and 2^24 + 2.
      {"16777217", Zahlart::zahl, 16777216.0f, ""},
      {"16777217.000000000000000000000000001", Zahlart::zahl, 16777218.0f, ""},
      {"16777219", Zahlart::zahl, 16777220.0f, ""},
  };
  for (const auto& f : faelle) {
    for (const Weg& weg : kWege) {
      SCOPED_TRACE(std::string(f.text) + ", " + weg.name);
      const Gescannt g = scanne(f.text + std::string(weg.anhang), weg.block);
      EXPECT_EQ(g.zahl.art, f.art);
      EXPECT_TRUE(gleicheBits(g.zahl.wert, f.wert)) << g.zahl.wert;
      EXPECT_EQ(g.rest, f.rest + std::string(weg.anhang));
    }
  }
}

// Long numbers are rounded like the whole text, although only their first digits are
// kept: a 3000-digit number a hair above the point halfway between 1 and the next
// float rounds up, one a hair below rounds down, and leading zeros only count.
TEST(ScanneZahl, LongNumbersRoundLikeTheirWholeText) {
  const std::string mitte = "1.000000059604644775390625";  // 1 + 2^-24
  const std::string nullen(3000, '0');
  const float darueber = std::nextafter(1.0f, 2.0f);
  const struct {
    std::string text;
    float wert;
  } faelle[] = {
      {mitte, 1.0f},
      {mitte + nullen, 1.0f},
      {mitte + nullen + "1", darueber},
      {"1.000000059604644775390624" + std::string(3000, '9'), 1.0f},
      {"0." + nullen + "1e3000", 0.1f},
      {"1" + nullen + "e-3000", 1.0f},
      {nullen + "42", 42.0f},
      {"1" + nullen + "e-2962", 1e38f},
      // 2^-150, halfway between 0 and the smallest float, then 15 zeros, which fill the
      // digits kept, and a 1 just above it that must not be forgotten for the 0 after it.
      {"7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743"
       "319094181060791015625" +
           std::string(15, '0') + "10e-46",
       std::numeric_limits<float>::denorm_min()},
  };
  for (const auto& f : faelle) {
    for (const Weg& weg : kWege) {
      SCOPED_TRACE(f.text.substr(0, 40) + ", " + weg.name);
      const Gescannt g = scanne(f.text + weg.anhang, weg.block);
      EXPECT_EQ(g.zahl.art, Zahlart::zahl);
      EXPECT_EQ(g.zahl.wert, f.wert);
      EXPECT_EQ(g.rest, weg.anhang);
    }
  }
}

// glibc's strtof rounds correctly; the scanner must agree with it on the text it took:
// up to 22 digits, with and without an exponent, so that some have more digits than
// one 64-bit integer holds.
TEST(ScanneZahl, AgreesWithStrtofOnRandomNumbers) {
  std::mt19937 zufall(11);
  const char ziffern[] = "0123456789";
  for (int i = 0; i < 100000; ++i) {
    std::string text = (zufall() % 2) ? "-" : "";
    const int vorne = static_cast<int>(zufall() % 12);
    const int hinten = static_cast<int>(zufall() % 12);
    for (int k = 0; k < vorne; ++k) text += ziffern[zufall() % 10];
    text += '.';
    for (int k = 0; k < hinten + (vorne == 0 ? 1 : 0); ++k) text += ziffern[zufall() % 10];
    if (zufall() % 2) text += 'e' + std::to_string(static_cast<int>(zufall() % 100) - 50);
    SCOPED_TRACE(text);
    const float erwartet = std::strtof(text.c_str(), nullptr);
    const Gescannt g = scanne(text + " ", std::string::npos);
    if (std::isinf(erwartet)) {
      EXPECT_EQ(g.zahl.art, Zahlart::zuGross);
    } else {
      ASSERT_EQ(g.zahl.art, Zahlart::zahl);
      ASSERT_TRUE(gleicheBits(g.zahl.wert, erwartet)) << g.zahl.wert << " vs " << erwartet;
    }
  }
}

}  // namespace
}  // namespace teller
