#include "teller/leser.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string_view>
#include <utility>

#include "teller/bildschirmzeile.h"
#include "teller/schreiber.h"

namespace teller {

Leser::Leser(Quelle quelle, std::span<char> puffer, Schreiber& ausgabe, Bildschirmzeile& zeile)
    : quelle(std::move(quelle)), puffer(puffer), ausgabe(ausgabe), zeile(zeile) {
  assert(!puffer.empty());
}

// The one place where the program waits. Everything written so far is on its way to
// the user before the read, so each prompt is shown before its answer is awaited. Once
// the input has ended or a read has failed, nothing more is read: a terminal can give
// input again after its end-of-file key, but the program has taken that as the end.
int Leser::nachfuellen() {
  if (erschoepft) return kKeinByte;
  for (;;) {
    // Input that is there before the output is handed on was typed ahead of it, and
    // its echo stands before that output on the screen.
    const bool vorausGetippt = quelle.bereit();
    if (!ausgabe.leeren()) {
      erschoepft = true;
      return kKeinByte;
    }
    const Uebertragung gelesen = quelle.lies(puffer.data(), puffer.size());
    if (gelesen.fortgesetzt) {
      // The program was stopped while it waited, and the shell has written its lines
      // meanwhile: the line that the program waits at is shown again on the fresh line
      // the shell left, as line-editing programs do, and the wait goes on. The line is
      // copied first, as handing the output on changes it.
      std::array<char, Bildschirmzeile::kHoechstens> offen;
      const std::string_view text = zeile.text();
      std::copy(text.begin(), text.end(), offen.begin());
      zeile.neueZeile();
      ausgabe.schreibe(std::string_view(offen.data(), text.size()));
      continue;
    }
    fehlerNummer = gelesen.fehler;
    erschoepft = gelesen.letzte || gelesen.fehler != 0;
    if (gelesen.fehler == 0) {
      zeile.eingelesen(std::string_view(puffer.data(), gelesen.anzahl), vorausGetippt);
    }
    if (gelesen.anzahl == 0) return kKeinByte;
    pos = puffer.data();
    grenze = pos + gelesen.anzahl;
    return static_cast<unsigned char>(*pos);
  }
}

}  // namespace teller
