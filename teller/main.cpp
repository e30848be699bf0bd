// The teller program: the dialogue over standard input and output.
#include <cstdio>
#include <cstring>

#include "teller/dialog.h"
#include "teller/leser.h"
#include "teller/schreiber.h"
#include "teller/system.h"

namespace {

// Tells on standard error which stream failed and why. If standard error cannot be
// written either, there is nowhere left to say so, and the exit status stays the same.
void melde(const char* was, int fehler) {
  static_cast<void>(std::fprintf(stderr, "teller: %s: %s\n", was, std::strerror(fehler)));
}

}  // namespace

int main() {
  teller::system::konsoleVorbereiten();
  teller::Schreiber aus(1);
  teller::Leser ein(0, aus);
  const int status = teller::dialog(ein, aus, teller::system::zeilenende(0, 1));
  if (!aus.gut()) {
    melde("Ausgabe nicht schreibbar", aus.fehler());
  } else if (ein.fehler() != 0) {
    melde("Eingabe nicht lesbar", ein.fehler());
  }
  return status;
}
