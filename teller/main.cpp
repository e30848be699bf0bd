// The teller program: the dialogue over standard input and output.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "teller/dialog.h"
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
  static_cast<void>(std::fprintf(stderr, "teller: %s: %s\n", was, std::strerror(fehler)));
}

}  // namespace

int main() {
  teller::system::konsoleVorbereiten();
  teller::Schreiber aus(1, ausgabePuffer);
  teller::Leser ein(0, aus, eingabePuffer);
  const int status = teller::dialog(ein, aus, teller::system::zeilenende(0, 1));
  if (!aus.gut()) {
    melde("Ausgabe nicht schreibbar", aus.fehler());
  } else if (ein.fehler() != 0) {
    melde("Eingabe nicht lesbar", ein.fehler());
  }
  return status;
}
