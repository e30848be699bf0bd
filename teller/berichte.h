// The balance report written after every booking and the account listings written at
// start and after closing an account.
#pragma once

#include "account/konto.h"
#include "teller/schreiber.h"

namespace teller {

// The balance report, in the order ostrun, sabrok, tilmo, each label on a line of its
// own above its balance, followed by an empty line.
void kontostaende(Schreiber& aus, const Konto& ostrun, const Konto& tilmo, const Konto& sabrok);

// The listing at start: all three accounts, followed by an empty line.
void startliste(Schreiber& aus, const Konto& ostrun, const Konto& tilmo, const Konto& sabrok);

// The listings after closing one account: the other two, without an empty line.
void listeOhneOstrun(Schreiber& aus, const Konto& tilmo, const Konto& sabrok);
void listeOhneTilmo(Schreiber& aus, const Konto& sabrok, const Konto& ostrun);
void listeOhneSabrok(Schreiber& aus, const Konto& tilmo, const Konto& ostrun);

}  // namespace teller
