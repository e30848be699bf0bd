#include "account/konto.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

// The interest factor must round to a float, not stay wider.
#include "account/gleitkomma.h"

namespace teller {

Konto::Konto(std::int32_t nummer, std::string inhaber)
    : inhaber(std::move(inhaber)), nummer(nummer) {}

void Konto::einzahlen(float betrag) { stand += betrag; }

void Konto::auszahlen(float betrag) { stand -= betrag; }

void Konto::verzinsen(float zinsfuss) { stand = verzinst(stand, zinsfuss); }

namespace {

// True if d lies exactly halfway between two neighbouring floats (finite range,
// subnormals and the point between the largest float and 2^128 included).
bool liegtMittigZwischenFloats(double d) {
  // In units of the float spacing at d (an exact power-of-two scaling) a midpoint has
  // the fraction one half; the quotient stays below 2^25.
  const int exponent = std::max(std::ilogb(d), -126);
  const double vielfaches = std::fabs(d) / std::ldexp(1.0, exponent - 23);
  return vielfaches - static_cast<double>(static_cast<std::int64_t>(vielfaches)) == 0.5;
}

}  // namespace

// The exact sum S = stand + stand * faktor is held as the double d plus its exact
// rounding error e (the product of two floats is exact in double; two-sum gives e).
// Rounding S to a 64-bit significand and then to float differs from rounding d to float
// only when d is exactly halfway between two floats and e != 0. Then S rounds to 64 bits
// onto that midpoint when |e| is at most half a 64-bit ulp (the tie keeps the midpoint,
// whose 64-bit significand is even), and the float rounding of the midpoint is ties to
// even; otherwise S leaves the midpoint towards e and rounds that way. S and d lie in
// one binade, where the 64-bit grid is uniform: d is no power of two, since the only
// power of two halfway between two floats is 2^-150, and a double sum a + p that lands
// there is exact: as |a| >= 2^-149, |faktor| is then about 1/2 or more, so a and p are
// multiples of 2^-174, and so is their sum, below 2^-149 and so within 53 bits (e == 0).
float verzinst(float stand, float zinsfuss) {
  const float faktor = zinsfuss / 100.0f;
  const double a = stand;
  const double p = a * static_cast<double>(faktor);
  const double d = a + p;
  if (!std::isfinite(d) || !liegtMittigZwischenFloats(d)) return static_cast<float>(d);
  const double pp = d - a;
  const double e = (a - (d - pp)) + (p - pp);
  if (e == 0) return static_cast<float>(d);
  const double halbesUlp64 = std::ldexp(1.0, std::ilogb(d) - 64);
  if (std::fabs(e) <= halbesUlp64) return static_cast<float>(d);
  return static_cast<float>(std::nextafter(d, e > 0 ? INFINITY : -INFINITY));
}

}  // namespace teller
