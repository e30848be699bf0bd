// Checks the number writing and reading on one float, given by its bits: the text the
// formatter writes against the C library's %g, and what the scanner reads from the
// float's nine-digit text, from the exact midpoint to the next float up, from that
// midpoint plus and minus one unit far beyond the digits it keeps, and from texts of 15
// to 19 digits a hair around the midpoint. What the scanner must read is worked out
// from the bits alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "teller/zahlformat.h"

namespace teller {

// The comparisons made on each float; all but the first only on finite ones.
enum class Vergleich {
  format,       // formatZahl against %g of the float widened to double, "nan" unsigned;
                // twice, formatted and then kept
  neunZiffern,  // the %.9g text reads back as the same float
  mitte,        // the exact midpoint to the next float up rounds to the even one of the two
  darueber,     // the midpoint plus one far unit rounds up
  darunter,     // the midpoint minus one far unit rounds down
  // For each length of 15 to 19 significant digits, in several forms and blocks:
  kurzUnter,     // the midpoint rounded to them, less one unit in the last, rounds down
  kurzGerundet,  // the midpoint rounded to them rounds to the float on its side, or to even
  kurzUeber,     // the midpoint rounded to them, plus one unit in the last, rounds up
};
inline constexpr int kVergleiche = 8;

// What the output calls a comparison.
const char* vergleichName(Vergleich v);

// A comparison that failed: on which float, the input text, what came out, what should.
struct Abweichung {
  Vergleich vergleich;
  std::uint32_t bits;
  std::string eingabe;
  std::string ergebnis;
  std::string erwartet;
};

// Counts of floats and comparisons, and the first disagreements.
struct Bilanz {
  static constexpr std::size_t kErste = 20;  // disagreements kept in full

  std::uint64_t floats = 0;
  std::uint64_t vergleiche = 0;
  std::array<std::uint64_t, kVergleiche> abweichungen{};  // by Vergleich
  std::vector<Abweichung> erste;  // the first kErste disagreements, as found

  // All disagreements, of every kind.
  std::uint64_t abweichungenInsgesamt() const;
  // Adds the counts of `andere`, and its disagreements while fewer than kErste are kept.
  void dazu(const Bilanz& andere);
};

// Makes every comparison on the float with these bits and adds them to `bilanz`; the
// text is written twice through `zahltext`, the second time from the text kept there.
// REQUIRES: no other thread uses `zahltext`.
void pruefeFloat(std::uint32_t bits, Zahltext& zahltext, Bilanz& bilanz);

// The exact midpoint between the finite float with magnitude bits `betrag` and the next
// float up, as a text for the scanner (plain from 1e-4 on, in e notation below).
// REQUIRES: betrag < 0x7f800000.
std::string mitteAlsText(std::uint32_t betrag);

// The same midpoint rounded to `stellen` significant digits, half up, then moved by
// `schritt` units in the last digit, written as %g writes numbers: the text a
// comparison kurz... starts from, before it is given its form.
// REQUIRES: betrag < 0x7f800000, 1 <= stellen <= 100, -1 <= schritt <= 1.
std::string kurzAlsText(std::uint32_t betrag, std::size_t stellen, int schritt);

}  // namespace teller
