// Writes a balance the way the console shows it: the float widened to double, six
// significant digits, like a stream's default formatting, but without the stream.
#pragma once

#include <cstddef>
#include <cstdint>

namespace teller {

// Room that formatZahl needs at the target: it may write scratch bytes past the end it
// returns, but never more than this.
inline constexpr std::size_t kZahlMaxLaenge = 16;

// Writes `wert` at `ziel` and returns the end of what it wrote: 0, 12.5, -50, 1e+06,
// 1.23457e+06, 1e-05, -0, inf, -inf; every NaN as "nan", without a sign.
char* formatZahl(char* ziel, float wert);

// The text of one balance, kept with its account: a report repeats the balances that
// the booking did not touch, and their texts are copied, not formatted anew; a balance
// is formatted again only when its bits change. With every balance formatted, a run of
// bench/run's workloads took 1.16 to 1.25 times as long. Whoever writes the reports
// owns one per account; it is not shared between threads.
class Zahltext {
 public:
  // Writes the same bytes as formatZahl, copied from the kept text where `wert` has the
  // bits of the value that was written last.
  char* formatZahl(char* ziel, float wert);

 private:
  std::uint32_t bits = 0;  // those of the value whose text is kept; at first +0's
  std::uint8_t laenge = 1;
  char text[kZahlMaxLaenge] = {'0'};
};

}  // namespace teller
