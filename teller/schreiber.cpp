#include "teller/schreiber.h"

#include <cassert>
#include <cstring>

#include "teller/system.h"

namespace teller {

namespace {

// In memory the buffer only saves growing the text piece by piece; small, it also fills
// up often in tests.
constexpr std::size_t kPufferImSpeicher = std::size_t{4} * 1024;

}  // namespace

Schreiber::Schreiber(int fd, std::span<char> puffer) : fd(fd), puffer(puffer) {
  assert(!puffer.empty());
}

Schreiber::Schreiber() : eigenerPuffer(kPufferImSpeicher), puffer(eigenerPuffer) {}

void Schreiber::schreibeGeteilt(std::string_view text) {
  while (text.size() > puffer.size() - gefuellt) {
    const std::size_t teil = puffer.size() - gefuellt;
    std::memcpy(puffer.data() + gefuellt, text.data(), teil);
    gefuellt += teil;
    text.remove_prefix(teil);
    leeren();
  }
  std::memcpy(puffer.data() + gefuellt, text.data(), text.size());
  gefuellt += text.size();
}

bool Schreiber::leeren() {
  const char* rest = puffer.data();
  const char* const ende = rest + gefuellt;
  if (gefuellt > 0) zuletztGezeigt = ende[-1];
  gefuellt = 0;
  if (fd < 0) {
    imSpeicher.append(rest, ende);
    return true;
  }
  while (rest != ende && fehlerNummer == 0) {
    const system::Uebertragung u =
        system::schreibe(fd, rest, static_cast<std::size_t>(ende - rest));
    rest += u.anzahl;
    fehlerNummer = u.fehler;
  }
  return fehlerNummer == 0;
}

}  // namespace teller
