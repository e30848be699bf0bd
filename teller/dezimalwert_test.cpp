#include "teller/dezimalwert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>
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

// The bits of the nearest float by the exact route.
std::uint32_t bitsVon(const Dezimal& d) {
  return std::bit_cast<std::uint32_t>(naechsterFloat(d.ziffern, d.exponent));
}

// The same through the 64-bit word, which takes the fast route where it can; nothing
// if the digits, leading zeros aside, do not fit one.
std::optional<std::uint32_t> bitsUeberWort(const Dezimal& d) {
  const std::size_t anfang = std::min(d.ziffern.find_first_not_of('0'), d.ziffern.size());
  if (d.ziffern.size() - anfang > 19) return std::nullopt;
  const std::uint64_t w = anfang == d.ziffern.size() ? 0 : std::stoull(d.ziffern.substr(anfang));
  return std::bit_cast<std::uint32_t>(naechsterFloat(w, d.exponent));
}

// Negative, zero or positive as a < b, a == b or a > b, for a, b >= 0.
int vergleiche(const Dezimal& a, const Dezimal& b) {
  const auto ohneNullen = [](const Dezimal& d) {
    const std::size_t anfang = std::min(d.ziffern.find_first_not_of('0'), d.ziffern.size());
    const std::size_t ende = d.ziffern.find_last_not_of('0') + 1;
    if (anfang == d.ziffern.size()) return Dezimal{"", 0};
    return Dezimal{d.ziffern.substr(anfang, ende - anfang),
                   d.exponent + static_cast<std::int64_t>(d.ziffern.size() - ende)};
  };
  const Dezimal x = ohneNullen(a);
  const Dezimal y = ohneNullen(b);
  if (x.ziffern.empty() || y.ziffern.empty()) {
    return static_cast<int>(!x.ziffern.empty()) - static_cast<int>(!y.ziffern.empty());
  }
  // The place of the leading digit, then the digits from there on.
  const auto oben = [](const Dezimal& d) {
    return static_cast<std::int64_t>(d.ziffern.size()) + d.exponent;
  };
  if (oben(x) != oben(y)) return oben(x) < oben(y) ? -1 : 1;
  return x.ziffern.compare(y.ziffern);
}

// True if `bits` is the float nearest to d, ties to even: d lies between the midpoints
// to its neighbours (computed exactly), and on one of them only if `bits` is even.
// Infinity is right from the midpoint between the largest float and 2^128 on.
bool richtigGerundet(const Dezimal& d, std::uint32_t bits) {
  if (bits > 0x7f800000u) return false;
  const auto mitteUnter = [](std::uint32_t b) {  // the midpoint between b - 1 and b
    const int e = b >= 0x00800000u ? static_cast<int>(b >> 23) - 1 : 0;
    const std::uint32_t m = b >= 0x00800000u ? (b & 0x7fffffu) | 0x800000u : b;
    return zweierpotenz(2 * m - 1, e - 150);
  };
  const bool gerade = (bits & 1) == 0;
  if (bits > 0) {
    const int c = vergleiche(d, mitteUnter(bits));
    if (c < 0 || (c == 0 && !gerade)) return false;
  }
  if (bits < 0x7f800000u) {
    const int c = vergleiche(d, mitteUnter(bits + 1));
    if (c > 0 || (c == 0 && !gerade)) return false;
  }
  return true;
}

constexpr std::uint32_t kFltMax = 0x7f7fffff;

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
      // Just beyond the fast route's limits, where one double operation rounds first and
      // a number a hair from a midpoint ends up on it or beyond it: through the word, the
      // exact route must take them.
      {"q = 1 whose product rounds onto a midpoint", {"1801439958322381", 1}, 0x5a800001},
      {"q = 23, beyond the powers of ten a double holds", {"1693645040789142", 23}, 0x7efed4d6},
      {"q = -23", {"5465102326240867", -23}, 0x336ab96f},
      {"2^53 + 2^29 + 1, beyond the integers a double holds", {"9007199791611905", 0}, 0x5a000001},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.was << ": " << f.zahl.ziffern << "e" << f.zahl.exponent);
    EXPECT_EQ(bitsVon(f.zahl), f.bits);
    // The rows of at most 19 digits also go through the word: those with a moderate
    // exponent (16777217, 0.1, 0.328, leading zeros) take the fast route there, the
    // last four must not.
    if (const auto ueberWort = bitsUeberWort(f.zahl)) {
      EXPECT_EQ(*ueberWort, f.bits) << "through the word";
    }
  }
}

