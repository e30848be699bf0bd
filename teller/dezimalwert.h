// The float nearest to a decimal number, ties to even, the same on every platform, C
// library and byte order: one double operation where that is provably exact, integer
// arithmetic everywhere else.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string_view>

namespace teller {

// The bits of +inf, the float of every number from the end of the float range on.
inline constexpr std::uint32_t kUnendlich = 0x7f800000;

// The float nearest to w × 10^q, for 0 < w < 2^53 and -22 <= q <= 22, from one double
// multiplication or division; nothing when the double lies exactly halfway between two
// floats and may be rounded, since then only the exact route knows which way to go.
// Inline, with the function below: it is the common case of every amount read. With
// the exact route for every number instead, a run of bench/run's workloads took 2.7
// to 3.9 times as long.
inline std::optional<float> schnellerFloat(std::uint64_t w, int q) {
  assert(w < (std::uint64_t{1} << 53) && q >= -22 && q <= 22);
  // Static, so that the table is not built anew on the stack for each call.
  static constexpr double kZehnHoch[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const auto x = static_cast<double>(w);
  const double d = q >= 0 ? x * kZehnHoch[q] : x / kZehnHoch[-q];
  // d is a normal float's size, so the 29 bits of its significand below a float's
  // last one are 1 followed by zeros exactly when d lies halfway between two floats.
  constexpr std::uint64_t kUnterFloat = (std::uint64_t{1} << 29) - 1;
  constexpr std::uint64_t kHalbwegs = std::uint64_t{1} << 28;
  if (q != 0 && (std::bit_cast<std::uint64_t>(d) & kUnterFloat) == kHalbwegs) return std::nullopt;
  return static_cast<float>(d);
}

// The float nearest to w × 10^exponent by the exact route below, for any w.
float naechsterFloatGenau(std::uint64_t w, std::int64_t exponent);

// The float nearest to w × 10^exponent, for any w and exponent: by schnellerFloat
// where it answers, else exactly.
inline float naechsterFloat(std::uint64_t w, std::int64_t exponent) {
  if (w != 0 && w < (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
    if (const auto wert = schnellerFloat(w, static_cast<int>(exponent))) return *wert;
  }
  return naechsterFloatGenau(w, exponent);
}

// The float nearest to ziffern × 10^exponent, ties to even, subnormals included; +inf
// from the midpoint between the largest float and 2^128 on. `ziffern` holds 1 to 121
// decimal digits (leading zeros are skipped), for any exponent below 2^62 in size.
// Exact by long division of big integers, for numbers of every length.
float naechsterFloat(std::string_view ziffern, std::int64_t exponent);

}  // namespace teller
