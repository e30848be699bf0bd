#include "teller/buchungen.h"

#include "account/konto.h"

namespace teller {

void zahlungseingang(Konto& konto, float betrag) { konto.einzahlen(betrag); }

void zahlungsausgang(Konto& konto, float betrag) { konto.auszahlen(betrag); }

void verzinsung(Konto& konto, float zinsfuss) { konto.verzinsen(zinsfuss); }

void ueberweisung(Konto& quelle, Konto& ziel, float betrag) {
  quelle.auszahlen(betrag);
  ziel.einzahlen(betrag);
}

}  // namespace teller
