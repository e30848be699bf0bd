#include "teller/dezimalwert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace teller {
namespace {

// A decimal number: ziffern × 10^exponent.
struct Dezimal {
  std::string ziffern;
  std::int64_t exponent;
};

// ziffern × faktor, written in decimal.
std::string mal(std::string_view ziffern, std::uint32_t faktor) {
  std::string umgekehrt;
  std::uint64_t uebertrag = 0;
  for (auto it = ziffern.rbegin(); it != ziffern.rend(); ++it) {
    uebertrag += static_cast<std::uint64_t>(*it - '0') * faktor;
    umgekehrt += static_cast<char>('0' + uebertrag % 10);
    uebertrag /= 10;
  }
  for (; uebertrag > 0; uebertrag /= 10) umgekehrt += static_cast<char>('0' + uebertrag % 10);
  while (umgekehrt.size() > 1 && umgekehrt.back() == '0') umgekehrt.pop_back();
  return std::string(umgekehrt.rbegin(), umgekehrt.rend());
}

// m × 2^b exactly: m × 2^b, or m × 5^-b × 10^b.
Dezimal zweierpotenz(std::uint32_t m, int b) {
  std::string ziffern = std::to_string(m);
  for (int k = b; k > 0; k -= 16) ziffern = mal(ziffern, std::uint32_t{1} << std::min(k, 16));
  for (int k = -b; k > 0; k -= 13) {
    std::uint32_t fuenfHoch = 1;  // 5^13 < 2^32
    for (int j = std::min(k, 13); j > 0; --j) fuenfHoch *= 5;
    ziffern = mal(ziffern, fuenfHoch);
  }
  return {ziffern, std::min(b, 0)};
}

// The same value written with 120 digits.
Dezimal aufgefuellt(const Dezimal& d) {
  const auto fehlend = static_cast<std::int64_t>(120 - d.ziffern.size());
  return {d.ziffern + std::string(static_cast<std::size_t>(fehlend), '0'), d.exponent - fehlend};
}

// A hair above d: one more digit 1.
Dezimal darueber(const Dezimal& d) { return {d.ziffern + "1", d.exponent - 1}; }

// A hair below d (d > 0): d × 10 - 1, one more digit.
Dezimal darunter(Dezimal d) {
  std::size_t i = d.ziffern.size();
  while (d.ziffern[--i] == '0') d.ziffern[i] = '9';
  --d.ziffern[i];
  return {d.ziffern + "9", d.exponent - 1};
}

std::uint32_t bitsVon(const Dezimal& d) {
  return std::bit_cast<std::uint32_t>(naechsterFloat(d.ziffern, d.exponent));
}

constexpr std::uint32_t kFltMax = 0x7f7fffff;
constexpr std::uint32_t kUnendlich = 0x7f800000;

TEST(NaechsterFloat, HardCases) {
  const Dezimal halbNull = zweierpotenz(1, -150);                  // between 0 and 2^-149
  const Dezimal halbEins = zweierpotenz(3, -150);                  // between 2^-149 and 2 * 2^-149
  const Dezimal halbNormal = zweierpotenz((1 << 24) - 1, -150);    // largest subnormal, 2^-126
  const Dezimal halbEnde = zweierpotenz((1 << 25) - 1, 103);       // FLT_MAX and 2^128
  const Dezimal halbUeberEins = zweierpotenz((1 << 24) + 1, -24);  // 1 and 1 + 2^-23
  const struct {
    const char* was;
    Dezimal zahl;
    std::uint32_t bits;
  } faelle[] = {
      {"2^-150, to even", halbNull, 0},
      {"above 2^-150", darueber(halbNull), 1},
      {"below 2^-150", darunter(halbNull), 0},
      {"3 * 2^-150, to even", halbEins, 2},
      {"above 3 * 2^-150", darueber(halbEins), 2},
      {"below 3 * 2^-150", darunter(halbEins), 1},
      {"5 * 2^-150, to even", zweierpotenz(5, -150), 2},
      {"below 2^-126, to even", halbNormal, 0x00800000},
      {"below that", darunter(halbNormal), 0x007fffff},
      {"above that", darueber(halbNormal), 0x00800000},
      {"2^-126", zweierpotenz(1, -126), 0x00800000},
      {"16777217, to even", {"16777217", 0}, 0x4b800000},
      {"16777219, to even", {"16777219", 0}, 0x4b800002},
      {"FLT_MAX", {"340282346638528859811704183484516925440", 0}, kFltMax},
      {"FLT_MAX to 2^128, to even", halbEnde, kUnendlich},
      {"the written midpoint", {"340282356779733661637539395458142568448", 0}, kUnendlich},
      {"one less", {"340282356779733661637539395458142568447", 0}, kFltMax},
      {"121 digits, above", darueber(aufgefuellt(halbEnde)), kUnendlich},
      {"121 digits, below", darunter(aufgefuellt(halbEnde)), kFltMax},
      {"1 + 2^-24, to even", halbUeberEins, 0x3f800000},
      {"121 digits, above 1 + 2^-24", darueber(aufgefuellt(halbUeberEins)), 0x3f800001},
      {"121 digits, below 1 + 2^-24", darunter(aufgefuellt(halbUeberEins)), 0x3f800000},
      {"121 nines after the point round up into the exponent",
       {std::string(121, '9'), -121},
       0x3f800000},
      {"0.1", {"1", -1}, 0x3dcccccd},
      {"0.328", {"328", -3}, 0x3ea7ef9e},
      {"1e-45", {"1", -45}, 1},
      {"7e-46", {"7", -46}, 0},
      {"7.1e-46 over the largest divisor, 10^166", {"71" + std::string(119, '0'), -166}, 1},
      {"7e-46 with 121 digits", {"7" + std::string(120, '0'), -166}, 0},
      {"1e-39, subnormal", {"1", -39}, 0x000ae398},
      {"1e38", {"1", 38}, 0x7e967699},
      {"4e38", {"4", 38}, kUnendlich},
      {"10^39 - 1", {std::string(39, '9'), 0}, kUnendlich},
      {"121 digits near 10^39", {std::string(121, '9'), -82}, kUnendlich},
      {"1e100000", {"1", 100000}, kUnendlich},
      {"1e-100000", {"1", -100000}, 0},
      {"leading zeros", {"000123", 0}, 0x42f60000},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.was << ": " << f.zahl.ziffern << "e" << f.zahl.exponent);
    EXPECT_EQ(bitsVon(f.zahl), f.bits);
  }
}

