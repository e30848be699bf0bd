// FNV-1a fingerprints of a long run of results, for results that only the reference
// platform can check: one over the whole run, and one over each block of cases, so a
// test whose fingerprint differs can name the first block that differs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace teller::test {

class Fingerabdruck {
 public:
  explicit Fingerabdruck(std::size_t blockgroesse) : blockgroesse(blockgroesse) {}

  // Adds the next case's result, a 32-bit value taken whole.
  void nimm(std::uint32_t wert) {
    neuerFall();
    gesamtWert = fnv(gesamtWert, wert);
    bloecke.back() = fnv(bloecke.back(), wert);
  }
  // Adds the next case's result, bytes taken one by one.
  void nimm(std::string_view bytes) {
    neuerFall();
    for (const char c : bytes) {
      gesamtWert = fnv(gesamtWert, static_cast<unsigned char>(c));
      bloecke.back() = fnv(bloecke.back(), static_cast<unsigned char>(c));
    }
  }

  std::uint64_t gesamt() const { return gesamtWert; }
  const std::vector<std::uint64_t>& jeBlock() const { return bloecke; }

  // The number of the first case of the first block whose fingerprint is not the one
  // in `erwartet`; nothing if all are.
  std::optional<std::size_t> ersterAndererFall(std::span<const std::uint64_t> erwartet) const {
    for (std::size_t i = 0; i < bloecke.size(); ++i) {
      if (i >= erwartet.size() || bloecke[i] != erwartet[i]) return i * blockgroesse;
    }
    return std::nullopt;
  }

 private:
  static constexpr std::uint64_t kAnfang = 14695981039346656037u;
  static std::uint64_t fnv(std::uint64_t h, std::uint64_t wert) {
    return (h ^ wert) * 1099511628211u;
  }
  void neuerFall() {
    if (faelle++ % blockgroesse == 0) bloecke.push_back(kAnfang);
  }

  std::size_t blockgroesse;
  std::size_t faelle = 0;
  std::uint64_t gesamtWert = kAnfang;
  std::vector<std::uint64_t> bloecke;
};

}  // namespace teller::test
