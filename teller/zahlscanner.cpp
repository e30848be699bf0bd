#include "teller/zahlscanner.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

// Digits of a number as read: value = ziffern * 10^exponent, plus "a bit more" when
// weitereZiffer is set (a non-zero digit beyond the kept ones). While there are at most
// 19 significant digits, they are kept in `wort` alone.
struct Dezimal {
  bool negativ = false;
  int anzahl = 0;             // significant digits kept: leading zeros are not counted
  std::uint64_t wort = 0;     // the value of the kept digits while there are at most 19
  char ziffern[kMaxZiffern];  // the kept digits, once there are more than 19
  bool weitereZiffer = false;
  std::int64_t exponent = 0;

  // Adds one digit, before or after the decimal point.
  void anhaengen(int c, bool nachPunkt) {
    if (anzahl < kZiffernImWort) {
      wort = wort * 10 + static_cast<std::uint64_t>(c - '0');
      if (wort != 0) ++anzahl;
      if (nachPunkt) --exponent;
    } else {
      anhaengenLang(c, nachPunkt);
    }
  }

  // Adds a digit beyond the 19 that `wort` holds: from the first of them on, the digits
  // are kept as characters, up to kMaxZiffern.
  void anhaengenLang(int c, bool nachPunkt) {
    if (anzahl == kZiffernImWort) {
      std::uint64_t w = wort;
      for (int i = kZiffernImWort; i-- > 0; w /= 10) ziffern[i] = static_cast<char>('0' + w % 10);
    }
    if (anzahl < kMaxZiffern) {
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

}  // namespace

Zahl scanneZahl(Leser& ein) {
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
    z.anhaengen(d, false);
  });
  if (c == '.') {
    ein.nimm();
    c = ein.nimmSolange(istZiffer, [&](int d) {
      ziffer = true;
      z.anhaengen(d, true);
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

}  // namespace teller
