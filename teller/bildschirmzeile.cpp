/*
 * Keeps the end of the terminal's open line in a fixed buffer, appending echoed input and output
 * alike.
 */
#include "teller/bildschirmzeile.h"

#include <algorithm>
#include <cstring>

namespace teller {

void Bildschirmzeile::eingelesen(std::string_view text, bool vorausGetippt) {
  switch (echo) {
    case system::Echo::keins:
      return;
    case system::Echo::byteweise:
      if (!vorausGetippt) zeige(text);
      return;
    case system::Echo::zeilenweise:
      // Empties the line even for input typed ahead.
      zeige("\n");
      return;
  }
}

void Bildschirmzeile::zeige(std::string_view text) {
  if (const std::size_t umbruch = text.rfind('\n'); umbruch != std::string_view::npos) {
    laenge = 0;
    text.remove_prefix(umbruch + 1);
  }
  // Past this branch text is shorter than the buffer, which keeps weg below laenge.
  if (text.size() >= kHoechstens) {
    text.remove_prefix(text.size() - kHoechstens);
    laenge = 0;
  } else if (laenge + text.size() > kHoechstens) {
    // 250 bytes held and 10 new give weg = 4: the oldest 4 go.
    const std::size_t weg = laenge + text.size() - kHoechstens;
    std::memmove(inhalt.data(), inhalt.data() + weg, laenge - weg);
    laenge -= weg;
  }
  std::copy(text.begin(), text.end(), inhalt.begin() + static_cast<std::ptrdiff_t>(laenge));
  laenge += text.size();
}

}  // namespace teller
