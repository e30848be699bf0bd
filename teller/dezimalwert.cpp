// Two routes to the nearest float.
//
// The fast one (Clinger): w < 2^53 and 10^|q| <= 10^22 = 5^22 × 2^22 with 5^22 < 2^53
// are doubles exactly, so one multiplication or division gives d, the double nearest to
// w × 10^q. Each point halfway between two floats is a double, and rounding to the
// nearest double keeps a value's side of every double, so the float nearest to d is the
// float nearest to w × 10^q, unless d is such a halfway point itself: then the value
// may lie on either side of it, and the exact route decides. (When d is the value
// exactly, as for q = 0, rounding d is right as it is.) For these w and q the value lies
// between 10^-22 and 2^53 × 10^22 < 2^127, well within the normal floats.
//
// The exact one: the value is a fraction of two integers, P / Q: P = digits × 10^e and
// Q = 1 for an exponent e >= 0, P = digits and Q = 10^-e for e < 0. With 2^L <= P / Q <
// 2^(L+1) the float's spacing there is 2^b, b = max(L - 23, -149), and the float is
// m × 2^b, where m is P / (Q × 2^b) rounded to the nearest integer, ties to even: a
// long division whose 24 quotient bits are m and whose remainder decides the rounding.
// Put together as bits, an m of 2^24 after rounding up carries into the exponent by
// itself, up to +inf.
#include "teller/dezimalwert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstddef>

// The fast route relies on double operations rounding to double, not to a wider type.
#include "account/gleitkomma.h"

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

// The long division below works on the lowest `n` places only, those that its numbers
// can reach; the places above are zero in all of them.

// Negative, zero or positive as a < b, a == b or a > b.
int vergleiche(const Gross& a, const Gross& b, std::size_t n = kStellen) {
  for (std::size_t i = n; i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// a = a - b, where b <= a.
void abziehen(Gross& a, const Gross& b, std::size_t n) {
  std::uint64_t borgen = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t wert = std::uint64_t{a[i]} - b[i] - borgen;
    a[i] = static_cast<std::uint32_t>(wert);
    borgen = wert >> 63;
  }
}

// a = 2a.
void verdoppeln(Gross& a, std::size_t n) {
  std::uint32_t uebertrag = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t oben = a[i] >> 31;
    a[i] = (a[i] << 1) | uebertrag;
    uebertrag = oben;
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

float naechsterFloatGenau(std::uint64_t w, std::int64_t exponent) {
  if (w == 0) return 0.0f;
  char ziffern[20];
  const char* const ende = std::to_chars(ziffern, ziffern + sizeof ziffern, w).ptr;
  return naechsterFloat(std::string_view(ziffern, static_cast<std::size_t>(ende - ziffern)),
                        exponent);
}

float naechsterFloat(std::string_view ziffern, std::int64_t exponent) {
  while (!ziffern.empty() && ziffern.front() == '0') ziffern.remove_prefix(1);
  const auto n = static_cast<std::int64_t>(ziffern.size());
  assert(n <= 121);  // more would not fit the big integers below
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

  // m = rest / (Q × 2^b), one quotient bit at a time, from the top: the divisor stays
  // at Q × 2^b × 2^23 and the remainder doubles after each bit, so the rest is always
  // below twice the divisor. After the 24th bit the remainder has doubled once more
  // and is compared with the divisor, which compares it with half of Q × 2^b.
  const int b = std::max(l - 23, -149);
  Gross rest = verschoben(p, std::max(-b, 0));
  const Gross teiler = verschoben(q, std::max(b, 0) + 23);
  const auto stellen = static_cast<std::size_t>(bitlaenge(teiler)) / 32 + 1;
  std::uint32_t m = 0;
  for (int i = 0; i < 24; ++i) {
    m <<= 1;
    if (vergleiche(rest, teiler, stellen) >= 0) {
      abziehen(rest, teiler, stellen);
      m |= 1;
    }
    verdoppeln(rest, stellen);
  }
  const int haelfte = vergleiche(rest, teiler, stellen);
  if (haelfte > 0 || (haelfte == 0 && (m & 1) != 0)) ++m;

  // For normal floats m holds the leading 1, which adds one to the exponent field; at
  // most 2^24 × 2^104 rounds up to 2^128, whose bits are those of +inf.
  return std::bit_cast<float>((static_cast<std::uint32_t>(b + 149) << 23) + m);
}

}  // namespace teller
