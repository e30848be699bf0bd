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

#include "teller/dialog.h"
#include "tests/zufallssitzung.h"

namespace teller {
namespace {

// FNV-1a over the bytes.
std::uint64_t fnv(std::uint64_t h, const std::string& bytes) {
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return h;
}

TEST(SameBytes, RandomSessionsGiveTheBytesOfTheReferencePlatform) {
  // When the dialogue's output changes on purpose, take the new value from an x86-64
  // build, after checking the sessions' output against such a model again.
  constexpr std::uint64_t kReferenz = 2601260125103475516u;
  std::mt19937 zufall(20261222);
  std::uint64_t h = 14695981039346656037u;
  for (int i = 0; i < 3000; ++i) {
    const std::string eingabe = zufallsSitzung(zufall);
    Leser ein(eingabe);
    Schreiber aus;
    const int status = dialog(ein, aus);
    h = fnv(h, aus.text() + static_cast<char>('0' + status));
  }
  EXPECT_EQ(h, kReferenz);
}

}  // namespace
}  // namespace teller