// The fast route answers by itself unless its double lies halfway between two floats
// and the operation may have rounded: then it hands the number on, and the exact
// route decides.
TEST(SchnellerFloat, HandsOnADoubleHalfwayBetweenTwoFloats) {
  const struct {
    const char* was;
    std::uint64_t w;
    int q;
    std::optional<std::uint32_t> schnell;  // nothing if handed on
    std::uint32_t bits;                    // the nearest float
  } faelle[] = {
      // The division rounds to 8 + 2^-21, halfway between 8 and 8 + 2^-20, from just
      // above it; rounding that double to even would give 8.
      {"8.000000476837159", 8000000476837159, -15, std::nullopt, 0x41000001},
      // It rounds to 8 + 3 * 2^-21 from just below; to even would give 8 + 2^-19.
      {"8.000001430511474", 8000001430511474, -15, std::nullopt, 0x41000001},
      // Exactly halfway (8388608.5), from an exact division: still handed on.
      {"8388608.5", 83886085, -1, std::nullopt, 0x4b000000},
      // Exactly halfway without any operation: rounding the double is right.
      {"16777217", 16777217, 0, 0x4b800000, 0x4b800000},
      {"4835.49", 483549, -2, 0x45971bec, 0x45971bec},
      {"1e22", 1, 22, 0x64078678, 0x64078678},
      {"1e-22", 1, -22, 0x1af1c901, 0x1af1c901},
      {"9007199254740991e-22", 9007199254740991, -22, 0x3571c901, 0x3571c901},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    const std::optional<float> schnell = schnellerFloat(f.w, f.q);
    ASSERT_EQ(schnell.has_value(), f.schnell.has_value());
    if (schnell) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(*schnell), *f.schnell);
    }
    EXPECT_EQ(std::bit_cast<std::uint32_t>(naechsterFloat(f.w, f.q)), f.bits);
    EXPECT_EQ(bitsVon({std::to_string(f.w), f.q}), f.bits);
  }
}

// Short numbers a hair above and below the points halfway between two floats, the
// midpoint's first 15 or 16 digits rounded down and up: the double often lands on the
// midpoint itself. Through the word they must round as the exact route does.
TEST(SchnellerFloat, ShortNumbersNearHalfwayRoundLikeTheExactRoute) {
  std::mt19937_64 zufall(20261224);
  int weitergegeben = 0;
  int fehler = 0;
  for (int i = 0; i < 100'000; ++i) {
    const auto m = static_cast<std::uint32_t>(zufall() & 0xffffff) | 0x1000001;
    const int b = -46 + static_cast<int>(zufall() % 76);
    const Dezimal mitte = zweierpotenz(m, b);
    std::size_t stellen = std::min<std::size_t>(mitte.ziffern.size(), 16);
    if (std::stoull(mitte.ziffern.substr(0, stellen)) >= (std::uint64_t{1} << 53) - 1) --stellen;
    const std::uint64_t unten = std::stoull(mitte.ziffern.substr(0, stellen));
    const std::int64_t q =
        mitte.exponent + static_cast<std::int64_t>(mitte.ziffern.size() - stellen);
    for (const std::uint64_t w : {unten, unten + 1}) {
      if (q >= -22 && q <= 22 && !schnellerFloat(w, static_cast<int>(q))) ++weitergegeben;
      const auto ueberWort = std::bit_cast<std::uint32_t>(naechsterFloat(w, q));
      const std::uint32_t genau = bitsVon({std::to_string(w), q});
      if (ueberWort != genau && ++fehler <= 10) {
        ADD_FAILURE() << w << "e" << q << ": " << std::hex << ueberWort << " instead of " << genau;
      }
    }
  }
  EXPECT_EQ(fehler, 0);
  // The cases must reach the hand-over.
  EXPECT_GT(weitergegeben, 100);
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
  const std::vector<Dezimal> faelle = zufallsfaelle();
  std::uint64_t h = 14695981039346656037u;
  int ueberWortAnders = 0;
  for (const Dezimal& d : faelle) {
    const std::uint32_t bits = bitsVon(d);
    h = (h ^ bits) * 1099511628211u;
    // The short ones (a quarter) also go through the word, many by the fast route.
    const auto ueberWort = bitsUeberWort(d);
    if (ueberWort && *ueberWort != bits && ++ueberWortAnders <= 10) {
      ADD_FAILURE() << d.ziffern << "e" << d.exponent << ": " << std::hex << *ueberWort
                    << " through the word, " << bits << " exactly";
    }
  }
  EXPECT_EQ(ueberWortAnders, 0);
  if (h == kFingerabdruck) return;
  ADD_FAILURE() << "fingerprint " << h << " instead of " << kFingerabdruck;
  // Name the first case whose result is not the nearest float.
  for (const Dezimal& d : faelle) {
    if (!richtigGerundet(d, bitsVon(d))) {
      ADD_FAILURE() << "first wrong: " << d.ziffern << "e" << d.exponent << " gives " << std::hex
                    << bitsVon(d);
      break;
    }
  }
}

// The check that names a failing case must itself tell right from wrong.
TEST(NaechsterFloat, RoundingCheckTellsRightFromWrong) {
  const Dezimal halbEins = zweierpotenz(3, -150);
  EXPECT_TRUE(richtigGerundet(halbEins, 2));
  EXPECT_FALSE(richtigGerundet(halbEins, 1));
  EXPECT_TRUE(richtigGerundet(darunter(halbEins), 1));
  EXPECT_FALSE(richtigGerundet(darunter(halbEins), 2));
  EXPECT_TRUE(richtigGerundet({"1", -1}, 0x3dcccccd));
  EXPECT_FALSE(richtigGerundet({"1", -1}, 0x3dccccce));
  EXPECT_TRUE(richtigGerundet({"4", 38}, kUnendlich));
  EXPECT_FALSE(richtigGerundet({"3", 38}, kUnendlich));
  EXPECT_TRUE(richtigGerundet({"0", 0}, 0));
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
