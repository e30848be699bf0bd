#include "account/konto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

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
      {0.1f, true, 0.2f, 0.1f + 0.2f},         // rounded to float after each booking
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
  EXPECT_GT(konto.getStand(), 12.1f - 1e-5f);
  EXPECT_EQ(konto.getStand(), verzinst(11.0f, 10.0f));
  const float zweites = konto.getStand();
  konto.verzinsen(10.0f);
  EXPECT_EQ(konto.getStand(), verzinst(zweites, 10.0f));
  EXPECT_NEAR(konto.getStand(), 13.31f, 1e-5f);
}

// The reference: x87 extended precision, where long double has a 64-bit significand.
float verzinstErweitert(float stand, float zinsfuss) {
  const float faktor = zinsfuss / 100.0f;
  const long double s = stand;
  return static_cast<float>(s + s * static_cast<long double>(faktor));
}

bool gleicheBits(float a, float b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::memcmp(&a, &b, sizeof a) == 0;
}

float ausBits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(Verzinsen, MatchesExtendedPrecisionOnAMillionInputs) {
  if (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "long double has no 64-bit significand here";
  }
  std::mt19937_64 zufall(20261222);
  std::uniform_int_distribution<std::uint32_t> bits;
  std::uniform_real_distribution<float> satz(-20.0f, 20.0f);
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
  int doppeltGerundetFalsch = 0;  // cases where rounding the double sum to float is wrong
  auto pruefe = [&](float stand, float zinsfuss) {
    const float erwartet = verzinstErweitert(stand, zinsfuss);
    const float ist = verzinst(stand, zinsfuss);
    if (!gleicheBits(ist, erwartet)) {
      ADD_FAILURE() << std::hexfloat << stand << " at " << zinsfuss << ": " << ist << " instead of "
                    << erwartet;
      return false;
    }
    return true;
  };
  for (float s : besondere) {
    for (float r : besondere) pruefe(s, r);
  }
  int fehler = 0;
  for (int i = 0; i < 1'000'000 && fehler < 10; ++i) {
    float stand;
    float zinsfuss;
    switch (i % 4) {
      case 0:  // any two floats
        stand = ausBits(bits(zufall));
        zinsfuss = ausBits(bits(zufall));
        break;
      case 1:  // everyday balances and rates
        stand = std::ldexp(static_cast<float>(bits(zufall) >> 8), -(static_cast<int>(i % 24)));
        zinsfuss = satz(zufall);
        break;
      default: {
        // Rates that put stand * (1 + factor) within a few 2^-60 of the point halfway
        // between two floats, where rounding twice and rounding once differ.
        stand = ausBits(bits(zufall) & 0x7fffffff);
        if (!std::isfinite(stand) || stand == 0.0f) continue;
        const int e = std::ilogb(stand);
        const double halbesUlp = std::ldexp(1.0, std::max(e, -126) - 24);
        const auto ziel = static_cast<double>(stand) + halbesUlp * (1 + 2 * (i % 7));
        zinsfuss = static_cast<float>((ziel / stand - 1.0) * 100.0);
        for (int schritt = static_cast<int>(bits(zufall) % 5); schritt > 0; --schritt) {
          zinsfuss = std::nextafter(zinsfuss, (i & 8) ? 1e30f : -1e30f);
        }
        if (i & 16) stand = -stand;
      }
    }
    if (!pruefe(stand, zinsfuss)) ++fehler;
    const double p = static_cast<double>(stand) * static_cast<double>(zinsfuss / 100.0f);
    if (static_cast<float>(stand + p) != verzinstErweitert(stand, zinsfuss))
      ++doppeltGerundetFalsch;
  }
  // The generator must reach the cases that a plain double sum gets wrong.
  RecordProperty("double_sum_wrong", doppeltGerundetFalsch);
  EXPECT_GT(doppeltGerundetFalsch, 100);
}

}  // namespace
}  // namespace teller
