#include "teller/berichte.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "teller/schreiber.h"
#include "teller/zahlformat.h"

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
  Text(Schreiber& aus, Zahltexte& texte) : aus(aus), texte(texte), ende(aus.platz(kPlatz)) {}
  Text& operator<<(std::string_view s) {
    ende = std::copy(s.begin(), s.end(), ende);
    return *this;
  }
  Text& operator<<(const Konto& konto) {
    ende = texte.formatZahl(ende, konto.getStand());
    return *this;
  }
  void schreiben() { aus.belegt(ende); }

 private:
  static constexpr std::size_t kPlatz = laengsterText();
  Schreiber& aus;
  Zahltexte& texte;
  char* ende;
};

// The heading and each account of `welche` with its balance on a line.
void listenzeilen(Text& text, const Konten& konten, std::span<const std::size_t> welche) {
  text << kListenkopf;
  for (const std::size_t i : welche) text << kKonten[i].listenLabel << konten[i] << "\n";
}

}  // namespace

void kontostaende(Schreiber& aus, Zahltexte& texte, const Konten& konten) {
  Text text(aus, texte);
  // Line by line rather than in a loop, so that the compiler knows each label's length
  // and copies it without a call: in a loop, a run of bench/run took up to 1.06 times
  // as long.
  const auto zeile = [&](std::size_t i) { text << kKonten[i].berichtLabel << konten[i] << "\n"; };
  zeile(kBerichtsfolge[0]);
  zeile(kBerichtsfolge[1]);
  zeile(kBerichtsfolge[2]);
  text << "\n";
  text.schreiben();
}

void startliste(Schreiber& aus, Zahltexte& texte, const Konten& konten) {
  constexpr std::size_t kAlle[] = {0, 1, 2};
  Text text(aus, texte);
  listenzeilen(text, konten, kAlle);
  text << "\n";
  text.schreiben();
}

void liste(Schreiber& aus, Zahltexte& texte, const Konten& konten,
           std::span<const std::size_t, 2> welche) {
  Text text(aus, texte);
  listenzeilen(text, konten, welche);
  text.schreiben();
}

}  // namespace teller
