// The dialogue writes the same bytes on every platform: the output of a few thousand
// random sessions, run in-process, has the fingerprint of the same sessions on x86-64
// Linux. There they were checked byte for byte against an independent model of the
// program, kept outside this repository so that it shares no code with it. A platform
// whose arithmetic, number reading or number writing differs in a single bit of a
// balance changes the fingerprint.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "teller/dialog.h"
#include "teller/leser.h"
#include "teller/schreiber.h"
#include "tests/fingerabdruck.h"
#include "tests/zufallssitzung.h"

namespace teller {
namespace {

TEST(SameBytes, RandomSessionsGiveTheBytesOfTheReferencePlatform) {
  // When the dialogue's output changes on purpose, take the new value from an x86-64
  // build, after checking the sessions' output against such a model again.
  constexpr std::uint64_t kReferenz = 2601260125103475516u;
  // The same per block of 100 sessions.
  constexpr std::uint64_t kBloecke[] = {
      13569052330916950711u, 5693477303437305329u,  14262467142943288083u, 16624970286317728660u,
      6221710171682835160u,  15604281170638825030u, 4509202063772314325u,  13135608408881450098u,
      6482388020618235131u,  5808021261220980841u,  15536941213103438527u, 18067044031746801007u,
      7321992768955236845u,  9221336522538479147u,  10804276923132387455u, 15070778722869443929u,
      13731637212145572673u, 17339104573325220820u, 3249019817169969281u,  14690961798786000663u,
      6285981739436784380u,  635317475395068853u,   9591844040234860577u,  253077572803382423u,
      7969934178788489971u,  1542584223120487029u,  16657070889444441898u, 15703086863039273571u,
      16052549873071638282u, 15121214733734164910u};
  std::mt19937 zufall(20261222);
  test::Fingerabdruck f(100);
  std::vector<std::string> eingaben;
  for (int i = 0; i < 3000; ++i) {
    eingaben.push_back(zufallsSitzung(zufall));
    Leser ein(eingaben.back());
    Schreiber aus;
    const int status = dialog(ein, aus);
    f.nimm(aus.text() + static_cast<char>('0' + status));
  }
  EXPECT_EQ(f.gesamt(), kReferenz);
  if (const auto erste = f.ersterAndererFall(kBloecke)) {
    ADD_FAILURE() << "the first block that differs: sessions " << *erste << " to " << *erste + 99
                  << ", the first of them begins " << eingaben[*erste].substr(0, 200);
  }
}

}  // namespace
}  // namespace teller
