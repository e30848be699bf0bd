#include "teller/zahlformat.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace teller {

char* formatZahl(char* ziel, float wert) {
  // The streams would write the sign bit of a NaN ("-nan" for inf - inf on x86).
  if (std::isnan(wert)) {
    std::memcpy(ziel, "nan", 3);
    return ziel + 3;
  }
  return std::to_chars(ziel, ziel + kZahlMaxLaenge, static_cast<double>(wert),
                       std::chars_format::general, 6)
      .ptr;
}

}  // namespace teller