// 100,000 inputs, the same on every platform (only the engine's raw output is used):
// points halfway between two neighbouring floats, subnormal ones included, and a hair
// above and below them; and random digit strings of 1 to 121 digits, mostly near the
// float range.
std::vector<Dezimal> zufallsfaelle() {
  std::mt19937_64 zufall(20240917);
  std::vector<Dezimal> faelle;
  for (int i = 0; i < 100'000; ++i) {
    if (i % 2 == 0) {
      const int b = -150 + static_cast<int>(zufall() % 254);
      auto m = static_cast<std::uint32_t>(zufall() & 0x1ffffff) | 1;
      if (b > -150) m |= std::uint32_t{1} << 24;
      const Dezimal mitte = zweierpotenz(m, b);
      const int art = (i / 2) % 3;
      faelle.push_back(art == 0 ? mitte : art == 1 ? darueber(mitte) : darunter(mitte));
    } else {
      const auto laenge = 1 + static_cast<std::int64_t>(zufall() % (i % 4 == 1 ? 12 : 121));
      std::string ziffern(static_cast<std::size_t>(laenge), '0');
      for (char& c : ziffern) c = static_cast<char>('0' + zufall() % 10);
      ziffern[0] = static_cast<char>('1' + zufall() % 9);
      const std::int64_t exponent = i % 16 == 1
                                        ? static_cast<std::int64_t>(zufall() % 200'001) - 100'000
                                        : -48 - laenge + static_cast<std::int64_t>(zufall() % 89);
      faelle.push_back({ziffern, exponent});
    }
  }
  return faelle;
}

TEST(NaechsterFloat, SameResultsOnEveryPlatform) {
  // FNV-1a over the bits of every result, taken where strtof agrees (below).
  constexpr std::uint64_t kFingerabdruck = 8378612069013011767u;
  std::uint64_t h = 14695981039346656037u;
  for (const Dezimal& d : zufallsfaelle()) h = (h ^ bitsVon(d)) * 1099511628211u;
  EXPECT_EQ(h, kFingerabdruck);
}

#ifdef __GLIBC__
// glibc's strtof rounds correctly.
TEST(NaechsterFloat, AgreesWithGlibcStrtof) {
  int fehler = 0;
  for (const Dezimal& d : zufallsfaelle()) {
    const std::string text = d.ziffern + "e" + std::to_string(d.exponent);
    const auto erwartet = std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr));
    if (bitsVon(d) != erwartet && ++fehler <= 10) {
      ADD_FAILURE() << text << ": " << std::hex << bitsVon(d) << " instead of " << erwartet;
    }
  }
  EXPECT_EQ(fehler, 0);
}
#endif

}  // namespace
}  // namespace teller
