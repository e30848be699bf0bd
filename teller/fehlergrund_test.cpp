#include "teller/fehlergrund.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <map>
#include <string>
#include <string_view>

namespace teller {
namespace {

TEST(Fehlergrund, AnyOtherNumberIsGivenAsSystemfehler) {
  const struct {
    int fehler;
    std::string grund;
  } faelle[] = {
      {EPERM,
       std::string("Systemfehler ").append(std::to_string(EPERM))},  // no read or write meets it
      {0, "Systemfehler 0"},
      {1234, "Systemfehler 1234"},
      {-7, "Systemfehler -7"},
      {INT_MAX, "Systemfehler 2147483647"},
      {INT_MIN, "Systemfehler -2147483648"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.fehler);
    Grundpuffer puffer;
    EXPECT_EQ(fehlergrund(fall.fehler, puffer), fall.grund);
  }
}

// Each failure that a read or write of the standard streams can meet has its own German
// reason.
TEST(Fehlergrund, KnownFailuresHaveTheirGermanReasons) {
  const struct {
    int fehler;
    std::string_view grund;
  } faelle[] = {
      {EISDIR, "ist ein Verzeichnis"},
      {EIO, "Ein-/Ausgabefehler"},
      {ENOSPC, "kein Platz mehr auf dem Datentraeger"},
      {EFBIG, "Datei zu gross"},
      {EPIPE, "Leitung geschlossen, niemand liest mehr"},
      {ECONNRESET, "Verbindung von der Gegenseite zurueckgesetzt"},
      {EBADF, "kein gueltiger Dateideskriptor"},
      {EACCES, "keine Berechtigung"},
      {EINVAL, "ungueltiges Argument"},
      {ENXIO, "Geraet nicht erreichbar"},
      {ETIMEDOUT, "Zeitueberschreitung"},
      {ENOMEM, "kein Speicher mehr"},
#ifdef EDQUOT
      {EDQUOT, "Speicherkontingent erschoepft"},
#endif
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.fehler);
    Grundpuffer puffer;
    EXPECT_EQ(fehlergrund(fall.fehler, puffer), fall.grund);
  }
}

// The messages are ASCII like the dialogue, and no two failures read the same.
TEST(Fehlergrund, EveryReasonIsPrintableAsciiAndNamesOneFailure) {
  std::map<std::string, int> gesehen;
  for (int fehler = -1; fehler <= 4096; ++fehler) {
    SCOPED_TRACE(fehler);
    Grundpuffer puffer;
    const std::string_view grund = fehlergrund(fehler, puffer);
    ASSERT_FALSE(grund.empty());
    for (const char c : grund) ASSERT_TRUE(c >= ' ' && c <= '~') << grund;
    const auto [platz, neu] = gesehen.emplace(grund, fehler);
    EXPECT_TRUE(neu) << grund << " also for " << platz->second;
  }
}

}  // namespace
}  // namespace teller
