#include "teller/berichte.h"

#include <algorithm>
#include <string_view>

#include "teller/zahlformat.h"

namespace teller {

namespace {

constexpr std::string_view kListenkopf = "vorhandene Konten:\n";
constexpr std::string_view kOstrun = "Ostrun: ";
constexpr std::string_view kTilmo = "Tilmo: ";
constexpr std::string_view kSabrok = "Sabrok: ";
constexpr std::string_view kStandOstrun = "kontostand Ostrun:\n";
constexpr std::string_view kStandTilmo = "kontostand Tilmo:\n";
constexpr std::string_view kStandSabrok = "kontostand Sabrok:\n";

// A report, put together in place in the output: room for the longest report (three
// labels, numbers and line breaks) is taken first, and what was used is kept at the end.
class Text {
 public:
  explicit Text(Schreiber& aus) : aus(aus), ende(aus.platz(kPlatz)) {}
  Text& operator<<(std::string_view s) {
    ende = std::copy(s.begin(), s.end(), ende);
    return *this;
  }
  Text& operator<<(const Konto& konto) {
    ende = formatZahl(ende, konto.getStand());
    return *this;
  }
  void schreiben() { aus.belegt(ende); }

 private:
  static constexpr std::size_t kPlatz = 160;
  Schreiber& aus;
  char* ende;
};

}  // namespace

void kontostaende(Schreiber& aus, const Konto& ostrun, const Konto& tilmo, const Konto& sabrok) {
  Text text(aus);
  text << kStandOstrun << ostrun << "\n"
       << kStandSabrok << sabrok << "\n"
       << kStandTilmo << tilmo << "\n\n";
  text.schreiben();
}

void startliste(Schreiber& aus, const Konto& ostrun, const Konto& tilmo, const Konto& sabrok) {
  Text text(aus);
  text << kListenkopf << kOstrun << ostrun << "\n"
       << kTilmo << tilmo << "\n"
       << kSabrok << sabrok << "\n\n";
  text.schreiben();
}

void listeOhneOstrun(Schreiber& aus, const Konto& tilmo, const Konto& sabrok) {
  Text text(aus);
  text << kListenkopf << kTilmo << tilmo << "\n" << kSabrok << sabrok << "\n";
  text.schreiben();
}

void listeOhneTilmo(Schreiber& aus, const Konto& sabrok, const Konto& ostrun) {
  Text text(aus);
  text << kListenkopf << kSabrok << sabrok << "\n" << kOstrun << ostrun << "\n";
  text.schreiben();
}

void listeOhneSabrok(Schreiber& aus, const Konto& tilmo, const Konto& ostrun) {
  Text text(aus);
  text << kListenkopf << kTilmo << tilmo << "\n" << kOstrun << ostrun << "\n";
  text.schreiben();
}

}  // namespace teller
