#include "teller/schreiber.h"

#include <cassert>
#include <cstring>
#include <utility>

#include "teller/bildschirmzeile.h"

namespace teller {

Schreiber::Schreiber(Senke senke, std::span<char> puffer, Bildschirmzeile& zeile)
    : senke(std::move(senke)), puffer(puffer), zeile(zeile) {
  assert(!puffer.empty());
}

void Schreiber::schreibeGeteilt(std::string_view text) {
  while (text.size() > puffer.size() - gefuellt) {
    const std::size_t teil = puffer.size() - gefuellt;
    std::memcpy(puffer.data() + gefuellt, text.data(), teil);
    gefuellt += teil;
    text.remove_prefix(teil);
    leeren();
  }
  std::memcpy(puffer.data() + gefuellt, text.data(), text.size());
  gefuellt += text.size();
}

bool Schreiber::leeren() {
  const char* rest = puffer.data();
  const char* const ende = rest + gefuellt;
  gefuellt = 0;
  while (rest != ende && fehlerNummer == 0) {
    const Uebertragung u = senke(rest, static_cast<std::size_t>(ende - rest));
    zeile.ausgegeben(std::string_view(rest, u.anzahl));
    rest += u.anzahl;
    fehlerNummer = u.fehler;
  }
  return fehlerNummer == 0;
}

// The line break goes out in one write with the output before it: written alone just
// before the program ended, wine's console showed no line break.
bool Schreiber::abschliessen() {
  if (zeile.offen(std::string_view(puffer.data(), gefuellt))) schreibe("\n");
  return leeren();
}

}  // namespace teller
