// Writes the dialogue's texts straight into the output stream's buffer.
#pragma once

#include <ostream>
#include <string_view>

namespace teller {

// Writes `text`; a write that fails leaves the stream bad, as the stream's own
// functions would, without their per-call set-up.
inline void schreibe(std::ostream& aus, std::string_view text) {
  const auto laenge = static_cast<std::streamsize>(text.size());
  if (aus.rdbuf()->sputn(text.data(), laenge) != laenge) aus.setstate(std::ios::badbit);
}

}  // namespace teller
