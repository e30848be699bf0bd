#include "teller/zahlformat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace teller {

namespace {

char* kopiere(char* ziel, const char* text, std::size_t laenge) {
  std::memcpy(ziel, text, laenge);
  return ziel + laenge;
}

// The six significant digits of |wert|, rounded to nearest with ties to even, as an
// integer in [100000, 999999], and the decimal exponent of the rounded value; in integer
// arithmetic only, for the magnitudes balances have, about 1e-7 up to 2^64. |wert| is
// the 24-bit significand m times 2^e exactly. Below 2^17 the digits are m * 10^k / 2^-e
// (k from 1 to 12, so the product fits 64 bits) and the bits shifted out are the exact
// fraction; from 2^17 on they are m * 2^e / 10^j, a 64-bit division whose remainder is
// the exact fraction. x, from the binary exponent, is floor(log10(|wert|)) or one less,
// so both candidate scalings are tried at once, which keeps the chain of dependent
// steps short. False outside that range, for 0 and for inf and nan. With std::to_chars
// for every number instead, a run of bench/run's workloads took 1.31 to 1.74 times as
// long.
bool sechsZiffern(float wert, std::int32_t& ziffern, int& exponent) {
  static constexpr std::uint64_t kZehn[] = {1,
                                            10,
                                            100,
                                            1000,
                                            10000,
                                            100000,
                                            1000000,
                                            10000000,
                                            100000000,
                                            1000000000,
                                            10000000000,
                                            100000000000,
                                            1000000000000,
                                            10000000000000,
                                            100000000000000,
                                            1000000000000000};
  std::uint32_t bits;
  std::memcpy(&bits, &wert, sizeof bits);
  const int roh = static_cast<int>(bits >> 23 & 0xff);
  if (roh == 0 || roh > 150 + 40) return false;  // subnormal, zero, 2^64 and beyond
  // The binary exponent times log10(2), rounded down: 1233 is log10(2) × 2^12 rounded
  // down. That is floor(log10(|wert|)) or one less.
  const int x = ((roh - 127) * 1233) >> 12;
  const int k = 5 - x;
  if (k > 12) return false;
  const std::uint64_t m = (bits & 0x7fffffu) | 0x800000u;
  std::uint64_t ganz;
  std::uint64_t auf;
  bool groesser;
  if (k >= 1) {
    const auto s = static_cast<unsigned>(150 - roh);  // from 7 to 46 in this range
    const std::uint64_t mitX = m * kZehn[k];
    const std::uint64_t mitXPlusEins = m * kZehn[k - 1];
    groesser = (mitX >> s) >= 1000000;
    const std::uint64_t skaliert = groesser ? mitXPlusEins : mitX;
    ganz = skaliert >> s;
    const std::uint64_t rest = skaliert & ((std::uint64_t{1} << s) - 1);
    const std::uint64_t halb = std::uint64_t{1} << (s - 1);
    auf = (rest > halb) | ((rest == halb) & ganz);
  } else {
    // |wert| = zaehler / 2^s exactly, s at most 6 here; divided by 10^j and by 10^(j+1).
    const int e = roh - 150;
    const std::uint64_t zaehler = e >= 0 ? m << e : m;
    const unsigned s = e >= 0 ? 0 : static_cast<unsigned>(-e);
    const std::uint64_t nenner = kZehn[-k] << s;
    groesser = zaehler / nenner >= 1000000;
    const std::uint64_t teiler = groesser ? nenner * 10 : nenner;
    ganz = zaehler / teiler;
    const std::uint64_t rest2 = 2 * (zaehler - ganz * teiler);
    auf = (rest2 > teiler) | ((rest2 == teiler) & ganz);
  }
  ziffern = static_cast<std::int32_t>(ganz + (auf & 1));
  exponent = x + (groesser ? 1 : 0);
  if (ziffern == 1000000) {  // 999999.5 and above round up to the next power of ten
    ziffern = 100000;
    ++exponent;
  }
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
  std::memcpy(d, kPaare + std::size_t{2} * vorne, 2);
  std::memcpy(d + 2, kPaare + std::size_t{2} * mitte, 2);
  std::memcpy(d + 4, kPaare + std::size_t{2} * (rest - mitte * 100), 2);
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

}  // namespace

char* formatZahl(char* ziel, float wert) {
  // The streams would write the sign bit of a NaN ("-nan" for inf - inf on x86).
  if (std::isnan(wert)) return kopiere(ziel, "nan", 3);
  std::int32_t ziffern;
  int exponent;
  if (!sechsZiffern(wert, ziffern, exponent)) {
    return std::to_chars(ziel, ziel + kZahlMaxLaenge, static_cast<double>(wert),
                         std::chars_format::general, 6)
        .ptr;
  }
  if (std::signbit(wert)) *ziel++ = '-';
  return schreibeZiffern(ziel, ziffern, exponent);
}

char* Zahltext::formatZahl(char* ziel, float wert) {
  std::uint32_t neu;
  std::memcpy(&neu, &wert, sizeof neu);
  if (neu != bits) {
    laenge = static_cast<std::uint8_t>(teller::formatZahl(text, wert) - text);
    bits = neu;
  }
  std::memcpy(ziel, text, kZahlMaxLaenge);
  return ziel + laenge;
}

}  // namespace teller
