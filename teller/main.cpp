// The teller program: the dialogue over standard input and output.
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "teller/dialog.h"
#include "teller/konsole.h"

int main() {
  teller::Ausgabepuffer ausgabe(1);
  teller::Eingabepuffer eingabe(0, ausgabe);
  std::istream ein(&eingabe);
  std::ostream aus(&ausgabe);
  const int status = teller::dialog(ein, aus);
  if (status == teller::kAusgabeFehler) {
    std::fprintf(stderr, "teller: Ausgabe nicht schreibbar: %s\n", std::strerror(ausgabe.fehler()));
  }
  return status;
}
