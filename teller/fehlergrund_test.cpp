#include "teller/fehlergrund.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The system's error numbers by the names the manual pages give them: those of the
// failures a read or write of the standard streams can meet. A name the system lacks
// has no number (Windows has no quotas).
struct Fehlernummer {
  std::string_view name;
  std::optional<int> fehler;
};
const Fehlernummer kFehlernummern[] = {
    {"EISDIR", EISDIR}, {"EIO", EIO},       {"ENOSPC", ENOSPC},
#ifdef EDQUOT
    {"EDQUOT", EDQUOT},
#else
    {"EDQUOT", std::nullopt},
#endif
    {"EFBIG", EFBIG},   {"EPIPE", EPIPE},   {"ECONNRESET", ECONNRESET}, {"EBADF", EBADF},
    {"EACCES", EACCES}, {"EINVAL", EINVAL}, {"ENXIO", ENXIO},           {"ETIMEDOUT", ETIMEDOUT},
    {"ENOMEM", ENOMEM},
};

struct Eintrag {
  std::string name;
  std::string grund;
};

// The text of a line of the page as it prints: \% (no hyphenation here) prints nothing,
// \- a hyphen; any other escape stays as it stands, and so differs from the program's.
std::string gedruckt(std::string_view zeile) {
  std::string text;
  for (std::size_t i = 0; i < zeile.size(); ++i) {
    if (zeile[i] == '\\' && i + 1 < zeile.size() && (zeile[i + 1] == '%' || zeile[i + 1] == '-')) {
      if (zeile[i + 1] == '-') text += '-';
      ++i;
    } else {
      text += zeile[i];
    }
  }
  return text;
}

// The list of reasons in the section `abschnitt` of the page `seite`: every item of it
// that is a .TP line, then ".B NAME" with the error number's name and ".B reason". Empty
// when the page cannot be read or has no such items.
std::vector<Eintrag> gruendeDerSeite(const std::string& seite, std::string_view abschnitt) {
  std::ifstream ein(seite, std::ios::binary);
  std::vector<std::string> zeilen;
  for (std::string zeile; std::getline(ein, zeile);) zeilen.push_back(zeile);
  const std::string kopf = std::string(".SH ").append(abschnitt);
  std::vector<Eintrag> eintraege;
  bool drin = false;
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    if (zeilen[i].starts_with(".SH ")) drin = zeilen[i] == kopf;
    if (!drin || !zeilen[i].starts_with(".TP") || i + 2 >= zeilen.size()) continue;
    const std::string& name = zeilen[i + 1];
    const std::string& grund = zeilen[i + 2];
    if (name.starts_with(".B E") && grund.starts_with(".B ")) {
      eintraege.push_back({name.substr(3), gedruckt(grund.substr(3))});
    }
  }
  return eintraege;
}

// The reasons in each manual page's list are those the program prints, each for its
// error number, and the program prints a reason of its own for no other number.
TEST(Fehlergrund, EachManualPageListsTheReasonsPrinted) {
  const struct {
    std::string seite;
    std::string_view abschnitt;
  } seiten[] = {
      {TELLER_MAN "/teller.1", "DIAGNOSTICS"},
      {TELLER_MAN "/de/teller.1", "DIAGNOSE"},
  };
  for (const auto& seite : seiten) {
    SCOPED_TRACE(seite.seite);
    const std::vector<Eintrag> eintraege = gruendeDerSeite(seite.seite, seite.abschnitt);
    ASSERT_FALSE(eintraege.empty()) << "no reasons read under " << seite.abschnitt;
    std::map<int, std::string> gelistet;
    for (const Eintrag& eintrag : eintraege) {
      SCOPED_TRACE(eintrag.name);
      const auto nummer =
          std::find_if(std::begin(kFehlernummern), std::end(kFehlernummern),
                       [&](const Fehlernummer& f) { return f.name == eintrag.name; });
      ASSERT_NE(nummer, std::end(kFehlernummern)) << "the page names an unknown error number";
      if (!nummer->fehler) continue;
      EXPECT_TRUE(gelistet.emplace(*nummer->fehler, eintrag.grund).second) << "listed twice";
      Grundpuffer puffer;
      EXPECT_EQ(fehlergrund(*nummer->fehler, puffer), eintrag.grund);
    }
    // Every number that gets a reason of its own, not "Systemfehler N", is listed.
    for (int fehler = -1; fehler <= 4096; ++fehler) {
      Grundpuffer puffer;
      const std::string_view grund = fehlergrund(fehler, puffer);
      if (grund == std::string("Systemfehler ").append(std::to_string(fehler))) continue;
      EXPECT_TRUE(gelistet.contains(fehler)) << "error number " << fehler << " has the reason \""
                                             << grund << "\", which the page does not list";
    }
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
