#include "teller/leser.h"

#include <algorithm>
#include <cassert>

#include "teller/schreiber.h"
#include "teller/system.h"

namespace teller {

Leser::Leser(int fd, Schreiber& ausgabe, std::span<char> puffer, system::Echo echo)
    : fd(fd), ausgabe(&ausgabe), puffer(puffer), echo(echo) {
  assert(!puffer.empty());
}

Leser::Leser(std::string_view text, std::size_t block, int fehlerDanach)
    : rest(text), block(std::max<std::size_t>(block, 1)), fehlerDanach(fehlerDanach) {}

// The one place where the program waits. Everything written so far is on its way to
// the user before the read, so each prompt is shown before its answer is awaited. Once
// the input has ended or a read has failed, nothing more is read: a terminal can give
// input again after its end-of-file key, but the program has taken that as the end.
int Leser::nachfuellen() {
  if (erschoepft) return kKeinByte;
  if (fd < 0) {
    if (rest.empty()) {
      erschoepft = true;
      fehlerNummer = fehlerDanach;
      return kKeinByte;
    }
    const std::size_t n = std::min(block, rest.size());
    pos = rest.data();
    grenze = pos + n;
    rest.remove_prefix(n);
    return static_cast<unsigned char>(*pos);
  }
  if (!ausgabe->leeren()) {
    erschoepft = true;
    return kKeinByte;
  }
  const system::Uebertragung gelesen = system::lies(fd, puffer.data(), puffer.size());
  fehlerNummer = gelesen.fehler;
  erschoepft = gelesen.letzte || gelesen.fehler != 0;
  if (gelesen.fehler == 0 && echo == system::Echo::gelesen) {
    ausgabe->echo(std::string_view(puffer.data(), gelesen.anzahl));
  } else if (gelesen.fehler == 0 && echo == system::Echo::zeile) {
    ausgabe->echo("\n");
  }
  if (gelesen.anzahl == 0) return kKeinByte;
  pos = puffer.data();
  grenze = pos + gelesen.anzahl;
  return static_cast<unsigned char>(*pos);
}

}  // namespace teller
