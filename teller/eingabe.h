// Reads the dialogue's items from the input: an action letter, an account name and an
// amount, each after skipping white space (space, \t, \n, \v, \f, \r) across lines.
// Each gives nothing at the end of the input before the item, and nothing when a read
// failed before the item was whole: a half-read name or amount is never used.
#pragma once

#include <optional>

#include "teller/name.h"
#include "teller/zahlscanner.h"

namespace teller {

class Leser;

// Skips white space and takes the next byte.
std::optional<char> liesAktion(Leser& ein);

// Skips white space and takes the word up to the next white space, which stays in the
// input.
std::optional<Name> liesName(Leser& ein);

// Skips white space and reads a number. When the text is not a number or beyond the
// float range, the rest of its word is taken as well.
std::optional<Zahl> liesBetrag(Leser& ein);

}  // namespace teller
