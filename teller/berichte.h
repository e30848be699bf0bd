// The balance report written after every booking and the account listings written at
// start and after closing an account.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "teller/konten.h"
#include "teller/zahlformat.h"

namespace teller {

class Schreiber;

// The text of each account's balance, in the order of kKonten: the reports write each
// balance through its account's, and whoever writes them owns these.
using Standtexte = std::array<Zahltext, std::tuple_size_v<Konten>>;

// The balance report, in the order of kBerichtsfolge, each label on a line of its own
// above its balance, followed by an empty line.
void kontostaende(Schreiber& aus, Standtexte& texte, const Konten& konten);

// The listing at start: all three accounts, followed by an empty line.
void startliste(Schreiber& aus, Standtexte& texte, const Konten& konten);

// The listing after closing an account: the two accounts `welche` (indices in
// kKonten), in that order, without an empty line.
void liste(Schreiber& aus, Standtexte& texte, const Konten& konten,
           std::span<const std::size_t, 2> welche);

}  // namespace teller
