// The teller's whole dialogue: the three accounts, the start listing and the menu loop,
// over a reader and a writer.
#pragma once

namespace teller {

class Leser;
class Schreiber;

// Exit statuses of a run.
inline constexpr int kBeendet = 0;             // the letter n, or input ended at the menu
inline constexpr int kEingabeAbgebrochen = 1;  // input ended inside an action
inline constexpr int kFehler = 2;  // the input could not be read or the output not written

// Runs the dialogue until the letter n or the end of the input, writes out all of its
// output (see Schreiber::abschliessen) and returns the exit status. Stops early, with
// kFehler, once a read or a write has failed.
int dialog(Leser& ein, Schreiber& aus);

}  // namespace teller
