#include "teller/eingabe.h"

namespace teller {

namespace {

bool istLeerraum(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips white space; false at end of input.
bool vorDemWort(Leser& ein) {
#ifdef TELLER_FLUSH_EVERY_READ
  // Only for the benchmark: the naive build that flushes before every single read.
  ein.ausgabeZeigen();
#endif
  int c = ein.sieh();
  while (istLeerraum(c)) c = ein.naechstes();
  return c != Leser::kEnde;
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
  for (int c = ein.sieh(); c != Leser::kEnde && !istLeerraum(c); c = ein.naechstes()) {
    name.anhaengen(static_cast<char>(c));
  }
  return name;
}

std::optional<Zahl> liesBetrag(Leser& ein) {
  if (!vorDemWort(ein)) return std::nullopt;
  const Zahl zahl = scanneZahl(ein);
  if (zahl.art != Zahlart::zahl) {
    int c = ein.sieh();
    while (c != Leser::kEnde && !istLeerraum(c)) c = ein.naechstes();
  }
  return zahl;
}

}  // namespace teller
