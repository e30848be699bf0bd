// The teller program: the dialogue over standard input and output.
#include <cstdio>
#include <cstring>

#include "teller/dialog.h"
#include "teller/system.h"

int main() {
  teller::system::konsoleVorbereiten();
  teller::Schreiber aus(1);
  teller::Leser ein(0, aus);
  const int status = teller::dialog(ein, aus);
  if (!aus.gut()) {
    std::fprintf(stderr, "teller: Ausgabe nicht schreibbar: %s\n", std::strerror(aus.fehler()));
  } else if (ein.fehler() != 0) {
    std::fprintf(stderr, "teller: Eingabe nicht lesbar: %s\n", std::strerror(ein.fehler()));
  }
  return status;
}
