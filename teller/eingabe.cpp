#include "teller/eingabe.h"

namespace teller {

namespace {

// Space, or one of \t \n \v \f \r, which are the codes 9 to 13.
bool istLeerraum(int c) { return c == ' ' || static_cast<unsigned>(c - '\t') <= '\r' - '\t'; }

bool istKeinLeerraum(int c) { return !istLeerraum(c); }

// Skips white space; false at end of input.
bool vorDemWort(Leser& ein) {
#ifdef TELLER_FLUSH_EVERY_READ
  // Only for the benchmark: the naive build that flushes before every single read.
  ein.ausgabeZeigen();
#endif
  return ein.nimmSolange(istLeerraum, [](int) {}) != Leser::kEnde;
}

}  // namespace

std::optional<char> liesAktion(Leser& ein) {
  if (!vorDemWort(ein)) return std::nullopt;
  const auto c = static_cast<char>(ein.sieh());
  ein.weiter();  // no look beyond the letter: the next prompt comes first
  return c;
}

std::optional<Name> liesName(Leser& ein) {
  if (!vorDemWort(ein)) return std::nullopt;
  Name name;
  ein.nimmSolange(istKeinLeerraum, [&name](int c) { name.anhaengen(static_cast<char>(c)); });
  return name;
}

std::optional<Zahl> liesBetrag(Leser& ein) {
  if (!vorDemWort(ein)) return std::nullopt;
  const Zahl zahl = scanneZahl(ein);
  if (zahl.art != Zahlart::zahl) ein.nimmSolange(istKeinLeerraum, [](int) {});
  return zahl;
}

}  // namespace teller
