// Reads the dialogue's items from the input: an action letter, an account name and an
// amount, each after skipping white space (space, \t, \n, \v, \f, \r) across lines.
// Each gives nothing at the end of the input before the item, and nothing when a read
// failed before the item was whole: a half-read name or amount is never used.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "teller/leser.h"
#include "teller/zahlscanner.h"

namespace teller {

// A word as far as it matters for comparing it with the account names: its first
// kKopf bytes and its length up to kKopf. A longer word keeps only those, so it can be
// told apart from every word of fewer than kKopf bytes, which all the names are.
class Name {
 public:
  static constexpr std::size_t kKopf = 7;

  Name() = default;
  // A word of `laenge` bytes (at most kKopf) packed as `kopf` is, byte i in bits 8i on.
  constexpr Name(std::uint64_t kopf, std::size_t laenge) : kopf(kopf), laenge(laenge) {}

  // The word `text`, to compare words read with; it must be shorter than kKopf bytes.
  static constexpr Name von(std::string_view text) {
    assert(text.size() < kKopf);
    std::uint64_t wort = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      wort |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
    return Name(wort, text.size());
  }

  // Adds the next byte of the word.
  void anhaengen(char c) {
    if (laenge < kKopf) {
      kopf |= std::uint64_t{static_cast<unsigned char>(c)} << (8 * laenge);
      ++laenge;
    }
  }
  friend constexpr bool operator==(const Name&, const Name&) = default;

 private:
  std::uint64_t kopf = 0;  // the word's first bytes, byte i in bits 8i to 8i + 7
  std::size_t laenge = 0;  // the word's length, up to kKopf
};

// Skips white space and takes the next byte.
std::optional<char> liesAktion(Leser& ein);

// Skips white space and takes the word up to the next white space, which stays in the
// input.
std::optional<Name> liesName(Leser& ein);

// Skips white space and reads a number. When the text is not a number or beyond the
// float range, the rest of its word is taken as well.
std::optional<Zahl> liesBetrag(Leser& ein);

}  // namespace teller
