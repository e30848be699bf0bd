#include "pruefung/floatpruefung.h"

#include <gtest/gtest.h>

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

// A thousand floats of each sign in each of the places where the writing or the
// reading changes its way, and a sample spread over all exponents; pruefung/alle-floats
// checks every float.
TEST(FloatPruefung, NumberWritingAndReadingAgreeOnSmallRanges) {
  const struct {
    std::uint32_t erstes;
    std::uint32_t anzahl;
    std::uint32_t schritt;
  } bereiche[] = {
      {0x00000000, 0x400, 1},         // zero and the smallest subnormals
      {0x007ffe00, 0x400, 1},         // the largest subnormals and the smallest normal floats
      {0x3f7ffe00, 0x400, 1},         // around 1
      {0x4b7ffe00, 0x400, 1},         // where the floats become integers 1 and then 2 apart
      {0x7f7ffc00, 0x400, 1},         // the largest floats
      {0x7f800000, 0x1000, 0x800},    // inf and nan
      {0x00000000, 0x200, 0x400001},  // 2^22 + 1 apart, both last bits
  };
  for (const auto& b : bereiche) {
    for (const std::uint32_t vorzeichen : {0u, 0x80000000u}) {
      Bilanz bilanz;
      Zahltexte texte;
      for (std::uint32_t i = 0; i < b.anzahl; ++i) {
        pruefeFloat(vorzeichen | (b.erstes + i * b.schritt), texte, bilanz);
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
