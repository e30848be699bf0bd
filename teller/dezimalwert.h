// The float nearest to a decimal number, computed in integer arithmetic only, so that
// it is the same on every platform, C library and byte order.
#pragma once

#include <cstdint>
#include <string_view>

namespace teller {

// The float nearest to ziffern × 10^exponent, ties to even, subnormals included; +inf
// from the midpoint between the largest float and 2^128 on. `ziffern` holds 1 to 121
// decimal digits (leading zeros are skipped), `exponent` lies within [-100000, 100000].
float naechsterFloat(std::string_view ziffern, std::int64_t exponent);

}  // namespace teller
