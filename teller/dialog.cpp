#include "teller/dialog.h"

#include <optional>
#include <string_view>

#include "account/konto.h"
#include "teller/berichte.h"
#include "teller/buchungen.h"
#include "teller/eingabe.h"
#include "teller/konten.h"
#include "teller/leser.h"
#include "teller/schreiber.h"

namespace teller {

namespace {

constexpr std::string_view kMenue =
    "Aktion: <t>ransfer <e>inzahlen <a>uszahlen <s>chliessen ver<z>insen e<n>de ";
constexpr std::string_view kKonto = "konto: ";
constexpr std::string_view kBetrag = "betrag: ";
constexpr std::string_view kZinsfuss = "zinsfuss: ";
constexpr std::string_view kQuellkonto = "quellkonto: ";
constexpr std::string_view kZielkonto = "zielkonto: ";

// How an action ended: done (booked or ignored), or cut short because the input ended
// or failed.
enum class Verlauf { erledigt, eingabeZuEnde };

// The account a typed name selects; nullptr if it names none. A typed name is
// compared with the fixed account names, never with the holder names.
Konto* kontoZu(const Name& name, Konten& konten) {
  const auto i = waehle(name);
  return i ? &konten[*i] : nullptr;
}

// Letters e, a and z: an account name, then an amount or rate, both read before the
// name is looked at; a booking on a named account with a number, then the report.
// The booking is a template argument, so each letter calls its booking directly.
template <void (*buchung)(Konto&, float)>
Verlauf einzelbuchung(Leser& ein, Schreiber& aus, Konten& konten, Standtexte& texte,
                      std::string_view zahlPrompt) {
  aus.schreibe(kKonto);
  const std::optional<Name> name = liesName(ein);
  if (!name) return Verlauf::eingabeZuEnde;
  aus.schreibe(zahlPrompt);
  const std::optional<Zahl> zahl = liesBetrag(ein);
  if (!zahl) return Verlauf::eingabeZuEnde;
  Konto* konto = kontoZu(*name, konten);
  if (konto != nullptr && zahl->art == Zahlart::zahl) {
    buchung(*konto, zahl->wert);
    kontostaende(aus, texte, konten);
  }
  return Verlauf::erledigt;
}

// Letter t: source, target and amount, all read first; a transfer between two
// different named accounts, then the report.
Verlauf transfer(Leser& ein, Schreiber& aus, Konten& konten, Standtexte& texte) {
  aus.schreibe(kQuellkonto);
  const std::optional<Name> quellname = liesName(ein);
  if (!quellname) return Verlauf::eingabeZuEnde;
  aus.schreibe(kZielkonto);
  const std::optional<Name> zielname = liesName(ein);
  if (!zielname) return Verlauf::eingabeZuEnde;
  aus.schreibe(kBetrag);
  const std::optional<Zahl> zahl = liesBetrag(ein);
  if (!zahl) return Verlauf::eingabeZuEnde;
  Konto* quelle = kontoZu(*quellname, konten);
  Konto* ziel = kontoZu(*zielname, konten);
  if (quelle != nullptr && ziel != nullptr && quelle != ziel && zahl->art == Zahlart::zahl) {
    ueberweisung(*quelle, *ziel, zahl->wert);
    kontostaende(aus, texte, konten);
  }
  return Verlauf::erledigt;
}

// Letter s: the named account is replaced by a blank one and the other two are listed.
Verlauf schliessen(Leser& ein, Schreiber& aus, Konten& konten, Standtexte& texte) {
  aus.schreibe(kKonto);
  const std::optional<Name> name = liesName(ein);
  if (!name) return Verlauf::eingabeZuEnde;
  if (const auto i = waehle(*name)) {
    konten[*i] = Konto(0, "");
    liste(aus, texte, konten, kKonten[*i].nachDemSchliessen);
  }
  return Verlauf::erledigt;
}

Verlauf aktion(char buchstabe, Leser& ein, Schreiber& aus, Konten& konten, Standtexte& texte) {
  switch (buchstabe) {
    case 't':
      return transfer(ein, aus, konten, texte);
    case 'e':
      return einzelbuchung<zahlungseingang>(ein, aus, konten, texte, kBetrag);
    case 'a':
      return einzelbuchung<zahlungsausgang>(ein, aus, konten, texte, kBetrag);
    case 'z':
      return einzelbuchung<verzinsung>(ein, aus, konten, texte, kZinsfuss);
    case 's':
      return schliessen(ein, aus, konten, texte);
    default:  // every other letter, upper case included, is ignored
      return Verlauf::erledigt;
  }
}

}  // namespace

int dialog(Leser& ein, Schreiber& aus) {
  Konten konten = neueKonten();
  Standtexte texte;  // each account's balance text, for the reports
  startliste(aus, texte, konten);
  int status = kBeendet;
  char buchstabe = 'c';
  while (buchstabe != 'n' && aus.gut()) {
    aus.schreibe(kMenue);
    const auto gelesen = liesAktion(ein);
    if (!gelesen) break;
    buchstabe = *gelesen;
    if (aktion(buchstabe, ein, aus, konten, texte) == Verlauf::eingabeZuEnde) {
      status = kEingabeAbgebrochen;
      break;
    }
  }
  const bool geschrieben = aus.abschliessen();
  return geschrieben && ein.fehler() == 0 ? status : kFehler;
}

}  // namespace teller
