// Every prompt is on screen before the program waits for its answer, though output is
// buffered: typed item by item at a terminal (also at wine's console, which shows what
// is typed) and through pipes, and a whole action on one line.
#include <gtest/gtest.h>

#include <string>

#include "tests/prozess.h"

namespace teller::test {
namespace {

const std::string kStart = "vorhandene Konten:\nOstrun: 0\nTilmo: 0\nSabrok: 0\n\n";
const std::string kMenue =
    "Aktion: <t>ransfer <e>inzahlen <a>uszahlen <s>chliessen ver<z>insen e<n>de ";

// One step of a session: what is typed, then what must be on screen before the next.
struct Schritt {
  std::string getippt;
  std::string gezeigt;
};

const Schritt kSchritte[] = {
    {"", kStart + kMenue},
    {"e\n", "konto: "},
    {"ostrun\n", "betrag: "},
    {"100\n", "kontostand Ostrun:\n100\nkontostand Sabrok:\n0\nkontostand Tilmo:\n0\n\n" + kMenue},
    {"t\n", "quellkonto: "},
    {"ostrun\n", "zielkonto: "},
    {"tilmo\n", "betrag: "},
    {"40\n", "kontostand Ostrun:\n60\nkontostand Sabrok:\n0\nkontostand Tilmo:\n40\n\n" + kMenue},
    {"z\n", "konto: "},
    {"tilmo\n", "zinsfuss: "},
    {"10\n", "kontostand Ostrun:\n60\nkontostand Sabrok:\n0\nkontostand Tilmo:\n44\n\n" + kMenue},
    {"s\n", "konto: "},
    {"ostrun\n", "vorhandene Konten:\nTilmo: 44\nSabrok: 0\n" + kMenue},
    {"e ostrun 100\n",
     "konto: betrag: kontostand Ostrun:\n100\nkontostand Sabrok:\n0\nkontostand Tilmo:\n44\n\n" +
         kMenue},
    {"a sabrok 5\n",
     "konto: betrag: kontostand Ostrun:\n100\nkontostand Sabrok:\n-5\nkontostand Tilmo:\n44\n\n" +
         kMenue},
};

void spiele(Sitzung::Art art) {
  Sitzung sitzung(art);
  std::string erwartet;
  for (const Schritt& schritt : kSchritte) {
    SCOPED_TRACE("after typing '" + schritt.getippt + "'");
    sitzung.tippe(schritt.getippt);
    erwartet += sitzung.echo(schritt.getippt) + schritt.gezeigt;
    const std::string bild = sitzung.sichtbar(erwartet);
    ASSERT_EQ(sitzung.gezeigt(bild), bild);
  }
  sitzung.tippe("n\n");
  EXPECT_EQ(sitzung.ende(), 0);
}

TEST(Prompts, ShownBeforeWaitingAtATerminal) { spiele(Sitzung::Art::terminal); }

TEST(Prompts, ShownBeforeWaitingOnAPipe) { spiele(Sitzung::Art::pipes); }

}  // namespace
}  // namespace teller::test
