// Feeds arbitrary bytes to the in-process dialogue and checks what holds for every
// input: it ends, the exit status is 0 or 1, and the output consists only of the
// program's own texts, with every balance a well-formed number.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "teller/dialog.h"
#include "tests/speicherkonsole.h"
#include "tests/texte.h"

namespace {

[[noreturn]] void fehler(const std::string& was, std::string_view rest) {
  // The abort is the finding; the message only helps to read it, so a failed write of
  // it changes nothing.
  static_cast<void>(std::fprintf(stderr, "%s at: %.80s\n", was.c_str(), std::string(rest).c_str()));
  std::abort();
}

// Takes `text` off the front of `rest` if `rest` begins with it; false if not.
bool ueberspringe(std::string_view& rest, std::string_view text) {
  if (rest.substr(0, text.size()) != text) return false;
  rest.remove_prefix(text.size());
  return true;
}

// A balance as the program writes it: what %g makes of the double it denotes.
void zahl(std::string_view& rest) {
  const std::size_t ende = rest.find('\n');
  if (ende == std::string_view::npos || ende == 0 || ende > 15) fehler("no number", rest);
  const std::string text(rest.substr(0, ende));
  rest.remove_prefix(ende);
  if (text == "nan" || text == "inf" || text == "-inf") return;
  char* nach = nullptr;
  const double wert = std::strtod(text.c_str(), &nach);
  char neu[32];
  const int laenge = std::snprintf(neu, sizeof neu, "%g", wert);
  if (laenge < 0 || laenge >= static_cast<int>(sizeof neu))
    fehler("unprintable number " + text, rest);
  if (*nach != '\0' || text != neu) fehler("malformed number " + text, rest);
}

void zeile(std::string_view& rest, std::string_view label) {
  if (!ueberspringe(rest, label)) fehler("missing label", rest);
  zahl(rest);
  if (!ueberspringe(rest, "\n")) fehler("missing line break", rest);
}

void pruefeAusgabe(std::string_view rest) {
  // The start listing, then prompts, balance reports and closing listings.
  if (!ueberspringe(rest, "vorhandene Konten:\n")) fehler("no start listing", rest);
  zeile(rest, "Ostrun: ");
  zeile(rest, "Tilmo: ");
  zeile(rest, "Sabrok: ");
  if (!ueberspringe(rest, "\n")) fehler("no empty line after the listing", rest);
  // The prompts, which may stand anywhere after it. (Viewed here, not by an array at
  // namespace scope: the strings of tests/texte.h are built at start-up in an order
  // across files that the language leaves open, so such an array may view them before
  // they exist, all empty.)
  namespace t = teller::test;
  const std::string_view prompts[] = {t::kMenue,    t::kKonto,      t::kBetrag,
                                      t::kZinsfuss, t::kQuellkonto, t::kZielkonto};
  while (!rest.empty()) {
    bool bekannt = false;
    for (std::string_view text : prompts) bekannt = bekannt || ueberspringe(rest, text);
    if (bekannt) continue;
    if (ueberspringe(rest, "kontostand Ostrun:\n")) {
      zahl(rest);
      if (!ueberspringe(rest, "\nkontostand Sabrok:\n")) fehler("report without sabrok", rest);
      zahl(rest);
      if (!ueberspringe(rest, "\nkontostand Tilmo:\n")) fehler("report without tilmo", rest);
      zahl(rest);
      if (!ueberspringe(rest, "\n\n")) fehler("report without empty line", rest);
    } else if (ueberspringe(rest, "vorhandene Konten:\n")) {
      if (ueberspringe(rest, "Tilmo: ")) {
        zahl(rest);
        if (!ueberspringe(rest, "\n")) fehler("missing line break", rest);
        if (rest.substr(0, 8) == "Sabrok: ") {
          zeile(rest, "Sabrok: ");
        } else {
          zeile(rest, "Ostrun: ");
        }
      } else {
        zeile(rest, "Sabrok: ");
        zeile(rest, "Ostrun: ");
      }
    } else {
      fehler("unknown output", rest);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const teller::test::Lauf lauf =
      teller::test::laufe(std::string_view(reinterpret_cast<const char*>(daten), groesse));
  if (lauf.status != teller::kBeendet && lauf.status != teller::kEingabeAbgebrochen) std::abort();
  pruefeAusgabe(lauf.ausgabe);
  return 0;
}
