#include "pruefung/floatpruefung.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "teller/dezimalwert.h"
#include "teller/leser.h"
#include "teller/zahlformat.h"
#include "teller/zahlscanner.h"
#include "tests/speicherkonsole.h"

namespace teller {

namespace {

constexpr std::uint32_t kVorzeichen = 0x80000000;

// The significant digit at which the far unit is added or taken away. The exact value
// of a midpoint has at most 113 significant digits, and the scanner keeps 120.
constexpr std::size_t kFernstelle = 200;

// A non-negative integer in base 10^9, least significant place first: 13 places hold
// the largest one needed, 2^25 × 5^150 < 10^113.
struct Dezimalzahl {
  static constexpr std::uint32_t kBasis = 1'000'000'000;
  std::array<std::uint32_t, 13> stellen{};
  std::size_t laenge = 1;
};

// x × faktor.
Dezimalzahl mal(const Dezimalzahl& x, std::uint32_t faktor) {
  Dezimalzahl y;
  std::uint64_t uebertrag = 0;
  for (std::size_t i = 0; i < x.laenge; ++i) {
    const std::uint64_t wert = std::uint64_t{x.stellen[i]} * faktor + uebertrag;
    y.stellen[i] = static_cast<std::uint32_t>(wert % Dezimalzahl::kBasis);
    uebertrag = wert / Dezimalzahl::kBasis;
  }
  y.laenge = x.laenge;
  for (; uebertrag != 0; uebertrag /= Dezimalzahl::kBasis) {
    assert(y.laenge < y.stellen.size());
    y.stellen[y.laenge++] = static_cast<std::uint32_t>(uebertrag % Dezimalzahl::kBasis);
  }
  return y;
}

// basis^0 to basis^(anzahl - 1).
template <std::size_t anzahl>
std::array<Dezimalzahl, anzahl> potenzen(std::uint32_t basis) {
  std::array<Dezimalzahl, anzahl> p;
  p[0].stellen[0] = 1;
  for (std::size_t k = 1; k < anzahl; ++k) p[k] = mal(p[k - 1], basis);
  return p;
}

// The decimal digits of x, without leading zeros.
std::string ziffernVon(const Dezimalzahl& x) {
  std::string text = std::to_string(x.stellen[x.laenge - 1]);
  for (std::size_t i = x.laenge - 1; i-- > 0;) {
    char stelle[9];
    std::uint32_t rest = x.stellen[i];
    for (std::size_t k = 9; k-- > 0; rest /= 10) stelle[k] = static_cast<char>('0' + rest % 10);
    text.append(stelle, sizeof stelle);
  }
  return text;
}

// A decimal number as d0.d1d2... × 10^exponent. A midpoint's digits have neither
// leading nor trailing zeros; the short texts made from it keep their trailing zeros,
// and one stepped down from 10...0 starts with a 0.
struct Dezimal {
  std::string ziffern;
  int exponent;
};

// The exact midpoint between the float with magnitude bits `betrag` and the next one
// up. The float is m × 2^e, so the midpoint is (2m + 1) × 2^(e - 1): an integer for
// e >= 1, and otherwise (2m + 1) × 5^(1 - e) × 10^(e - 1), a finite decimal fraction.
Dezimal mitte(std::uint32_t betrag) {
  // The largest float is (2^24 - 1) × 2^104, the smallest midpoint 2^-150.
  static const auto kZweierPotenzen = potenzen<104>(2);
  static const auto kFuenferPotenzen = potenzen<151>(5);
  const auto feld = static_cast<int>(betrag >> 23);
  const std::uint32_t m = (betrag & 0x7fffff) | (feld != 0 ? 0x800000 : 0);
  const int e = std::max(feld, 1) - 150;
  const auto k = static_cast<std::size_t>(std::abs(e - 1));
  const Dezimalzahl n = mal(e >= 1 ? kZweierPotenzen[k] : kFuenferPotenzen[k], 2 * m + 1);
  Dezimal d{ziffernVon(n), 0};
  d.exponent = static_cast<int>(d.ziffern.size()) - 1 + std::min(e - 1, 0);
  d.ziffern.erase(d.ziffern.find_last_not_of('0') + 1);
  return d;
}

// The number as a text: plain from 1e-4 on, in e notation below, the way %g switches.
std::string alsText(bool negativ, const Dezimal& d) {
  std::string text = negativ ? "-" : "";
  const std::string_view ziffern = d.ziffern;
  if (d.exponent < -4) {
    text += ziffern[0];
    if (ziffern.size() > 1) text.append(".").append(ziffern.substr(1));
    text += 'e' + std::to_string(d.exponent);
  } else if (d.exponent < 0) {
    text.append("0.").append(static_cast<std::size_t>(-d.exponent - 1), '0').append(ziffern);
  } else {
    const auto ganz = static_cast<std::size_t>(d.exponent) + 1;
    text.append(ziffern.substr(0, ganz));
    if (ziffern.size() < ganz) text.append(ganz - ziffern.size(), '0');
    if (ziffern.size() > ganz) text.append(".").append(ziffern.substr(ganz));
  }
  return text;
}

// What the scanner should read: the float with these bits, or zuGross for the bits of
// an infinity.
struct Soll {
  Zahlart art;
  std::uint32_t bits;  // those of the value read, +0 unless art is zahl
};

Soll soll(bool negativ, std::uint32_t betrag) {
  if (betrag >= kUnendlich) return {Zahlart::zuGross, 0};
  return {Zahlart::zahl, (negativ ? kVorzeichen : 0) | betrag};
}

// The C library's text of `wert` in `format`: %g or %.9g.
std::string gedruckt(const char* format, double wert) {
  char text[32];
  const int laenge = std::snprintf(text, sizeof text, format, wert);
  if (laenge <= 0 || laenge >= static_cast<int>(sizeof text)) return "(snprintf failed)";
  return std::string(text, static_cast<std::size_t>(laenge));
}

std::string hex(std::uint32_t bits) {
  std::string text = "0x00000000";
  for (std::size_t i = text.size(); bits != 0; bits >>= 4) {
    text[--i] = "0123456789abcdef"[bits & 15];
  }
  return text;
}

std::string beschreibe(Zahlart art, std::uint32_t bits, std::string_view rest) {
  std::string text;
  if (art == Zahlart::zahl) {
    text = hex(bits) + " (" + gedruckt("%.9g", std::bit_cast<float>(bits)) + ")";
  } else {
    text = art == Zahlart::zuGross ? "zuGross" : "keineZahl";
    if (bits != 0) text += " with value " + hex(bits);
  }
  if (rest != "\n") text += " leaving \"" + std::string(rest) + "\" instead of a newline";
  return text;
}

void melde(Bilanz& bilanz, Vergleich v, std::uint32_t bits, std::string eingabe,
           std::string ergebnis, std::string erwartet) {
  ++bilanz.abweichungen[static_cast<std::size_t>(v)];
  if (bilanz.erste.size() < Bilanz::kErste) {
    bilanz.erste.push_back({v, bits, std::move(eingabe), std::move(ergebnis), std::move(erwartet)});
  }
}

// Formats the float twice through `zahltext`: the first time it is formatted (unless
// it was the last one written there), the second time its text is the one kept. Both
// must be %g's.
void pruefeFormat(std::uint32_t bits, Zahltext& zahltext, Bilanz& bilanz) {
  const float wert = std::bit_cast<float>(bits);
  const std::string erwartet = std::isnan(wert) ? "nan" : gedruckt("%g", wert);
  for (const char* mal : {"", " (kept)"}) {
    char text[kZahlMaxLaenge];
    const std::string_view ist(text,
                               static_cast<std::size_t>(zahltext.formatZahl(text, wert) - text));
    ++bilanz.vergleiche;
    if (ist != erwartet) {
      melde(bilanz, Vergleich::format, bits, hex(bits) + mal, std::string(ist), erwartet);
    }
  }
}

// Scans `text` followed by a newline, handed over in blocks of at most `block` bytes
// (all of it at hand as after white space, unless smaller), and compares with what it
// should give: the number, and the newline left in the input.
void pruefeLesen(Vergleich v, std::uint32_t bits, std::string text, Soll s, Bilanz& bilanz,
                 std::size_t block = std::string::npos) {
  text += '\n';
  test::Textleser textleser(text, block);
  Leser& ein = textleser.leser();
  ein.sieh();
  const Zahl zahl = scanneZahl(ein);
  const auto ist = std::bit_cast<std::uint32_t>(zahl.wert);
  std::string rest;
  for (int c = ein.sieh(); c != Leser::kKeinByte; c = ein.naechstes()) {
    rest += static_cast<char>(c);
  }
  ++bilanz.vergleiche;
  if (zahl.art != s.art || ist != s.bits || rest != "\n") {
    std::string ergebnis = beschreibe(zahl.art, ist, rest);
    text.pop_back();
    if (block != std::string::npos) text += " (in blocks of " + std::to_string(block) + ")";
    melde(bilanz, v, bits, std::move(text), std::move(ergebnis), beschreibe(s.art, s.bits, "\n"));
  }
}

// The texts of 15 to 19 significant digits around a midpoint. A double rounded to a
// float goes wrong only a hair around a midpoint, and only texts of up to 19 digits fit
// the 64-bit word, up to 15 or 16 (w < 2^53) the fast route: so the midpoint is rounded
// to each of these lengths, and stepped one unit in the last digit down and up, which
// puts the text below and above it. A unit there is at most 10^-14 of the value, the
// rounding half of one: far less than the distance to the neighbouring midpoints (more
// than 2^-25 of the value), so each text still rounds to one of the two floats beside
// the midpoint. The exponents w × 10^q they give run from q = -64 to 24, the fast
// route's limits 0, 1, ±22 and ±23 among them, and w passes 2^53 and 2^54 at 16 and 17
// digits.
constexpr std::size_t kKurzVon = 15;
constexpr std::size_t kKurzBis = 19;

// d plus one unit in its last digit; 9...9 becomes 10...0, one digit longer.
void einsDazu(Dezimal& d) {
  std::size_t i = d.ziffern.size();
  while (i > 0 && d.ziffern[i - 1] == '9') d.ziffern[--i] = '0';
  if (i == 0) {
    d.ziffern.insert(0, 1, '1');
    ++d.exponent;
  } else {
    ++d.ziffern[i - 1];
  }
}

// d minus one unit in its last digit, d > 0; 10...0 becomes 09...9.
void einsWeg(Dezimal& d) {
  std::size_t i = d.ziffern.size();
  while (d.ziffern[--i] == '0') d.ziffern[i] = '9';
  --d.ziffern[i];
}

// The midpoint `genau` rounded to `stellen` significant digits, half up, trailing
// zeros kept (the scanner reads them as digits); `seite` says whether that lies below
// (-1), on (0) or above (1) the midpoint.
struct Gerundet {
  Dezimal zahl;
  int seite;
};

Gerundet gerundet(const Dezimal& genau, std::size_t stellen) {
  Gerundet g{{genau.ziffern.substr(0, stellen), genau.exponent}, 0};
  if (genau.ziffern.size() <= stellen) {
    g.zahl.ziffern.resize(stellen, '0');
  } else if (genau.ziffern[stellen] < '5') {
    g.seite = -1;
  } else {
    g.seite = 1;
    einsDazu(g.zahl);
    g.zahl.ziffern.resize(stellen);  // drops the 0 that a carry out of 9...9 added
  }
  return g;
}

// The number after `vorn` (its sign, and any leading zeros), as %.Ng writes it for its
// N digits, or always in e notation; the exponent gets its sign and at least
// `hochStellen` digits. The first digit may be a 0.
std::string wieG(const char* vorn, const Dezimal& d, bool immerE, char e, std::size_t hochStellen) {
  std::string text = vorn;
  const std::string_view ziffern = d.ziffern;
  if (!immerE && d.exponent >= -4 && d.exponent < static_cast<int>(ziffern.size())) {
    if (d.exponent < 0) {
      text.append("0.").append(static_cast<std::size_t>(-d.exponent - 1), '0').append(ziffern);
    } else {
      const auto ganz = static_cast<std::size_t>(d.exponent) + 1;
      text.append(ziffern.substr(0, ganz));
      if (ziffern.size() > ganz) text.append(".").append(ziffern.substr(ganz));
    }
    return text;
  }
  text += ziffern[0];
  if (ziffern.size() > 1) text.append(".").append(ziffern.substr(1));
  text += e;
  text += d.exponent < 0 ? '-' : '+';
  const std::string hoch = std::to_string(std::abs(d.exponent));
  if (hoch.size() < hochStellen) text.append(hochStellen - hoch.size(), '0');
  return text.append(hoch);
}

// The text of `d` in the form numbered `form` (0 to 3), so that the scanner meets
// them all: as %g writes it; the digits as an integer and the exponent after E, with a
// plus sign; after leading zeros, with E; in e notation with a plus sign and an
// exponent of three digits.
std::string inForm(bool negativ, const Dezimal& d, std::size_t form) {
  const char* const vorzeichen = negativ ? "-" : "+";
  switch (form) {
    case 0:
      return wieG(negativ ? "-" : "", d, false, 'e', 2);
    case 1: {
      std::string text = vorzeichen;
      text.append(d.ziffern).append("E");
      return text.append(std::to_string(d.exponent - static_cast<int>(d.ziffern.size()) + 1));
    }
    case 2:
      return wieG(negativ ? "-000" : "000", d, false, 'E', 2);
    default:
      return wieG(vorzeichen, d, true, 'E', 3);
  }
}

// Reads the text of `d` of number `nummer` among a float's, in a form and blocks that
// change from one text to the next: read whole, one byte at a time, or in blocks of 2
// to 16 bytes, which split it at every place.
void pruefeKurz(Vergleich v, std::uint32_t bits, const Dezimal& d, Soll s, std::size_t nummer,
                Bilanz& bilanz) {
  const bool negativ = (bits & kVorzeichen) != 0;
  const std::size_t art = (bits + nummer) % 3;
  const std::size_t block = art == 0 ? std::string::npos : art == 1 ? 1 : 2 + (bits + nummer) % 15;
  pruefeLesen(v, bits, inForm(negativ, d, (bits / 3 + nummer) % 4), s, bilanz, block);
}

}  // namespace

const char* vergleichName(Vergleich v) {
  switch (v) {
    case Vergleich::format:
      return "%g text";
    case Vergleich::neunZiffern:
      return "%.9g read back";
    case Vergleich::mitte:
      return "midpoint to even";
    case Vergleich::darueber:
      return "midpoint + far unit up";
    case Vergleich::darunter:
      return "midpoint - far unit down";
    case Vergleich::kurzUnter:
      return "15-19 digits, 1 below";
    case Vergleich::kurzGerundet:
      return "15-19 digits, rounded";
    case Vergleich::kurzUeber:
      return "15-19 digits, 1 above";
  }
  return "?";
}

std::uint64_t Bilanz::abweichungenInsgesamt() const {
  std::uint64_t summe = 0;
  for (const std::uint64_t a : abweichungen) summe += a;
  return summe;
}

void Bilanz::dazu(const Bilanz& andere) {
  floats += andere.floats;
  vergleiche += andere.vergleiche;
  for (std::size_t i = 0; i < abweichungen.size(); ++i) abweichungen[i] += andere.abweichungen[i];
  for (const Abweichung& a : andere.erste) {
    if (erste.size() < kErste) erste.push_back(a);
  }
}

std::string mitteAlsText(std::uint32_t betrag) {
  assert(betrag < kUnendlich);
  return alsText(false, mitte(betrag));
}

std::string kurzAlsText(std::uint32_t betrag, std::size_t stellen, int schritt) {
  assert(betrag < kUnendlich && stellen >= 1 && stellen <= 100 && std::abs(schritt) <= 1);
  Dezimal d = gerundet(mitte(betrag), stellen).zahl;
  if (schritt < 0) einsWeg(d);
  if (schritt > 0) einsDazu(d);
  return inForm(false, d, 0);
}

void pruefeFloat(std::uint32_t bits, Zahltext& zahltext, Bilanz& bilanz) {
  ++bilanz.floats;
  pruefeFormat(bits, zahltext, bilanz);
  const bool negativ = (bits & kVorzeichen) != 0;
  const std::uint32_t betrag = bits & ~kVorzeichen;
  if (betrag >= kUnendlich) return;  // inf and nan, which the scanner does not read

  const std::string neun = gedruckt("%.9g", std::bit_cast<float>(bits));
  pruefeLesen(Vergleich::neunZiffern, bits, neun, soll(negativ, betrag), bilanz);

  // Between the float and the next one up, the even one has its last bit clear; above
  // the largest float, the next one up is +inf, which is even.
  const Dezimal genau = mitte(betrag);
  const std::uint32_t gerade = (betrag & 1) == 0 ? betrag : betrag + 1;
  pruefeLesen(Vergleich::mitte, bits, alsText(negativ, genau), soll(negativ, gerade), bilanz);

  // The midpoint's last digit is not 0, so taking one unit away borrows nothing from it.
  assert(genau.ziffern.size() < kFernstelle);
  Dezimal darueber = genau;
  darueber.ziffern.resize(kFernstelle - 1, '0');
  darueber.ziffern += '1';
  pruefeLesen(Vergleich::darueber, bits, alsText(negativ, darueber), soll(negativ, betrag + 1),
              bilanz);
  Dezimal darunter = genau;
  --darunter.ziffern.back();
  darunter.ziffern.resize(kFernstelle, '9');
  pruefeLesen(Vergleich::darunter, bits, alsText(negativ, darunter), soll(negativ, betrag), bilanz);

  std::size_t nummer = 0;
  for (std::size_t stellen = kKurzVon; stellen <= kKurzBis; ++stellen) {
    const Gerundet g = gerundet(genau, stellen);
    Dezimal unten = g.zahl;
    einsWeg(unten);
    Dezimal oben = g.zahl;
    einsDazu(oben);
    const std::uint32_t naechster = g.seite < 0 ? betrag : g.seite > 0 ? betrag + 1 : gerade;
    pruefeKurz(Vergleich::kurzUnter, bits, unten, soll(negativ, betrag), nummer++, bilanz);
    pruefeKurz(Vergleich::kurzGerundet, bits, g.zahl, soll(negativ, naechster), nummer++, bilanz);
    pruefeKurz(Vergleich::kurzUeber, bits, oben, soll(negativ, betrag + 1), nummer++, bilanz);
  }
}

}  // namespace teller
