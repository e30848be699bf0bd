#include "account/konto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "tests/fingerabdruck.h"

namespace teller {
namespace {

TEST(Konto, NewAccountHoldsZero) {
  const Konto konto(123456, "ostrun");
  EXPECT_EQ(konto.getStand(), 0.0f);
  EXPECT_FALSE(std::signbit(konto.getStand()));
}

TEST(Konto, BooksEveryAmountUnchecked) {
  struct Fall {
    float start;
    bool einzahlen;
    float betrag;
    float erwartet;
  };
  const Fall faelle[] = {
      {0.0f, false, 50.0f, -50.0f},     // paying out beyond the balance goes negative
      {100.0f, true, -30.0f, 70.0f},    // a negative pay-in lowers the balance
      {100.0f, false, -30.0f, 130.0f},  // a negative pay-out raises it
      {100.0f, true, 0.0f, 100.0f},
      {0.1f, true, 0.2f, 0.3f},                // 0.300000011920928955078125, rounded to float
      {16777216.0f, true, 1.0f, 16777216.0f},  // 2^24 + 1 rounds back to even
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.start << (f.einzahlen ? " + " : " - ") << f.betrag);
    Konto konto(0, "");
    konto.einzahlen(f.start);
    if (f.einzahlen) {
      konto.einzahlen(f.betrag);
    } else {
      konto.auszahlen(f.betrag);
    }
    EXPECT_EQ(konto.getStand(), f.erwartet);
  }
}

TEST(Konto, AssigningABlankAccountClearsTheBalance) {
  Konto konto(654321, "tilmo");
  konto.einzahlen(250.0f);
  konto = Konto(0, "");
  EXPECT_EQ(konto.getStand(), 0.0f);
  konto.einzahlen(20.0f);
  EXPECT_EQ(konto.getStand(), 20.0f);
}

TEST(Verzinsen, DescribedExamples) {
  struct Fall {
    float stand;
    float zinsfuss;
    float erwartet;
  };
  const Fall faelle[] = {
      {100.0f, 3.0f, 103.0f},
      {10.0f, 10.0f, 11.0f},
      {89771.1015625f, 0.328f, 90065.5546875f},  // double or single rounding: 90065.546875
      {250.0f, 100.0f, 500.0f},
      {250.0f, 0.0f, 250.0f},
      {250.0f, -100.0f, 0.0f},
      {0.0f, 3.0f, 0.0f},
      {-100.0f, 3.0f, -103.0f},
      // The double sum lies halfway between two floats and its rounding error e decides:
      // more than half a 64-bit ulp away from the midpoint (towards e), ...
      {4343487.0f, 0.00048923824f, 4343508.5f},
      {5141651.0f, -0.00012155629f, 5141644.5f},
      // ... and exactly half a 64-bit ulp, which rounds back to the midpoint, then to even.
      {7182317.0f, 4.525002e-05f, 7182320.0f},
      {7182317.0f, -4.525002e-05f, 7182314.0f},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.stand << " at " << f.zinsfuss);
    Konto konto(0, "");
    konto.einzahlen(f.stand);
    konto.verzinsen(f.zinsfuss);
    EXPECT_EQ(konto.getStand(), f.erwartet);
  }
}

TEST(Verzinsen, CompoundsOnTheCurrentBalance) {
  Konto konto(0, "");
  konto.einzahlen(10.0f);
  konto.verzinsen(10.0f);
  EXPECT_EQ(konto.getStand(), 11.0f);
  konto.verzinsen(10.0f);
  EXPECT_EQ(konto.getStand(), 12.1f);
  konto.verzinsen(10.0f);
  EXPECT_EQ(konto.getStand(), 13.31f);
}

// The reference: x87 extended precision, where long double has a 64-bit significand.
float verzinstErweitert(float stand, float zinsfuss) {
  const float faktor = zinsfuss / 100.0f;
  const long double s = stand;
  return static_cast<float>(s + s * static_cast<long double>(faktor));
}

