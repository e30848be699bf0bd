// Writes a balance the way the console shows it: the float widened to double, six
// significant digits, like a stream's default formatting, but without the stream.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace teller {

// Room that formatZahl needs at the target: it may write scratch bytes past the end it
// returns, but never more than this.
inline constexpr std::size_t kZahlMaxLaenge = 16;

// Writes `wert` at `ziel` and returns the end of what it wrote: 0, 12.5, -50, 1e+06,
// 1.23457e+06, 1e-05, -0, inf, -inf; every NaN as "nan", without a sign.
char* formatZahl(char* ziel, float wert);

// The texts of recently formatted values, by their bits, so that a value written again
// is copied, not formatted anew. A balance report repeats the balances that the booking
// did not touch, so most of its numbers are found here: without them, a run of
// bench/run's workloads took 1.07 to 1.16 times as long. Whoever writes the reports owns
// one; it is not shared between threads.
class Zahltexte {
 public:
  // Writes the same bytes as formatZahl, from the texts kept where `wert` is there.
  char* formatZahl(char* ziel, float wert);

 private:
  struct Eintrag {
    std::uint32_t bits = 0;  // those of the value whose text is kept; at first +0's
    std::uint8_t laenge = 1;
    char text[kZahlMaxLaenge] = {'0'};
  };
  // Formats `wert` into `platz` and from there to `ziel`.
  static char* merke(char* ziel, Eintrag& platz, float wert, std::uint32_t bits);

  std::array<Eintrag, 32> eintraege{};  // the place of a value is picked by its bits
};

}  // namespace teller
