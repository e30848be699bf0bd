#include "teller/leser.h"

#include <algorithm>
#include <cassert>

#include "teller/system.h"

namespace teller {

Leser::Leser(int fd, Schreiber& ausgabe, std::span<char> puffer)
    : fd(fd), ausgabe(&ausgabe), puffer(puffer) {
  assert(!puffer.empty());
}

Leser::Leser(std::string_view text, std::size_t block)
    : rest(text), block(std::max<std::size_t>(block, 1)) {}

// The one place where the program waits. Everything written so far is on its way to
// the user before the read, so each prompt is shown before its answer is awaited. Once
// the input has ended or a read has failed, nothing more is read: a terminal can give
// input again after its end-of-file key, but the program has taken that as the end.
int Leser::nachfuellen() {
  if (zuEnde) return kEnde;
  if (fd < 0) {
    if (rest.empty()) {
      zuEnde = true;
      return kEnde;
    }
    const std::size_t n = std::min(block, rest.size());
    pos = rest.data();
    ende = pos + n;
    rest.remove_prefix(n);
    return static_cast<unsigned char>(*pos);
  }
  if (!ausgabe->leeren()) {
    zuEnde = true;
    return kEnde;
  }
  const system::Uebertragung gelesen = system::lies(fd, puffer.data(), puffer.size());
  fehlerNummer = gelesen.fehler;
  zuEnde = gelesen.ende || gelesen.fehler != 0;
  if (gelesen.anzahl == 0) return kEnde;
  pos = puffer.data();
  ende = pos + gelesen.anzahl;
  return static_cast<unsigned char>(*pos);
}

}  // namespace teller
