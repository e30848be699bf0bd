// Checks the number scanner on arbitrary bytes: it takes exactly the longest prefix
// that the grammar allows without giving anything back, rejects exactly the incomplete
// texts, and converts every accepted text like glibc's correctly rounded strtof.
// Inputs of even length reach the scanner whole, the others in blocks of one to four
// bytes, so that a number often goes on across the end of a block.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "teller/leser.h"
#include "teller/zahlscanner.h"
#include "tests/speicherkonsole.h"

namespace {

bool ziffer(char c) { return c >= '0' && c <= '9'; }

struct Erwartet {
  std::size_t laenge;  // characters taken
  bool vollstaendig;   // whether they form a number
};

// The grammar, written out once more as plainly as possible.
Erwartet grammatik(const std::string& s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool ziffern = false;
  bool punkt = false;
  while (i < s.size() && (ziffer(s[i]) || (s[i] == '.' && !punkt))) {
    ziffern = ziffern || ziffer(s[i]);
    punkt = punkt || s[i] == '.';
    ++i;
  }
  if (!ziffern) return {i, false};
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t anfang = i;
    while (i < s.size() && ziffer(s[i])) ++i;
    return {i, i > anfang};
  }
  return {i, true};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string text(reinterpret_cast<const char*>(daten), groesse);
  const std::size_t block = groesse % 2 == 0 ? std::string::npos : 1 + groesse / 2 % 4;
  teller::test::Textleser textleser(text, block);
  teller::Leser& leser = textleser.leser();
  const teller::Zahl zahl = teller::scanneZahl(leser);
  std::size_t rest = 0;
  for (int c = leser.sieh(); c != teller::Leser::kKeinByte; c = leser.naechstes()) ++rest;
  const Erwartet erwartet = grammatik(text);
  if (groesse - rest != erwartet.laenge) std::abort();
  if (!erwartet.vollstaendig) {
    if (zahl.art != teller::Zahlart::keineZahl) std::abort();
    return 0;
  }
  const std::string genommen = text.substr(0, erwartet.laenge);
  const float referenz = std::strtof(genommen.c_str(), nullptr);
  if (std::isinf(referenz)) {
    if (zahl.art != teller::Zahlart::zuGross) std::abort();
  } else if (zahl.art != teller::Zahlart::zahl ||
             std::bit_cast<std::uint32_t>(zahl.wert) != std::bit_cast<std::uint32_t>(referenz)) {
    std::abort();
  }
  return 0;
}