// Compares the bit patterns, so that 0 and -0 differ; any two NaNs count as equal.
bool gleicheBits(float a, float b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

float ausBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

struct Zinsfall {
  float stand;
  float zinsfuss;
};

// A million deterministic inputs, the same on every platform (only the engine's raw
// output is used, no distribution): any two floats, everyday balances and rates, and
// rates that put stand * (1 + factor) within a few 2^-60 of the point halfway between
// two floats, where rounding twice and rounding once differ; then special values.
std::vector<Zinsfall> zinsfaelle() {
  const float besondere[] = {0.0f,
                             -0.0f,
                             1e-45f,
                             -1e-45f,
                             1.17549435e-38f,
                             std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(),
                             100.0f,
                             3.0f,
                             0.328f};
  std::vector<Zinsfall> faelle;
  for (float s : besondere) {
    for (float r : besondere) faelle.push_back({s, r});
  }
  std::mt19937_64 zufall(20261222);
  auto bits = [&zufall] { return static_cast<std::uint32_t>(zufall() >> 32); };
  for (int i = 0; i < 1'000'000; ++i) {
    switch (i % 4) {
      case 0:
        faelle.push_back({ausBits(bits()), ausBits(bits())});
        break;
      case 1: {
        const float stand = std::ldexp(static_cast<float>(bits() >> 8), -(i % 24));
        const float zinsfuss = static_cast<float>(static_cast<int>(bits() % 4001) - 2000) / 100.0f;
        faelle.push_back({stand, zinsfuss});
        break;
      }
      default: {
        float stand = ausBits(bits() & 0x7fffffff);
        if (!std::isfinite(stand) || stand == 0.0f) break;
        const double halbesUlp = std::ldexp(1.0, std::max(std::ilogb(stand), -126) - 24);
        const double ziel = static_cast<double>(stand) + halbesUlp * (1 + 2 * (i % 7));
        float zinsfuss = static_cast<float>((ziel / static_cast<double>(stand) - 1.0) * 100.0);
        for (auto schritt = bits() % 5; schritt > 0; --schritt) {
          zinsfuss = std::nextafter(zinsfuss, (i & 8) ? 1e30f : -1e30f);
        }
        faelle.push_back({(i & 16) ? -stand : stand, zinsfuss});
      }
    }
  }
  return faelle;
}

// The fingerprints of every result's bits, NaNs folded into one, in blocks of 50,000.
test::Fingerabdruck fingerabdruck(const std::vector<Zinsfall>& faelle,
                                  float (*zins)(float, float)) {
  test::Fingerabdruck f(50'000);
  for (const Zinsfall& fall : faelle) {
    const float wert = zins(fall.stand, fall.zinsfuss);
    f.nimm(std::isnan(wert) ? 0x7fc00000u : std::bit_cast<std::uint32_t>(wert));
  }
  return f;
}

TEST(Verzinsen, MatchesExtendedPrecisionOnAMillionInputs) {
  if (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "long double has no 64-bit significand here";
  }
  int fehler = 0;
  int doppeltGerundetFalsch = 0;  // cases where rounding the double sum to float is wrong
  for (const Zinsfall& f : zinsfaelle()) {
    const float erwartet = verzinstErweitert(f.stand, f.zinsfuss);
    const float ist = verzinst(f.stand, f.zinsfuss);
    if (!gleicheBits(ist, erwartet) && ++fehler <= 10) {
      ADD_FAILURE() << std::hexfloat << f.stand << " at " << f.zinsfuss << ": " << ist
                    << " instead of " << erwartet;
    }
    const double p = static_cast<double>(f.stand) * static_cast<double>(f.zinsfuss / 100.0f);
    if (!gleicheBits(static_cast<float>(f.stand + p), erwartet)) ++doppeltGerundetFalsch;
  }
  // The inputs must reach the cases that a plain double sum gets wrong.
  EXPECT_GT(doppeltGerundetFalsch, 100);
}

// Where long double is plain double or a 128-bit quad there is no reference to compare
// with, so the results are pinned by their fingerprints, taken from the x87 reference.
TEST(Verzinsen, SameResultsOnEveryPlatform) {
  constexpr std::uint64_t kErweitert = 2305244059460406189u;
  constexpr std::uint64_t kBloecke[] = {
      16531413184143525197u, 257890109263961087u,   12379436953365514323u, 8577586234502618383u,
      17150627675223482519u, 9787619354936976580u,  11579603842397652645u, 1442587950815207312u,
      4482873516076684064u,  16153911245330911364u, 16494663469912938212u, 7239025157932713759u,
      3347606521182083618u,  13825376142890095566u, 16687405826311558973u, 3285403550036232746u,
      3595033384978088251u,  1972402730519866982u,  12620962994776206977u, 128835944264111706u};
  const std::vector<Zinsfall> faelle = zinsfaelle();
  if (std::numeric_limits<long double>::digits == 64) {
    const test::Fingerabdruck referenz = fingerabdruck(faelle, verzinstErweitert);
    EXPECT_EQ(referenz.gesamt(), kErweitert);
    EXPECT_EQ(referenz.ersterAndererFall(kBloecke), std::nullopt);
  }
  const test::Fingerabdruck f = fingerabdruck(faelle, verzinst);
  EXPECT_EQ(f.gesamt(), kErweitert);
  if (const auto fall = f.ersterAndererFall(kBloecke)) {
    ADD_FAILURE() << "the first block that differs: cases " << *fall << " to " << *fall + 49'999
                  << ", the first of them " << std::hexfloat << faelle[*fall].stand << " at "
                  << faelle[*fall].zinsfuss;
  }
}

}  // namespace
}  // namespace teller
