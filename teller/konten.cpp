#include "teller/konten.h"

#include <string>

namespace teller {

Konten neueKonten() {
  const auto konto = [](const Kontoangaben& k) { return Konto(k.nummer, std::string(k.name)); };
  return {konto(kKonten[0]), konto(kKonten[1]), konto(kKonten[2])};
}

}  // namespace teller
