#include "pruefung/floatpruefung.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace teller {
namespace {

// The midpoints written out in full, from the bits alone: at the bottom of the
// subnormals, at both sides of the smallest normal float, at 0.1 and 1, where the floats
// become integers 2 apart, and above the largest float.
TEST(FloatPruefung, MidpointsAreWrittenExactly) {
  const struct {
    std::uint32_t betrag;
    const char* text;
  } faelle[] = {
      {0x00000000,
       "7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319"
       "094181060791015625e-46"},
      {0x00000001,
       "2.10194769648722560638559437493487419692039291281477365763560242583468662402879090222995"
       "7282543182373046875e-45"},
      {0x007fffff,
       "1.17549428075736429172788299103576651332285899275899042768296311842500306496517303855853"
       "24256680905818939208984375e-38"},
      {0x00800000,
       "1.17549442088721072420959008340872484231447212078518461533454029413183145394428130714459"
       "25743319094181060791015625e-38"},
      {0x3dcccccd, "0.1000000052154064178466796875"},
      {0x3f800000, "1.000000059604644775390625"},
      {0x4b800000, "16777217"},
      {0x4b800001, "16777219"},
      {0x7f7fffff, "340282356779733661637539395458142568448"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.betrag);
    EXPECT_EQ(mitteAlsText(f.betrag), f.text);
  }
}

// The texts of 15 to 19 digits around a midpoint, before they are given their forms:
// rounded half up from its exact digits, and one unit in the last digit down and up.
TEST(FloatPruefung, MidpointsAreRoundedToShortTexts) {
  const struct {
    std::uint32_t betrag;
    std::size_t stellen;
    int schritt;
    const char* text;
  } faelle[] = {
      // 1.000000059604644775390625, between 1 and the next float
      {0x3f800000, 15, 0, "1.00000005960464"},
      {0x3f800000, 15, -1, "1.00000005960463"},
      {0x3f800000, 15, 1, "1.00000005960465"},
      {0x3f800000, 16, 0, "1.000000059604645"},
      {0x3f800000, 19, 0, "1.000000059604644775"},
      {0x3f800000, 19, 1, "1.000000059604644776"},
      // 340282356779733661637539395458142568448, above the largest float
      {0x7f7fffff, 15, 0, "3.40282356779734e+38"},
      {0x7f7fffff, 17, -1, "3.4028235677973365e+38"},
      // 16777217, fewer digits than kept: padded with zeros
      {0x4b800000, 15, 0, "16777217.0000000"},
      {0x4b800000, 15, -1, "16777216.9999999"},
      {0x4b800000, 19, 1, "16777217.00000000001"},
      // 2^-150, between 0 and the smallest float: a 5 rounds up
      {0x00000000, 15, 0, "7.00649232162409e-46"},
      {0x00000000, 16, -1, "7.006492321624084e-46"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.betrag << ", " << f.stellen << " digits, " << f.schritt);
    EXPECT_EQ(kurzAlsText(f.betrag, f.stellen, f.schritt), f.text);
  }
}

// A thousand floats of each sign in each of the places where the writing or the
// reading changes its way, and a sample spread over all exponents; pruefung/alle-floats
// checks every float.
TEST(FloatPruefung, NumberWritingAndReadingAgreeOnSmallRanges) {
  const struct {
    std::uint32_t erstes;
    std::uint32_t anzahl;
    std::uint32_t schritt;
  } bereiche[] = {
      {0x00000000, 0x400, 1},  // zero and the smallest subnormals
      {0x007ffe00, 0x400, 1},  // the largest subnormals and the smallest normal floats
      {0x3f7ffe00, 0x400, 1},  // around 1
      {0x4b7ffe00, 0x400, 1},  // where the floats become integers 1 and then 2 apart
      // The fast route's limits in the texts of 15 to 19 digits: w × 10^q with q = -23 and
      // -22 (near 1e-8), w near 2^53 (2^53), q = 1 with w < 2^53 whose product rounds
      // (2^54), q = 22 and 23 (near 1e37).
      {0x322bca00, 0x100, 1},
      {0x59ffff80, 0x100, 1},
      {0x5a7fff80, 0x100, 1},
      {0x7cf0bd00, 0x100, 1},
      {0x7f7ffc00, 0x400, 1},         // the largest floats
      {0x7f800000, 0x1000, 0x800},    // inf and nan
      {0x00000000, 0x200, 0x400001},  // 2^22 + 1 apart, both last bits
  };
  for (const auto& b : bereiche) {
    for (const std::uint32_t vorzeichen : {0u, 0x80000000u}) {
      Bilanz bilanz;
      Zahltext zahltext;
      for (std::uint32_t i = 0; i < b.anzahl; ++i) {
        pruefeFloat(vorzeichen | (b.erstes + i * b.schritt), zahltext, bilanz);
      }
      EXPECT_EQ(bilanz.floats, b.anzahl);
      ASSERT_EQ(bilanz.abweichungenInsgesamt(), 0u)
          << vergleichName(bilanz.erste[0].vergleich) << " on " << bilanz.erste[0].bits
          << "\n  input    " << bilanz.erste[0].eingabe << "\n  read     "
          << bilanz.erste[0].ergebnis << "\n  expected " << bilanz.erste[0].erwartet;
    }
  }
}

}  // namespace
}  // namespace teller
