#include "teller/eingabe.h"

#include <algorithm>

namespace teller {

namespace {

using Traits = std::streambuf::traits_type;

bool istLeerraum(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips white space and returns the input's buffer, or nullptr at end of input.
std::streambuf* vorDemWort(std::istream& ein) {
#ifdef TELLER_FLUSH_EVERY_READ
  // Only for the benchmark: the naive build that flushes before every single read.
  if (ein.tie() != nullptr) ein.tie()->flush();
#endif
  std::streambuf* puffer = ein.rdbuf();
  int c = puffer->sgetc();
  while (istLeerraum(c)) c = puffer->snextc();
  return c == Traits::eof() ? nullptr : puffer;
}

}  // namespace

void Name::anhaengen(char c) {
  if (laenge < kKopf) kopf[laenge++] = c;
}

bool Name::ist(std::string_view text) const {
  return laenge == text.size() && std::equal(text.begin(), text.end(), kopf);
}

std::optional<char> liesAktion(std::istream& ein) {
  std::streambuf* puffer = vorDemWort(ein);
  if (puffer == nullptr) return std::nullopt;
  return Traits::to_char_type(puffer->sbumpc());
}

std::optional<Name> liesName(std::istream& ein) {
  std::streambuf* puffer = vorDemWort(ein);
  if (puffer == nullptr) return std::nullopt;
  Name name;
  for (int c = puffer->sgetc(); c != Traits::eof() && !istLeerraum(c); c = puffer->snextc()) {
    name.anhaengen(Traits::to_char_type(c));
  }
  return name;
}

std::optional<Zahl> liesBetrag(std::istream& ein) {
  std::streambuf* puffer = vorDemWort(ein);
  if (puffer == nullptr) return std::nullopt;
  const Zahl zahl = scanneZahl(*puffer);
  if (zahl.art != Zahlart::zahl) {
    int c = puffer->sgetc();
    while (c != Traits::eof() && !istLeerraum(c)) c = puffer->snextc();
  }
  return zahl;
}

}  // namespace teller
