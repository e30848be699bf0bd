#include "teller/konten.h"

#include <string>

namespace teller {

Konten neueKonten() {
  const auto konto = [](const Kontoangaben& k) { return Konto(k.nummer, std::string(k.name)); };
  return {konto(kKonten[0]), konto(kKonten[1]), konto(kKonten[2])};
}

std::optional<std::size_t> waehle(const Name& name) {
  for (std::size_t i = 0; i < kKonten.size(); ++i) {
    if (name.ist(kKonten[i].name)) return i;
  }
  return std::nullopt;
}

}  // namespace teller
