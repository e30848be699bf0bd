// The balance report written after every booking and the account listings written at
// start and after closing an account.
#pragma once

#include <cstddef>
#include <span>

#include "teller/konten.h"

namespace teller {

class Schreiber;
class Zahltexte;

// Each writes the balances through `texte`, which keeps the texts of recent ones.

// The balance report, in the order of kBerichtsfolge, each label on a line of its own
// above its balance, followed by an empty line.
void kontostaende(Schreiber& aus, Zahltexte& texte, const Konten& konten);

// The listing at start: all three accounts, followed by an empty line.
void startliste(Schreiber& aus, Zahltexte& texte, const Konten& konten);

// The listing after closing an account: the two accounts `welche` (indices in
// kKonten), in that order, without an empty line.
void liste(Schreiber& aus, Zahltexte& texte, const Konten& konten,
           std::span<const std::size_t, 2> welche);

}  // namespace teller
