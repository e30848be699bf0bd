// The teller program: the dialogue over standard input and output.
#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "teller/bildschirmzeile.h"
#include "teller/dialog.h"
#include "teller/fehlergrund.h"
#include "teller/leser.h"
#include "teller/schreiber.h"
#include "teller/system.h"

namespace {

// The buffers of standard input and output live in static storage: a program that has
// started has them, so that no allocation of theirs can fail later (under a small
// address-space limit, ulimit -v, say). The output's is large enough that a script's
// output goes to a file in few writes, and small enough to leave the program's memory
// small; the input is read in blocks of up to 64 KiB.
std::array<char, std::size_t{1} << 20> ausgabePuffer;
std::array<char, std::size_t{64} * 1024> eingabePuffer;

// Tells on standard error which stream failed and why. If standard error cannot be
// written either, there is nowhere left to say so, and the exit status stays the same.
void melde(const char* was, int fehler) {
  teller::Grundpuffer puffer;
  const std::string_view grund = teller::fehlergrund(fehler, puffer);
  static_cast<void>(std::fprintf(stderr, "teller: %s: %.*s\n", was, static_cast<int>(grund.size()),
                                 grund.data()));
}

}  // namespace

int main() {
  namespace system = teller::system;
  const system::Bildschirm bildschirm = system::konsoleVorbereiten();
  teller::Bildschirmzeile zeile =
      bildschirm.terminal ? teller::Bildschirmzeile(bildschirm.echo) : teller::Bildschirmzeile();
  teller::Schreiber aus(
      [](const char* text, std::size_t n) { return system::schreibe(1, text, n); }, ausgabePuffer,
      zeile);
  teller::Leser ein({[](char* ziel, std::size_t n) { return system::lies(0, ziel, n); },
                     [] { return system::bereit(0); }},
                    eingabePuffer, aus, zeile);
  const int status = teller::dialog(ein, aus);
  // One line, for the failure that came first. Once a write has failed nothing more is
  // read, so where both failed the read failed first, and then the line break that
  // ends the terminal's line could not be written either. A terminal that is the
  // input's as well was lost once, and the read saw it first; a terminal of the
  // output's own had gone while the program waited for the input that then failed.
  if (!aus.gut() && (ein.fehler() == 0 || !bildschirm.gemeinsam)) {
    melde("Ausgabe nicht schreibbar", aus.fehler());
  } else if (ein.fehler() != 0) {
    melde("Eingabe nicht lesbar", ein.fehler());
  }
  return status;
}
