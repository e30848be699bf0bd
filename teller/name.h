// A word read from the input, packed for comparing it with the account names.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace teller {

// A word as far as it matters for comparing it with the account names: its first
// kKopf bytes and its length up to kKopf. A longer word keeps only those, so it can be
// told apart from every word of fewer than kKopf bytes, which all the names are.
class Name {
 public:
  static constexpr std::size_t kKopf = 7;

  Name() = default;
  // A word of `laenge` bytes (at most kKopf) packed as `kopf` is, byte i in bits 8i on.
  constexpr Name(std::uint64_t kopf, std::size_t laenge)
      : wort(kopf | std::uint64_t{laenge} << kLaengeBit) {
    assert(laenge <= kKopf && kopf >> (8 * laenge) == 0);
  }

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
    const std::uint64_t laenge = wort >> kLaengeBit;
    if (laenge < kKopf) {
      wort += std::uint64_t{1} << kLaengeBit;
      wort |= std::uint64_t{static_cast<unsigned char>(c)} << (8 * laenge);
    }
  }
  // True for the empty word, which liesName gives when there is no word.
  bool leer() const { return wort == 0; }
  friend constexpr bool operator==(const Name&, const Name&) = default;

 private:
  static constexpr int kLaengeBit = 8 * kKopf;
  // The word's first bytes, byte i in bits 8i to 8i + 7, and in the top byte its length
  // up to kKopf. One word, so that a name is compared in one step and, on x86-64,
  // returned in a register: with bytes and length in two fields, an action of
  // bench/instruktionen's mixed workload took 0.5 % more instructions, and on one
  // processor about 1.5 % more time.
  std::uint64_t wort = 0;
};

}  // namespace teller
