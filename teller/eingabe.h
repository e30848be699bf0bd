// Reads the dialogue's items from the input: an action letter, an account name and an
// amount, each after skipping white space (space, \t, \n, \v, \f, \r) across lines.
// Each gives nothing at the end of the input before the item, and nothing when a read
// failed before the item was whole: a half-read name or amount is never used.
//
// Nothing is an empty optional letter, the empty Name (a word read has at least one
// byte) and a Zahl of the kind fehlt. On x86-64 each item then comes back in registers:
// g++ built an optional Name or Zahl on the stack in pieces and loaded it back whole,
// and with both, an action of bench/instruktionen's mixed workload took 1.9 % more
// instructions, and on one processor about 3 % more time.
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
Name liesName(Leser& ein);

// Skips white space and reads a number. When the text is not a number or beyond the
// float range, the rest of its word is taken as well.
Zahl liesBetrag(Leser& ein);

}  // namespace teller
