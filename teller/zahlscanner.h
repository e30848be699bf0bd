// Reads one number from the input, giving nothing back: an optional sign, digits with
// at most one point, and after at least one digit an exponent (e or E, an optional
// sign, digits). The text taken is converted to the nearest float, ties to even. Memory
// stays bounded for any length of number.
#pragma once

namespace teller {

class Leser;

enum class Zahlart {
  zahl,       // a complete number within the float range
  keineZahl,  // the text taken is not a complete number ("", "+", ".", "12e", "12e+")
  zuGross,    // a complete number whose nearest float lies beyond the float range
};

struct Zahl {
  Zahlart art;
  float wert;  // the value read; 0 unless art is zahl
};

// Takes the longest prefix of the input that fits the number grammar, from the current
// position on; the first character that does not fit stays in the input.
Zahl scanneZahl(Leser& ein);

}  // namespace teller
