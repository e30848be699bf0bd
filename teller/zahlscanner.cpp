#include "teller/zahlscanner.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

// Small inputs ("100", "0.328", "-2.5e3") take Clinger's fast path: at most 7 digits are
// exact in a float, so are powers of ten up to 10^10, and one correctly rounded float
// multiplication or division of two exact values is the correctly rounded result.
bool schnellerWeg(const Dezimal& z, float& wert) {
#if FLT_EVAL_METHOD == 0
  static constexpr float kZehnerpotenz[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                            1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  if (z.weitereZiffer || z.anzahl > 7 || z.exponent < -10 || z.exponent > 10) return false;
  const auto m = static_cast<float>(z.anfang);
  wert = z.exponent >= 0 ? m * kZehnerpotenz[z.exponent] : m / kZehnerpotenz[-z.exponent];
  return true;
#else
  (void)z;
  (void)wert;
  return false;
#endif
}

// The nearest float to the digits; strtof is correctly rounded and, given no decimal
// point, does not depend on the locale.
float zuFloat(const Dezimal& z) {
  float wert = 0.0f;
  if (z.anzahl > 0 && !schnellerWeg(z, wert)) {
    char text[kMaxZiffern + 16];
    std::copy(z.ziffern, z.ziffern + z.anzahl, text);
    int laenge = z.anzahl;
    std::int64_t exponent = z.exponent;
    if (z.weitereZiffer) {
      text[laenge++] = '1';
      --exponent;
    }
    std::snprintf(text + laenge, sizeof text - static_cast<std::size_t>(laenge), "e%lld",
                  static_cast<long long>(begrenzt(exponent)));
    wert = std::strtof(text, nullptr);
  }
  return z.negativ ? -wert : wert;
}

// The common short number ("100", "-12.5", "0.328"), read within the bytes at hand:
// at most 7 digits with at most one point and no exponent, followed by a byte that
// ends it. Its value is exact in the 7 digits and ten to at most the 7th, so one float
// division rounds it correctly (Clinger). Returns the length taken, 0 if the text is not
// of this kind; then nothing is taken and the general reading below starts over.
std::size_t kurzeZahl(std::string_view vorrat, float& wert) {
#if FLT_EVAL_METHOD == 0
  static constexpr float kZehnerpotenz[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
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
  int nachPunkt = 0;
  if (p != ende && *p == '.') {
    const char* const bruch = ++p;
    for (; p != ende && istZiffer(*p) && p - bruch < 8; ++p) {
      ganz = ganz * 10 + static_cast<std::uint32_t>(*p - '0');
    }
    nachPunkt = static_cast<int>(p - bruch);
    ziffern += nachPunkt;
  }
  // The number must end within the bytes at hand, with no exponent and no more digits.
  if (ziffern == 0 || ziffern > 7 || p == ende || istZiffer(*p) || *p == 'e' || *p == 'E') {
    return 0;
  }
  const float m = static_cast<float>(ganz);
  wert = nachPunkt > 0 ? m / kZehnerpotenz[nachPunkt] : m;
  if (negativ) wert = -wert;
  return static_cast<std::size_t>(p - vorrat.data());
#else
  (void)vorrat;
  (void)wert;
  return 0;
#endif
}

// Every other number, one byte at a time. Kept out of line, so the short path above
// does not pay for this one's set-up.
[[gnu::noinline]] Zahl scanneLang(Leser& ein) {
  Dezimal z;
  int c = ein.sieh();
  if (c == '+' || c == '-') {
    z.negativ = c == '-';
    c = ein.naechstes();
  }
  // Digits with at most one point: digits, then a point and more digits.
  bool ziffer = false;
  c = ein.nimmSolange(istZiffer, [&](int d) {
    ziffer = true;
    z.nimm(d, false);
  });
  if (c == '.') {
    ein.weiter();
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
    c = ein.nimmSolange(istZiffer,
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
    ein.weiter(laenge);
    return {Zahlart::zahl, kurz};
  }
  return scanneLang(ein);
}

}  // namespace teller
