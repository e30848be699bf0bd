#include "teller/eingabe.h"

#include "teller/leser.h"

namespace teller {

namespace {

// Space, or one of \t \n \v \f \r, which are the codes 9 to 13.
bool istLeerraum(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool istKeinLeerraum(int c) { return !istLeerraum(c); }

// Skips white space; false at end of input.
bool vorDemWort(Leser& ein) {
  return ein.nimmSolange(istLeerraum, [](int) {}) != Leser::kKeinByte;
}

}  // namespace

std::optional<char> liesAktion(Leser& ein) {
  if (!vorDemWort(ein)) return std::nullopt;
  const auto c = static_cast<char>(ein.sieh());
  ein.nimm();  // no look beyond the letter: the next prompt comes first
  return c;
}

std::optional<Name> liesName(Leser& ein) {
  if (!vorDemWort(ein)) return std::nullopt;
  Name name;
  ein.nimmSolange(istKeinLeerraum, [&name](int c) { name.anhaengen(static_cast<char>(c)); });
  // A word that a failed read cut off is no word: only the real end of the input ends
  // one as it stands.
  if (ein.fehler() != 0) return std::nullopt;
  return name;
}

std::optional<Zahl> liesBetrag(Leser& ein) {
  if (!vorDemWort(ein)) return std::nullopt;
  const Zahl zahl = scanneZahl(ein);
  if (zahl.art != Zahlart::zahl) ein.nimmSolange(istKeinLeerraum, [](int) {});
  // As for a word, a number that a failed read cut off is none.
  if (ein.fehler() != 0) return std::nullopt;
  return zahl;
}

}  // namespace teller
