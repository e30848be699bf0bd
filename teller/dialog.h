// The teller's whole dialogue: the three accounts, the start listing and the menu loop,
// over any input and output stream.
#pragma once

#include <istream>
#include <ostream>

namespace teller {

// Exit statuses of a run.
inline constexpr int kBeendet = 0;             // the letter n, or input ended at the menu
inline constexpr int kEingabeAbgebrochen = 1;  // input ended inside an action
inline constexpr int kAusgabeFehler = 2;       // the output could not be written

// Runs the dialogue until the letter n or the end of the input and returns the exit
// status. Stops early, with kAusgabeFehler, once the output stream has failed.
int dialog(std::istream& ein, std::ostream& aus);

}  // namespace teller
