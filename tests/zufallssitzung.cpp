/*
 * Builds the text of a session by drawing from fixed tables of names, numbers and blanks. Every
 * choice takes the next raw number from the caller's generator and moves it on, so an added or
 * reordered draw changes what a seed yields. Each action letter is followed by as many names and
 * numbers as the dialogue reads for it.
 */
#include "tests/zufallssitzung.h"

#include <iterator>
#include <string_view>

namespace teller {

std::string zufallsSitzung(std::mt19937& zufall) {
  // The three known names stand twice each, so 6 of 12 draws hit one; the others are near misses.
  static const char* const kNamen[] = {"ostrun",  "tilmo",     "sabrok",   "ostrun",
                                       "tilmo",   "sabrok",    "Ostrun",   "ostru",
                                       "ostrunx", "sabrokXYZ", "tilmo123", "ostrunostrun"};
  // Besides everyday amounts: ties between two floats at the bottom of the range
  // (2^-150 and 3 * 2^-150, which round to even: 0 and 2^-148) and at the top (the
  // midpoint of FLT_MAX and 2^128, which overflows), where C libraries have differed.
  static const char kZweiHoch150[] =
      "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319"
      "094181060791015625e-46";
  static const char kDreiMalZweiHoch150[] =
      "2.10194769648722560638559437493487419692039291281477365763560242583468662402879090222995"
      "7282543182373046875e-45";
  static const char* const kZahlen[] = {
      "12.25",
      "-3",
      "+7",
      "1e3",
      "0.001",
      "abc",
      "7e",
      "12e+",
      "1.2.3",
      "10,5",
      ".5",
      "5.",
      "-.5e-3",
      "16777217",
      "3e38",
      "1e39",
      "0.328",
      "-0",
      "1e-45",
      "123456.5",
      "-1234567",
      "99999999",
      "-12.5x",
      "100",
      "5105",
      "97",
      "-100",
      "inf",
      "nan",
      kZweiHoch150,
      kDreiMalZweiHoch150,
      "340282356779733661637539395458142568448",
  };
  static const char* const kLeer[] = {" ", "\t", "\n", "\v", "\f", "\r", "\r\n", "  \n\t"};
  // The reference parameter keeps the array type, which std::size needs.
  const auto waehle = [&zufall](const auto& liste) { return liste[zufall() % std::size(liste)]; };
  std::string s;
  const auto trenner = [&] {
    if (zufall() % 5 != 0) s += waehle(kLeer);  // else the next item is glued on
  };
  const int anzahl = static_cast<int>(zufall() % 40);
  for (int k = 0; k < anzahl; ++k) {
    // The modulus must match the 14 characters of the literal: a larger one could pick its closing
    // NUL, a smaller one would never reach the question mark.
    const char buchstabe = "teazsteazsExn?"[zufall() % 14];
    s += buchstabe;
    trenner();
    const int namen = buchstabe == 't'                                                     ? 2
                      : std::string_view("eazs").find(buchstabe) != std::string_view::npos ? 1
                                                                                           : 0;
    for (int i = 0; i < namen; ++i) {
      s += waehle(kNamen);
      trenner();
    }
    // Unlike the list above, this one lacks s, since closing an account asks for no amount.
    if (std::string_view("teaz").find(buchstabe) != std::string_view::npos) {
      s += waehle(kZahlen);
      trenner();
    }
  }
  return s;
}

}  // namespace teller
