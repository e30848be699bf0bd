#include "teller/zahlscanner.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "teller/dezimalwert.h"

// The short-number path relies on a float division rounding to float, not to a wider
// type (as x87 code does).
#if FLT_EVAL_METHOD != 0
#error "float arithmetic must be evaluated in float (on 32-bit x86: -msse2 -mfpmath=sse)"
#endif

namespace teller {

namespace {

// Significant digits kept. The exact decimal value of any float, and of any point
// halfway between two floats, has at most 113 significant digits, so keeping 120 and
// noting whether a non-zero digit followed them rounds exactly like the whole text.
constexpr int kMaxZiffern = 120;

// Exponent digits saturate here; digit counts need no limit, since no input is long
// enough to overflow a 64-bit counter. Before conversion the exponent is clamped far
// beyond where every float has over- or underflowed.
constexpr std::int64_t kMaxHoch = 1'000'000'000'000'000;
constexpr std::int64_t kMaxExponent = 100000;

bool istZiffer(int c) { return c >= '0' && c <= '9'; }

// Digits of a number as read: value = ziffern * 10^exponent, plus "a bit more" when
// weitereZiffer is set (a non-zero digit beyond the kept ones).
struct Dezimal {
  bool negativ = false;
  char ziffern[kMaxZiffern];
  int anzahl = 0;
  std::uint32_t anfang = 0;  // the value of the first up to 9 kept digits
  bool weitereZiffer = false;
  std::int64_t exponent = 0;

  // Takes one digit, before or after the decimal point.
  void nimm(int c, bool nachPunkt) {
    if (anzahl == 0 && c == '0') {
      if (nachPunkt) --exponent;  // a leading zero is only counted
    } else if (anzahl < kMaxZiffern) {
      if (anzahl < 9) anfang = anfang * 10 + static_cast<std::uint32_t>(c - '0');
      ziffern[anzahl++] = static_cast<char>(c);
      if (nachPunkt) --exponent;
    } else {
      weitereZiffer = weitereZiffer || c != '0';
      if (!nachPunkt) ++exponent;
    }
  }
};

std::int64_t begrenzt(std::int64_t x) { return std::clamp(x, -kMaxExponent, kMaxExponent); }

// The nearest float to the digits; a non-zero digit beyond the kept ones counts as a 1
// after them, which rounds the same way.
float zuFloat(const Dezimal& z) {
  float wert = 0.0f;
  if (z.anzahl > 0) {
    char text[kMaxZiffern + 1];
    std::copy(z.ziffern, z.ziffern + z.anzahl, text);
    auto laenge = static_cast<std::size_t>(z.anzahl);
    std::int64_t exponent = z.exponent;
    if (z.weitereZiffer) {
      text[laenge++] = '1';
      --exponent;
    }
    wert = naechsterFloat(std::string_view(text, laenge), begrenzt(exponent));
  }
  return z.negativ ? -wert : wert;
}

// The common short number ("100", "-12.5", "0.328"), read within the bytes at hand:
// at most 7 digits with at most one point and no exponent, followed by a byte that
// ends it. The digits and ten to at most the 7th are exact floats, so one float
// division rounds it correctly (Clinger). Returns the length taken, 0 if the text is not
// of this kind; then nothing is taken and the general reading below starts over.
std::size_t kurzeZahl(std::string_view vorrat, float& wert) {
  const char* p = vorrat.data();
  const char* const ende = p + vorrat.size();
  const bool negativ = p != ende && *p == '-';
  if (p != ende && (*p == '-' || *p == '+')) ++p;
  // Digits, then perhaps a point and more digits; one loop each keeps the branches
  // predictable.
  std::uint32_t ganz = 0;
  const char* const anfang = p;
  for (; p != ende && istZiffer(*p) && p - anfang < 8; ++p) {
    ganz = ganz * 10 + static_cast<std::uint32_t>(*p - '0');
  }
  int ziffern = static_cast<int>(p - anfang);
  std::uint32_t teiler = 1;  // ten to the number of digits after the point
  if (p != ende && *p == '.') {
    const char* const bruch = ++p;
    for (; p != ende && istZiffer(*p) && p - bruch < 8; ++p) {
      ganz = ganz * 10 + static_cast<std::uint32_t>(*p - '0');
      teiler *= 10;
    }
    ziffern += static_cast<int>(p - bruch);
  }
  // The number must end within the bytes at hand, with no exponent and no more digits.
  if (ziffern == 0 || ziffern > 7 || p == ende || istZiffer(*p) || *p == 'e' || *p == 'E') {
    return 0;
  }
  wert = static_cast<float>(ganz) / static_cast<float>(teiler);
  if (negativ) wert = -wert;
  return static_cast<std::size_t>(p - vorrat.data());
}

// Every other number, one byte at a time. Kept out of line, so the short path above
// does not pay for this one's set-up.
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
  const float wert = zuFloat(z);
  if (std::isinf(wert)) return {Zahlart::zuGross, 0.0f};
  return {Zahlart::zahl, wert};
}

}  // namespace

Zahl scanneZahl(Leser& ein) {
  float kurz;
  if (const std::size_t laenge = kurzeZahl(ein.vorrat(), kurz)) {
    ein.nimm(laenge);
    return {Zahlart::zahl, kurz};
  }
  return scanneLang(ein);
}

}  // namespace teller
