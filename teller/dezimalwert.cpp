// The value is a fraction of two integers, P / Q: P = digits × 10^e and Q = 1 for an
// exponent e >= 0, P = digits and Q = 10^-e for e < 0. With 2^L <= P / Q < 2^(L+1) the
// float's spacing there is 2^b, b = max(L - 23, -149), and the float is m × 2^b, where m
// is P / (Q × 2^b) rounded to the nearest integer, ties to even: a long division whose
// 24 quotient bits are m and whose remainder decides the rounding. Put together as
// bits, an m of 2^24 after rounding up carries into the exponent by itself, up to +inf.
#include "teller/dezimalwert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace teller {

namespace {

// Values beyond the float range are settled from the number of digits n alone: the
// value lies in [10^(n-1+e), 10^(n+e)), and 10^39 > 2^128, 10^-46 < 2^-150. What is left
// has -166 <= e <= 38 (n <= 121), so P < 10^121 < 2^402 or P < 10^39, Q <= 10^166 <
// 2^552, and no number below, the shifted ones and twice a remainder included, reaches
// 2^24 × 2Q < 2^577: 19 places of 32 bits (608 bits) hold them all.
constexpr std::size_t kStellen = 19;

// A non-negative integer in base 2^32, least significant place first.
using Gross = std::array<std::uint32_t, kStellen>;

constexpr std::uint32_t kUnendlich = 0x7f800000;  // the bits of +inf

// x = x * faktor + summand.
void malPlus(Gross& x, std::uint32_t faktor, std::uint32_t summand) {
  std::uint64_t uebertrag = summand;
  for (std::uint32_t& stelle : x) {
    const std::uint64_t wert = std::uint64_t{stelle} * faktor + uebertrag;
    stelle = static_cast<std::uint32_t>(wert);
    uebertrag = wert >> 32;
  }
}

// 10^k for 0 <= k <= 9.
std::uint32_t zehnHoch(std::int64_t k) {
  std::uint32_t z = 1;
  for (; k > 0; --k) z *= 10;
  return z;
}

// x × 2^n, n >= 0.
Gross verschoben(const Gross& x, int n) {
  Gross y{};
  const auto stellen = static_cast<std::size_t>(n / 32);
  const int bits = n % 32;
  for (std::size_t i = kStellen; i-- > stellen;) {
    std::uint32_t wert = x[i - stellen] << bits;
    if (bits > 0 && i > stellen) wert |= x[i - stellen - 1] >> (32 - bits);
    y[i] = wert;
  }
  return y;
}

// Negative, zero or positive as a < b, a == b or a > b.
int vergleiche(const Gross& a, const Gross& b) {
  for (std::size_t i = kStellen; i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// a = a - b, where b <= a.
void abziehen(Gross& a, const Gross& b) {
  std::uint64_t borgen = 0;
  for (std::size_t i = 0; i < kStellen; ++i) {
    const std::uint64_t wert = std::uint64_t{a[i]} - b[i] - borgen;
    a[i] = static_cast<std::uint32_t>(wert);
    borgen = wert >> 63;
  }
}

// The number of binary digits of x, 0 for 0.
int bitlaenge(const Gross& x) {
  for (std::size_t i = kStellen; i-- > 0;) {
    if (x[i] != 0) return static_cast<int>(32 * i + std::bit_width(x[i]));
  }
  return 0;
}

}  // namespace

float naechsterFloat(std::string_view ziffern, std::int64_t exponent) {
  while (!ziffern.empty() && ziffern.front() == '0') ziffern.remove_prefix(1);
  const auto n = static_cast<std::int64_t>(ziffern.size());
  if (n == 0 || n + exponent <= -46) return 0.0f;
  if (n - 1 + exponent >= 39) return std::bit_cast<float>(kUnendlich);

  Gross p{};
  Gross q{};
  q[0] = 1;
  // Nine digits at a time.
  for (std::size_t i = 0; i < ziffern.size(); i += 9) {
    const std::string_view stueck = ziffern.substr(i, 9);
    std::uint32_t wert = 0;
    for (char c : stueck) wert = wert * 10 + static_cast<std::uint32_t>(c - '0');
    malPlus(p, zehnHoch(static_cast<std::int64_t>(stueck.size())), wert);
  }
  Gross& skaliert = exponent >= 0 ? p : q;
  for (std::int64_t k = exponent >= 0 ? exponent : -exponent; k > 0; k -= 9) {
    malPlus(skaliert, zehnHoch(std::min<std::int64_t>(k, 9)), 0);
  }

  // L from the bit lengths, one too large when P < Q × 2^L.
  int l = bitlaenge(p) - bitlaenge(q);
  if (vergleiche(verschoben(p, std::max(-l, 0)), verschoben(q, std::max(l, 0))) < 0) --l;
  if (l >= 128) return std::bit_cast<float>(kUnendlich);

  // m = rest / teiler, one quotient bit at a time.
  const int b = std::max(l - 23, -149);
  Gross rest = verschoben(p, std::max(-b, 0));
  const Gross teiler = verschoben(q, std::max(b, 0));
  std::uint32_t m = 0;
  for (int i = 23; i >= 0; --i) {
    const Gross stufe = verschoben(teiler, i);
    if (vergleiche(rest, stufe) >= 0) {
      abziehen(rest, stufe);
      m |= std::uint32_t{1} << i;
    }
  }
  const int haelfte = vergleiche(verschoben(rest, 1), teiler);
  if (haelfte > 0 || (haelfte == 0 && (m & 1) != 0)) ++m;

  // For normal floats m holds the leading 1, which adds one to the exponent field; at
  // most 2^24 × 2^104 rounds up to 2^128, whose bits are those of +inf.
  return std::bit_cast<float>((static_cast<std::uint32_t>(b + 149) << 23) + m);
}

}  // namespace teller
