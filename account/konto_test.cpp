#include "account/konto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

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

// --- The interest rule in integer arithmetic, as the reference on every platform

// An unsigned 128-bit integer, enough for the exact sum of a balance and its interest
// with the two terms' binary points aligned.
struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

bool operator==(U128 a, U128 b) { return a.hi == b.hi && a.lo == b.lo; }
bool operator<(U128 a, U128 b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
U128 plus(U128 a, U128 b) {
  const std::uint64_t lo = a.lo + b.lo;
  return {a.hi + b.hi + (lo < a.lo ? 1 : 0), lo};
}
// a - b for b <= a.
U128 minus(U128 a, U128 b) { return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo}; }
U128 links(U128 a, int n) {  // 0 <= n < 128
  if (n == 0) return a;
  if (n >= 64) return {a.lo << (n - 64), 0};
  return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}
U128 rechts(U128 a, int n) {  // 0 <= n
  if (n == 0) return a;
  if (n >= 128) return {};
  if (n >= 64) return {0, a.hi >> (n - 64)};
  return {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
}
// The position of the highest set bit; -1 for 0.
int hoechstesBit(U128 a) {
  return a.hi != 0 ? 63 + static_cast<int>(std::bit_width(a.hi))
                   : static_cast<int>(std::bit_width(a.lo)) - 1;
}

// A float's magnitude m * 2^e and its sign, or inf, or nan.
struct Gleitzahl {
  bool negativ = false;
  bool unendlich = false;
  bool nan = false;
  U128 m;
  int e = 0;
};

Gleitzahl zerlegt(float f) {
  const auto bits = std::bit_cast<std::uint32_t>(f);
  Gleitzahl z;
  z.negativ = (bits >> 31) != 0;
  const std::uint32_t roh = bits >> 23 & 0xff;
  const std::uint32_t bruch = bits & 0x7fffff;
  if (roh == 0xff) {
    z.unendlich = bruch == 0;
    z.nan = bruch != 0;
  } else {
    z.m = {0, roh == 0 ? bruch : bruch | 0x800000};
    z.e = roh == 0 ? -149 : static_cast<int>(roh) - 150;
  }
  return z;
}

// (m + d) * 2^e rounded to `stellen` significant bits, to nearest with ties to even,
// and to no finer step than 2^kleinsteStufe, where d is 0, or lies strictly between 0
// and 1 if `mehr` is set (REQUIRES then a step coarser than 1, so d only breaks ties).
Gleitzahl gerundet(bool negativ, U128 m, int e, bool mehr, int stellen, int kleinsteStufe) {
  Gleitzahl z;
  z.negativ = negativ;
  const int oben = hoechstesBit(m);
  const int stufe = std::max(oben + e - (stellen - 1), kleinsteStufe);
  const int k = stufe - e;
  if (oben < 0 || k <= 0) {
    EXPECT_FALSE(mehr) << "a step of " << k << " bits cannot round a fraction";
    z.m = m;
    z.e = e;
    return z;
  }
  U128 q = rechts(m, k);
  const U128 rest = minus(m, links(q, k));
  const U128 halb = links(U128{0, 1}, k - 1);
  if (halb < rest || (rest == halb && (mehr || (q.lo & 1) != 0))) q = plus(q, {0, 1});
  z.m = q;
  z.e = stufe;
  return z;
}

// The float nearest to an exact value (m + d) * 2^e, subnormals and overflow included.
float alsFloat(bool negativ, U128 m, int e, bool mehr) {
  const Gleitzahl z = gerundet(negativ, m, e, mehr, 24, -149);
  const std::uint32_t zeichen = negativ ? 0x80000000u : 0;
  const int oben = hoechstesBit(z.m);
  if (oben < 0) return std::bit_cast<float>(zeichen);
  const int exponent = oben + z.e;
  if (exponent >= 128) return std::bit_cast<float>(zeichen | 0x7f800000u);
  if (exponent < -126) {
    return std::bit_cast<float>(zeichen | static_cast<std::uint32_t>(links(z.m, z.e + 149).lo));
  }
  const U128 m24 = oben >= 23 ? rechts(z.m, oben - 23) : links(z.m, 23 - oben);
  const auto feld = static_cast<std::uint32_t>(exponent + 127);
  return std::bit_cast<float>(zeichen | feld << 23 |
                              (static_cast<std::uint32_t>(m24.lo) & 0x7fffff));
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// zinsfuss / 100 rounded to float: the quotient of the significand shifted up by 40
// bits, at least 33 bits, and whether it left a remainder.
float faktorGenau(float zinsfuss) {
  const Gleitzahl r = zerlegt(zinsfuss);
  if (r.nan) return kNan;
  if (r.unendlich) return r.negativ ? -kInf : kInf;
  const std::uint64_t zaehler = r.m.lo << 40;
  return alsFloat(r.negativ, {0, zaehler / 100}, r.e - 40, zaehler % 100 != 0);
}

// An exact sum (m + d) * 2^e rounded to a 64-bit significand, then to float.
float summeAlsFloat(bool negativ, U128 m, int e, bool mehr) {
  const Gleitzahl z = gerundet(negativ, m, e, mehr, 64, std::numeric_limits<int>::min() / 2);
  return alsFloat(negativ, z.m, z.e, false);
}

// The interest rule exactly: the factor rounded to float; stand + stand * factor with
// the product exact, the sum rounded to a 64-bit significand and then to float; inf
// and nan as IEEE 754 arithmetic gives them.
float verzinstGenau(float stand, float zinsfuss) {
  const Gleitzahl a = zerlegt(stand);
  const Gleitzahl f = zerlegt(faktorGenau(zinsfuss));
  if (a.nan || f.nan) return kNan;
  const bool produktNegativ = a.negativ != f.negativ;
  const bool aNull = !a.unendlich && a.m == U128{};
  const bool fNull = !f.unendlich && f.m == U128{};
  if (a.unendlich || f.unendlich) {
    if (aNull || fNull) return kNan;                              // inf * 0
    if (a.unendlich && produktNegativ != a.negativ) return kNan;  // inf - inf
    return (a.unendlich ? a.negativ : produktNegativ) ? -kInf : kInf;
  }
  if (aNull || fNull) {
    // The product is a zero; so is the sum if stand is, -0 only as -0 + -0.
    if (aNull) return (a.negativ && produktNegativ) ? -0.0f : 0.0f;
    return stand;
  }
  // Both terms as significand * 2^exponent, the larger one X shifted up to bit 125, the
  // other one Y to the same binary point. Y's bits shifted out of its end (Y is then
  // below 2^47 and X - Y still above 2^124) only decide ties, as a fraction d.
  struct Term {
    bool negativ;
    U128 m;
    int e;
  };
  Term x{a.negativ, a.m, a.e};
  Term y{produktNegativ, {0, a.m.lo * f.m.lo}, a.e + f.e};
  if (hoechstesBit(x.m) + x.e < hoechstesBit(y.m) + y.e) std::swap(x, y);
  const int hoch = 125 - hoechstesBit(x.m);
  const U128 xm = links(x.m, hoch);
  const int e = x.e - hoch;
  U128 ym;
  bool mehr = false;
  if (y.e >= e) {
    ym = links(y.m, y.e - e);
  } else {
    ym = rechts(y.m, e - y.e);  // 0 for a shift of 128 or more
    mehr = !(links(ym, std::min(e - y.e, 127)) == y.m);
  }
  if (x.negativ == y.negativ) return summeAlsFloat(x.negativ, plus(xm, ym), e, mehr);
  if (mehr) return summeAlsFloat(x.negativ, minus(minus(xm, ym), {0, 1}), e, true);
  if (xm == ym) return 0.0f;
  if (ym < xm) return summeAlsFloat(x.negativ, minus(xm, ym), e, false);
  return summeAlsFloat(y.negativ, minus(ym, xm), e, false);
}

// Every platform computes what the integer reference computes, and names the first
// (balance, rate) pair where it does not. Where long double has a 64-bit significand,
// the reference is checked against x87 arithmetic as well.
TEST(Verzinsen, MatchesAnIntegerReferenceOnAMillionInputs) {
  const bool mitX87 = std::numeric_limits<long double>::digits == 64;
  int falsch = 0;
  int referenzFalsch = 0;
  for (const Zinsfall& f : zinsfaelle()) {
    const float erwartet = verzinstGenau(f.stand, f.zinsfuss);
    const float ist = verzinst(f.stand, f.zinsfuss);
    if (!gleicheBits(ist, erwartet) && ++falsch <= 5) {
      ADD_FAILURE() << std::hexfloat << "verzinst(" << f.stand << ", " << f.zinsfuss << ") is "
                    << ist << " instead of " << erwartet;
    }
    if (mitX87 && !gleicheBits(verzinstErweitert(f.stand, f.zinsfuss), erwartet) &&
        ++referenzFalsch <= 5) {
      ADD_FAILURE() << std::hexfloat << "the reference gives " << erwartet << " for " << f.stand
                    << " at " << f.zinsfuss << ", x87 arithmetic "
                    << verzinstErweitert(f.stand, f.zinsfuss);
    }
  }
  EXPECT_EQ(falsch, 0) << "pairs with another balance than the reference's";
  EXPECT_EQ(referenzFalsch, 0);
}

}  // namespace
}  // namespace teller
