// The booking functions: each business event the teller books, as calls on Konto.
#pragma once

namespace teller {

class Konto;

// Pays the amount into the account.
void zahlungseingang(Konto& konto, float betrag);
// Pays the amount out of the account.
void zahlungsausgang(Konto& konto, float betrag);
// Credits interest at the rate in percent.
void verzinsung(Konto& konto, float zinsfuss);
// Pays the amount out of `quelle`, then into `ziel`; checks nothing.
void ueberweisung(Konto& quelle, Konto& ziel, float betrag);

}  // namespace teller
