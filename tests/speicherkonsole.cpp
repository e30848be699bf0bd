#include "tests/speicherkonsole.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "teller/dialog.h"
#include "teller/system.h"

namespace teller::test {

Uebertragung Texteingabe::lies(char* ziel, std::size_t max) {
  ++anzahlLesungen;
  Uebertragung u;
  if (rest.empty()) {
    u.letzte = fehler == 0;
    u.fehler = fehler;
    return u;
  }
  u.anzahl = std::min({block, max, rest.size()});
  std::memcpy(ziel, rest.data(), u.anzahl);
  rest.remove_prefix(u.anzahl);
  return u;
}

Uebertragung Aufzeichnung::operator()(const char* text, std::size_t laenge) {
  aufgezeichnet.append(text, laenge);
  Uebertragung u;
  u.anzahl = laenge;
  return u;
}

namespace {

// Buffers as small as this fill up often, so that the output is handed on in pieces.
constexpr std::size_t kPuffer = 4096;

// A terminal in memory: what it is typed, in reads as `getippt` lists them, echoed on
// its screen after the output shown so far, or before the output handed on since the
// last read when typed ahead.
class Terminal {
 public:
  Terminal(const std::vector<Getippt>& getippt, bool echo) : getippt(getippt), echo(echo) {}

  Uebertragung lies(char* ziel, std::size_t max) {
    Uebertragung u;
    if (naechstes == getippt.size()) {
      u.letzte = true;
      return u;
    }
    const Getippt& g = getippt[naechstes];
    if (g.angehalten && !fortgesetzt) {
      fortgesetzt = true;
      bildschirm += kShell;
      u.fortgesetzt = true;
      return u;
    }
    fortgesetzt = false;
    ++naechstes;
    u.anzahl = std::min(max, g.text.size());
    std::memcpy(ziel, g.text.data(), u.anzahl);
    u.letzte = g.text.empty();
    if (echo) bildschirm.insert(g.vorausGetippt ? seitDemLesen : bildschirm.size(), g.text);
    seitDemLesen = bildschirm.size();
    return u;
  }

  // The next text was typed ahead.
  bool bereit() const { return naechstes < getippt.size() && getippt[naechstes].vorausGetippt; }

  Uebertragung schreibe(const char* text, std::size_t laenge) {
    bildschirm.append(text, laenge);
    ausgabe.append(text, laenge);
    Uebertragung u;
    u.anzahl = laenge;
    return u;
  }

  std::string bildschirm;
  std::string ausgabe;

 private:
  const std::vector<Getippt>& getippt;
  bool echo;
  std::size_t naechstes = 0;     // the reads handed over
  bool fortgesetzt = false;      // the stop before getippt[naechstes] was reported
  std::size_t seitDemLesen = 0;  // where the output since the last read begins
};

}  // namespace

Lauf laufe(std::string_view eingabe, std::size_t block, int fehler) {
  Texteingabe quelle(eingabe, block, fehler);
  Aufzeichnung senke;
  Bildschirmzeile zeile;
  std::array<char, kPuffer> einPuffer;
  std::array<char, kPuffer> ausPuffer;
  Schreiber aus(std::ref(senke), ausPuffer, zeile);
  Leser ein(quelle.quelle(), einPuffer, aus, zeile);
  const int status = dialog(ein, aus);
  return {senke.text(), status, ein.fehler()};
}

Terminallauf amTerminal(const std::vector<Getippt>& getippt, bool echo) {
  Terminal terminal(getippt, echo);
  Bildschirmzeile zeile(echo ? system::Echo::byteweise : system::Echo::keins);
  std::array<char, kPuffer> einPuffer;
  std::array<char, kPuffer> ausPuffer;
  Schreiber aus([&terminal](const char* t, std::size_t n) { return terminal.schreibe(t, n); },
                ausPuffer, zeile);
  Leser ein({[&terminal](char* z, std::size_t n) { return terminal.lies(z, n); },
             [&terminal] { return terminal.bereit(); }},
            einPuffer, aus, zeile);
  const int status = dialog(ein, aus);
  return {terminal.bildschirm, terminal.ausgabe, status};
}

}  // namespace teller::test
