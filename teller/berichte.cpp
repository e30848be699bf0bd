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

// A report is put together here and written in one piece.
class Text {
 public:
  Text& operator<<(std::string_view s) {
    ende = std::copy(s.begin(), s.end(), ende);
    return *this;
  }
  Text& operator<<(const Konto& konto) {
    ende = formatZahl(ende, konto.getStand());
    return *this;
  }
  void schreiben(Schreiber& aus) const {
    aus.schreibe(std::string_view(zeichen, static_cast<std::size_t>(ende - zeichen)));
  }

 private:
  char zeichen[160];  // the longest report: three labels, numbers and line breaks
  char* ende = zeichen;
};

}  // namespace

void kontostaende(Schreiber& aus, const Konto& ostrun, const Konto& tilmo, const Konto& sabrok) {
  Text text;
  text << kStandOstrun << ostrun << "\n"
       << kStandSabrok << sabrok << "\n"
       << kStandTilmo << tilmo << "\n\n";
  text.schreiben(aus);
}

void startliste(Schreiber& aus, const Konto& ostrun, const Konto& tilmo, const Konto& sabrok) {
  Text text;
  text << kListenkopf << kOstrun << ostrun << "\n"
       << kTilmo << tilmo << "\n"
       << kSabrok << sabrok << "\n\n";
  text.schreiben(aus);
}

void listeOhneOstrun(Schreiber& aus, const Konto& tilmo, const Konto& sabrok) {
  Text text;
  text << kListenkopf << kTilmo << tilmo << "\n" << kSabrok << sabrok << "\n";
  text.schreiben(aus);
}

void listeOhneTilmo(Schreiber& aus, const Konto& sabrok, const Konto& ostrun) {
  Text text;
  text << kListenkopf << kSabrok << sabrok << "\n" << kOstrun << ostrun << "\n";
  text.schreiben(aus);
}

void listeOhneSabrok(Schreiber& aus, const Konto& tilmo, const Konto& ostrun) {
  Text text;
  text << kListenkopf << kTilmo << tilmo << "\n" << kOstrun << ostrun << "\n";
  text.schreiben(aus);
}

}  // namespace teller
