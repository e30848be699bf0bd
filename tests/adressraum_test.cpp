// Under a small limit on its address space (ulimit -v) the program either runs the
// whole session or never starts: its buffers are in place before its first instruction,
// so no allocation fails halfway and aborts it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <string>
#include <vector>

#include "tests/prozess.h"

// AddressSanitizer reserves terabytes of address space at start, for its shadow memory:
// a program built with it runs under no small limit at all.
#if defined(__SANITIZE_ADDRESS__)
#define TELLER_MIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TELLER_MIT_ASAN 1
#endif
#endif

namespace teller::test {
namespace {

TEST(AddressSpace, SmallLimitEitherRunsTheWholeSessionOrNeverStarts) {
#ifndef __linux__
  GTEST_SKIP() << "ulimit -v limits the address space as meant here on Linux only";
#endif
#ifdef TELLER_MIT_ASAN
  GTEST_SKIP() << "AddressSanitizer needs far more address space than any limit tried";
#endif
  if (unterEmulator()) GTEST_SKIP() << "the limit would hold for the emulator, not the program";

  const std::string skript = "e ostrun 100\nt ostrun sabrok 40\nz ostrun 3\nn\n";
  const Lauf frei = fuehreAus(skript);
  ASSERT_EQ(frei.status, 0);
  ASSERT_FALSE(frei.ausgabe.empty());

  // From a limit under which no program starts towards one under which any runs, in
  // steps no larger than the smaller buffer: somewhere in between the program just fits.
  // The first limit that gives anything else ends the test. An allocation that failed
  // halfway would fail from the first limit under which the program starts, up to that
  // limit and the allocation's size; so once the program has run whole under each of a
  // megabyte's limits after that first one, a larger limit shows nothing new.
  int gelaufen = 0;
  int nichtGestartet = 0;
  for (std::size_t kib = 1024; kib <= std::size_t{32} * 1024 && gelaufen < 16; kib += 64) {
    SCOPED_TRACE("ulimit -v " + std::to_string(kib));
    Aufbau aufbau;
    aufbau.adressraumKib = kib;
    const Lauf lauf = fuehreAus(std::vector<std::string>{skript}, aufbau);
    if (lauf.status == 0) {
      ++gelaufen;
      ASSERT_EQ(lauf.ausgabe, frei.ausgabe);
      ASSERT_EQ(lauf.fehler, "");
    } else {
      // Not started: the loader says so with status 127, or the kernel ends the process
      // before its first instruction, silently; the program has written nothing.
      ++nichtGestartet;
      ASSERT_EQ(lauf.ausgabe, "") << lauf.fehler;
      if (lauf.status == 127) {
        // The loader's own message, not one of the program's.
        ASSERT_FALSE(lauf.fehler.empty());
        ASSERT_NE(lauf.fehler.rfind("teller:", 0), 0u) << lauf.fehler;
      } else {
        ASSERT_TRUE(lauf.status == 128 + SIGSEGV || lauf.status == 128 + SIGKILL) << lauf.status;
        ASSERT_EQ(lauf.fehler, "");
      }
    }
  }
  EXPECT_GT(gelaufen, 0);
  EXPECT_GT(nichtGestartet, 0);
}

}  // namespace
}  // namespace teller::test
