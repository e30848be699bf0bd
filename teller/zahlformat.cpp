#include "teller/zahlformat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace teller {

namespace {

// The doubles nearest to 10^-22 .. 10^28.
constexpr int kKleinste = -22;
constexpr double kZehnerpotenz[] = {
    1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10,
    1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,
    1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,
    1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28};

double zehnHoch(int i) { return kZehnerpotenz[i - kKleinste]; }

char* kopiere(char* ziel, const char* text, std::size_t laenge) {
  std::memcpy(ziel, text, laenge);
  return ziel + laenge;
}

// The six significant digits, as sechsZiffern below, in integer arithmetic only, for
// the magnitudes balances mostly have (about 1e-7 to 1e5): |wert| = m * 2^-s exactly,
// with the 24-bit significand m, so m * 10^k is exact in 64 bits for k up to 12 and the
// shift by s gives the scaled value's integer part and, in the bits shifted out, its
// exact fraction; ties go to even. Both candidate powers of ten are tried at once,
// which keeps the chain of dependent steps short. False outside that range.
bool sechsZiffernGanz(float wert, std::int32_t& ziffern, int& exponent) {
  static constexpr std::uint64_t kZehn[] = {
      1,        10,        100,        1000,        10000,        100000,       1000000,
      10000000, 100000000, 1000000000, 10000000000, 100000000000, 1000000000000};
  std::uint32_t bits;
  std::memcpy(&bits, &wert, sizeof bits);
  const int roh = static_cast<int>(bits >> 23 & 0xff);
  const int x = ((roh - 127) * 1233) >> 12;  // floor(log10(|wert|)) or one less
  const int k = 5 - x;
  if (k < 1 || k > 12) return false;
  const std::uint64_t m = (bits & 0x7fffffu) | 0x800000u;
  const auto s = static_cast<unsigned>(150 - roh);  // from 7 to 50 in this range
  const std::uint64_t mitX = m * kZehn[k];
  const std::uint64_t mitXPlusEins = m * kZehn[k - 1];
  const bool groesser = (mitX >> s) >= 1000000;
  const std::uint64_t skaliert = groesser ? mitXPlusEins : mitX;
  const std::uint64_t ganz = skaliert >> s;
  const std::uint64_t rest = skaliert & ((std::uint64_t{1} << s) - 1);
  const std::uint64_t halb = std::uint64_t{1} << (s - 1);
  const auto auf = static_cast<std::uint64_t>((rest > halb) | ((rest == halb) & ((ganz & 1) != 0)));
  ziffern = static_cast<std::int32_t>(ganz + auf);
  exponent = x + (groesser ? 1 : 0);
  if (ziffern == 1000000) {  // 999999.5 and above round up to the next power of ten
    ziffern = 100000;
    ++exponent;
  }
  return true;
}

// The six significant digits of |wert| > 0 as an integer in [100000, 999999] and the
// decimal exponent of the rounded value, when double arithmetic gets them right for
// sure. The value is scaled by the nearest double to a power of ten 10^k. For k from 0
// to 12 the product is exact (24 + 28 bits), so rounding it, ties to even, is exact.
// Otherwise it costs at most two roundings of 2^-53 each, far below 1e-8 in the units
// of the last digit; so unless the scaled value lies within 1e-8 of a point halfway
// between two integers, rounding it gives the digits of the exact value. False for
// those rare near-ties, for values within that distance of a power of ten, and for
// magnitudes beyond 1e-17 .. 1e28.
bool sechsZiffern(float wert, std::int32_t& ziffern, int& exponent) {
  const double a = std::fabs(static_cast<double>(wert));
  // floor(log10(2^e)) from the float's exponent field: floor(log10(a)) or one less.
  std::uint32_t bits;
  std::memcpy(&bits, &wert, sizeof bits);
  int x = ((static_cast<int>(bits >> 23 & 0xff) - 127) * 1233) >> 12;
  if (x < -17 || x > 26) return false;
  if (a >= zehnHoch(x + 1)) ++x;
  const int k = 5 - x;
  const double t = a * zehnHoch(k);
  if (t < 100000.0 || t >= 1000000.0) return false;
  const auto ganz = static_cast<std::int32_t>(t);
  const double bruch = t - ganz;
  const bool exakt = k >= 0 && k <= 12;
  if (!exakt && std::fabs(bruch - 0.5) < 1e-8) return false;
  // Without branches: which way a digit rounds is not predictable.
  ziffern = ganz + static_cast<std::int32_t>((bruch > 0.5) | ((bruch == 0.5) & ((ganz & 1) != 0)));
  if (ziffern == 1000000) {  // 999999.5 and above round up to the next power of ten
    ziffern = 100000;
    ++x;
  }
  exponent = x;
  return true;
}

// Writes the digits the way %g does: plain notation for exponents -4 to 5, else one
// digit, the rest after a point, and a signed exponent of at least two digits; trailing
// zeros and a trailing point dropped. The plain forms copy fixed-size blocks and then
// step over what they keep, which stays within kZahlMaxLaenge.
char* schreibeZiffern(char* ziel, std::int32_t ziffern, int exponent) {
  static constexpr char kPaare[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const auto z = static_cast<std::uint32_t>(ziffern);
  const std::uint32_t vorne = z / 10000;
  const std::uint32_t rest = z - vorne * 10000;
  const std::uint32_t mitte = rest / 100;
  char d[12];
  std::memcpy(d, kPaare + 2 * vorne, 2);
  std::memcpy(d + 2, kPaare + 2 * mitte, 2);
  std::memcpy(d + 4, kPaare + 2 * (rest - mitte * 100), 2);
  std::memset(d + 6, 0, 6);
  int gueltig = 6;
  while (gueltig > 1 && d[gueltig - 1] == '0') --gueltig;
  if (exponent >= 0 && exponent < 6) {
    const int ganz = exponent + 1;
    std::memcpy(ziel, d, 6);
    if (gueltig <= ganz) return ziel + ganz;
    ziel[ganz] = '.';
    std::memcpy(ziel + ganz + 1, d + ganz, 6);
    return ziel + gueltig + 1;
  }
  if (exponent < 0 && exponent >= -4) {
    std::memcpy(ziel, "0.000000", 8);
    std::memcpy(ziel + 1 - exponent, d, 6);
    return ziel + 1 - exponent + gueltig;
  }
  *ziel++ = d[0];
  if (gueltig > 1) {
    *ziel++ = '.';
    ziel = kopiere(ziel, d + 1, static_cast<std::size_t>(gueltig - 1));
  }
  *ziel++ = 'e';
  *ziel++ = exponent < 0 ? '-' : '+';
  const int betrag = exponent < 0 ? -exponent : exponent;
  *ziel++ = static_cast<char>('0' + betrag / 10);
  *ziel++ = static_cast<char>('0' + betrag % 10);
  return ziel;
}

// Formats without the memo below.
char* formatiere(char* ziel, float wert) {
  // The streams would write the sign bit of a NaN ("-nan" for inf - inf on x86).
  if (std::isnan(wert)) return kopiere(ziel, "nan", 3);
  std::int32_t ziffern;
  int exponent;
  if (wert == 0.0f || std::isinf(wert) ||
      (!sechsZiffernGanz(wert, ziffern, exponent) && !sechsZiffern(wert, ziffern, exponent))) {
    return std::to_chars(ziel, ziel + kZahlMaxLaenge, static_cast<double>(wert),
                         std::chars_format::general, 6)
        .ptr;
  }
  if (std::signbit(wert)) *ziel++ = '-';
  return schreibeZiffern(ziel, ziffern, exponent);
}

// Texts of recently formatted values, by their bits. A balance report repeats the
// balances that the booking did not touch, so most of its numbers are found here.
struct Gemerkt {
  std::uint32_t bits = 0;  // +0, whose text "0" is filled in below
  std::uint8_t laenge = 1;
  char text[kZahlMaxLaenge] = {'0'};
};
thread_local Gemerkt gemerkt[32];

}  // namespace

char* formatZahl(char* ziel, float wert) {
  std::uint32_t bits;
  std::memcpy(&bits, &wert, sizeof bits);
  Gemerkt& platz = gemerkt[(bits * 2654435761u) >> 27];
  if (platz.bits != bits) {
    platz.laenge = static_cast<std::uint8_t>(formatiere(platz.text, wert) - platz.text);
    platz.bits = bits;
  }
  std::memcpy(ziel, platz.text, kZahlMaxLaenge);
  return ziel + platz.laenge;
}

}  // namespace teller
