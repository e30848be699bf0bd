// A word read from the input, kept as far as comparing it with the account names needs.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace teller {

// A word's first kKopf bytes and its length counted up to kKopf, so its memory is the
// same for a word of any length. Every account name is shorter than kKopf bytes: a
// word that long or longer matches none of them, whatever its first bytes.
class Name {
 public:
  static constexpr std::size_t kKopf = 7;

  // The empty word, to which anhaengen() adds.
  Name() = default;

  // The word `text`, to compare words read with.
  // REQUIRES: `text` is shorter than kKopf bytes.
  static constexpr Name von(std::string_view text) {
    assert(text.size() < kKopf);
    Name name;
    for (const char c : text) name.anhaengen(c);
    return name;
  }

  // Adds the next byte of the word; from the kKopf-th on, a byte changes nothing.
  constexpr void anhaengen(char c) {
    if (laenge < kKopf) kopf[laenge++] = c;
  }

  friend constexpr bool operator==(const Name&, const Name&) = default;

 private:
  std::array<char, kKopf> kopf{};  // the first bytes; zero from laenge on
  std::uint8_t laenge = 0;         // kKopf for a word of kKopf bytes or more
};

}  // namespace teller
