// Writes a balance the way the console shows it: the float widened to double, six
// significant digits, like a stream's default formatting, but without the stream.
#pragma once

#include <cstddef>

namespace teller {

// Room that formatZahl needs at the target: it may write scratch bytes past the end it
// returns, but never more than this.
inline constexpr std::size_t kZahlMaxLaenge = 16;

// Writes `wert` at `ziel` and returns the end of what it wrote: 0, 12.5, -50, 1e+06,
// 1.23457e+06, 1e-05, -0, inf, -inf; every NaN as "nan", without a sign.
char* formatZahl(char* ziel, float wert);

}  // namespace teller
