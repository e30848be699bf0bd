#include "teller/berichte.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string_view>

#include "teller/schreiber.h"

namespace teller {

namespace {

constexpr std::string_view kListenkopf = "vorhandene Konten:\n";

// The longest report or listing: its heading, and for each account a label, a number
// and a line break, then an empty line.
constexpr std::size_t laengsterText() {
  std::size_t bericht = 1;
  std::size_t liste = kListenkopf.size() + 1;
  for (const Kontoangaben& k : kKonten) {
    bericht += k.berichtLabel.size() + kZahlMaxLaenge + 1;
    liste += k.listenLabel.size() + kZahlMaxLaenge + 1;
  }
  return std::max(bericht, liste);
}

// A report, put together in place in the output: room for the longest report is taken
// first, and what was used is kept at the end.
class Text {
 public:
  Text(Schreiber& aus, Standtexte& texte, const Konten& konten)
      : aus(aus), texte(texte), konten(konten), ende(aus.platz(kPlatz)) {}
  Text& operator<<(std::string_view s) {
    ende = std::copy(s.begin(), s.end(), ende);
    return *this;
  }
  // `label`, the balance of account `i` from its kept text, and a line break.
  // REQUIRES: `i` is an index in kKonten.
  void zeile(std::string_view label, std::size_t i) {
    assert(i < konten.size());
    *this << label;
    ende = texte[i].formatZahl(ende, konten[i].getStand());
    *ende++ = '\n';
  }
  void schreiben() { aus.belegt(ende); }

 private:
  static constexpr std::size_t kPlatz = laengsterText();
  Schreiber& aus;
  Standtexte& texte;
  const Konten& konten;
  char* ende;
};

// The heading and each account of `welche` with its balance on a line.
void listenzeilen(Text& text, std::span<const std::size_t> welche) {
  text << kListenkopf;
  for (const std::size_t i : welche) text.zeile(kKonten[i].listenLabel, i);
}

}  // namespace

void kontostaende(Schreiber& aus, Standtexte& texte, const Konten& konten) {
  Text text(aus, texte, konten);
  // Line by line rather than in a loop, so that the compiler knows each label's length
  // and copies it without a call: in a loop, a run of bench/run took up to 1.07 times
  // as long.
  const auto zeile = [&](std::size_t i) { text.zeile(kKonten[i].berichtLabel, i); };
  zeile(kBerichtsfolge[0]);
  zeile(kBerichtsfolge[1]);
  zeile(kBerichtsfolge[2]);
  text << "\n";
  text.schreiben();
}

void startliste(Schreiber& aus, Standtexte& texte, const Konten& konten) {
  constexpr std::size_t kAlle[] = {0, 1, 2};
  Text text(aus, texte, konten);
  listenzeilen(text, kAlle);
  text << "\n";
  text.schreiben();
}

void liste(Schreiber& aus, Standtexte& texte, const Konten& konten,
           std::span<const std::size_t, 2> welche) {
  Text text(aus, texte, konten);
  listenzeilen(text, welche);
  text.schreiben();
}

}  // namespace teller
