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
// output and returns the exit status. Stops early, with kFehler, once a read or a
// write has failed. Where `amTerminal` says that the output is shown at a terminal,
// the run ends with the cursor at the start of a line, however it ended: if the last
// thing shown, the output or the terminal's echo of the input read after it (see
// Leser), leaves a line open, a line break ends it, else nothing is added.
int dialog(Leser& ein, Schreiber& aus, bool amTerminal = false);

}  // namespace teller
