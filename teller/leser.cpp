#include "teller/leser.h"

#include <algorithm>

namespace teller {

// The stream buffer waits for input, and flushes its tied output first, only inside
// sgetc when it holds nothing; then exactly what it holds is taken, so nothing here
// blocks twice. Once the output has failed, the input ends.
int Leser::nachfuellen() {
  if (vorher != nullptr && !vorher->abgeben()) return kEnde;
  std::streambuf* quelle = ein.rdbuf();
  if (quelle->sgetc() == std::streambuf::traits_type::eof()) return kEnde;
  const std::streamsize bereit = std::clamp<std::streamsize>(
      quelle->in_avail(), 1, static_cast<std::streamsize>(sizeof puffer));
  pos = puffer;
  ende = puffer + quelle->sgetn(puffer, bereit);
  return static_cast<unsigned char>(*pos);
}

}  // namespace teller
