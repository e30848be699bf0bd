#include "teller/zahlscanner.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "teller/dezimalwert.h"
#include "teller/leser.h"

namespace teller {

namespace {

// Significant digits kept. The exact decimal value of any float, and of any point
// halfway between two floats, has at most 113 significant digits, so keeping 120 and
// noting whether a non-zero digit followed them rounds exactly like the whole text.
constexpr int kMaxZiffern = 120;

// Up to this many significant digits, a number's digits fit one 64-bit integer.
constexpr int kZiffernImWort = 19;

// Exponent digits saturate here, far beyond where every float has over- or
// underflowed; digit counts need no limit, since no input is long enough to overflow a
// 64-bit counter.
constexpr std::int64_t kMaxHoch = 1'000'000'000'000'000;

bool istZiffer(int c) { return c >= '0' && c <= '9'; }

Zahl ergebnis(bool negativ, float wert) {
  if (std::isinf(wert)) return {Zahlart::zuGross, 0.0f};
  return {Zahlart::zahl, negativ ? -wert : wert};
}

// A number within the bytes at hand, read in place: sign, digits and point, exponent,
// with at most 19 digits (leading zeros included) and at most 6 exponent digits, followed by a byte
// that ends it. Returns the length of the number, put into `zahl`, or 0 if the text is
// not of this kind; the general reading below then starts
// over. Nearly every amount in a script is of this kind; reading it in place, without a
// call per byte, saves about a sixth of the instructions of bench/run's workloads
// (without it an action takes 1.17 times as many on the mixed one, 1.2 on the ledger).
std::size_t amStueck(std::string_view vorrat, Zahl& zahl) {
  const char* p = vorrat.data();
  const char* const ende = p + vorrat.size();
  const bool negativ = p != ende && *p == '-';
  if (p != ende && (*p == '-' || *p == '+')) ++p;
  // One loop for the digits before the point and one for those after it keeps the
  // branches predictable; w wraps around beyond 19 digits, which are then not taken.
  std::uint64_t w = 0;
  const char* const ganz = p;
  for (; p != ende && istZiffer(*p); ++p) w = w * 10 + static_cast<std::uint64_t>(*p - '0');
  std::int64_t ziffern = p - ganz;
  std::int64_t exponent = 0;
  if (p != ende && *p == '.') {
    const char* const bruch = ++p;
    for (; p != ende && istZiffer(*p); ++p) w = w * 10 + static_cast<std::uint64_t>(*p - '0');
    exponent = -(p - bruch);
    ziffern -= exponent;
  }
  if (ziffern == 0 || ziffern > kZiffernImWort) return 0;
  if (p != ende && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool hochNegativ = p != ende && *p == '-';
    if (p != ende && (*p == '-' || *p == '+')) ++p;
    const char* const hoch = p;
    std::int64_t wert = 0;
    for (; p != ende && istZiffer(*p) && p - hoch < 6; ++p) wert = wert * 10 + (*p - '0');
    if (p == hoch) return 0;
    exponent += hochNegativ ? -wert : wert;
  }
  // The number must end within the bytes at hand.
  if (p == ende || istZiffer(*p)) return 0;
  zahl = ergebnis(negativ, naechsterFloat(w, exponent));
  return static_cast<std::size_t>(p - vorrat.data());
}

// Digits of a number as read: value = ziffern * 10^exponent, plus "a bit more" when
// weitereZiffer is set (a non-zero digit beyond the kept ones).
struct Dezimal {
  bool negativ = false;
  char ziffern[kMaxZiffern];
  int anzahl = 0;
  std::uint64_t wort = 0;  // the value of the kept digits while there are at most 19
  bool weitereZiffer = false;
  std::int64_t exponent = 0;

  // Takes one digit, before or after the decimal point.
  void nimm(int c, bool nachPunkt) {
    if (anzahl == 0 && c == '0') {
      if (nachPunkt) --exponent;  // a leading zero is only counted
    } else if (anzahl < kMaxZiffern) {
      if (anzahl < kZiffernImWort) wort = wort * 10 + static_cast<std::uint64_t>(c - '0');
      ziffern[anzahl++] = static_cast<char>(c);
      if (nachPunkt) --exponent;
    } else {
      weitereZiffer = weitereZiffer || c != '0';
      if (!nachPunkt) ++exponent;
    }
  }
};

// The nearest float to the digits; a non-zero digit beyond the kept ones counts as a 1
// after them, which rounds the same way.
float zuFloat(const Dezimal& z) {
  if (z.anzahl <= kZiffernImWort) return naechsterFloat(z.wort, z.exponent);
  char text[kMaxZiffern + 1];
  std::copy(z.ziffern, z.ziffern + z.anzahl, text);
  auto laenge = static_cast<std::size_t>(z.anzahl);
  std::int64_t exponent = z.exponent;
  if (z.weitereZiffer) {
    text[laenge++] = '1';
    --exponent;
  }
  return naechsterFloat(std::string_view(text, laenge), exponent);
}

// Every other number, one byte at a time: one that reaches beyond the bytes at hand,
// or has more digits. Kept out of line, so the path above does not pay for this one's
// set-up.
[[gnu::noinline]] Zahl scanneLang(Leser& ein) {
  Dezimal z;
  int c = ein.sieh();
  if (c == '+' || c == '-') {
    z.negativ = c == '-';
    ein.nimm();
  }
  // Digits with at most one point: digits, then a point and more digits.
  bool ziffer = false;
  c = ein.nimmSolange(istZiffer, [&](int d) {
    ziffer = true;
    z.nimm(d, false);
  });
  if (c == '.') {
    ein.nimm();
    c = ein.nimmSolange(istZiffer, [&](int d) {
      ziffer = true;
      z.nimm(d, true);
    });
  }
  if (!ziffer) return {Zahlart::keineZahl, 0.0f};
  if (c == 'e' || c == 'E') {
    c = ein.naechstes();
    bool negativ = false;
    if (c == '+' || c == '-') {
      negativ = c == '-';
      c = ein.naechstes();
    }
    if (!istZiffer(c)) return {Zahlart::keineZahl, 0.0f};
    std::int64_t hoch = 0;
    ein.nimmSolange(istZiffer,
                    [&hoch](int d) { hoch = std::min(hoch * 10 + (d - '0'), kMaxHoch); });
    z.exponent += negativ ? -hoch : hoch;
  }
  return ergebnis(z.negativ, zuFloat(z));
}

}  // namespace

Zahl scanneZahl(Leser& ein) {
  ein.sieh();  // brings the next bytes to hand, unless they are there already
  Zahl zahl;
  if (const std::size_t laenge = amStueck(ein.vorrat(), zahl)) {
    ein.nimm(laenge);
    return zahl;
  }
  return scanneLang(ein);
}

}  // namespace teller
