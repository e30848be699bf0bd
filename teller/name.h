// A word read from the input, kept as far as comparing it with the account names needs.
#pragma once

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

  // Adds the next byte of the word; from the kKopf-th byte on, nothing changes.
  constexpr void anhaengen(char c) {
    const std::uint64_t laenge = wort >> kLaengeBit;
    if (laenge < kKopf) {
      wort += std::uint64_t{1} << kLaengeBit;
      wort |= std::uint64_t{static_cast<unsigned char>(c)} << (8 * laenge);
    }
  }

  friend constexpr bool operator==(const Name&, const Name&) = default;

 private:
  static constexpr int kLaengeBit = 8 * kKopf;
  // The first bytes, byte i in bits 8i to 8i + 7, and the length in the top byte: one
  // integer, which stays in a register while the word is read (as an array of bytes
  // and a length, a run of bench/run took up to 1.07 times as long).
  std::uint64_t wort = 0;
};

}  // namespace teller
