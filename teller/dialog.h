// The teller's whole dialogue: the three accounts, the start listing and the menu loop,
// over a reader and a writer.
#pragma once

#include "teller/system.h"

namespace teller {

class Leser;
class Schreiber;

// Exit statuses of a run.
inline constexpr int kBeendet = 0;             // the letter n, or input ended at the menu
inline constexpr int kEingabeAbgebrochen = 1;  // input ended inside an action
inline constexpr int kFehler = 2;  // the input could not be read or the output not written

// Runs the dialogue until the letter n or the end of the input, writes out all of its
// output and returns the exit status. Stops early, with kFehler, once a read or a
// write has failed. Where `amEnde` says that the end of the input leaves a terminal's
// line open, an end or failure of the input adds a line break, so that the shell's
// prompt starts a line of its own; the letter n adds none, as the Enter that brought
// it has given the line back.
int dialog(Leser& ein, Schreiber& aus,
           system::Zeilenende amEnde = system::Zeilenende::keinTerminal);

}  // namespace teller
