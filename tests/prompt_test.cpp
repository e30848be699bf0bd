// Every prompt is on screen before the program waits for its answer, though output is
// buffered: typed item by item at a terminal (also at wine's console, which shows what
// is typed) and through pipes, and a whole action on one line.
#include <gtest/gtest.h>

#include <string>

#include "tests/prozess.h"
#include "tests/texte.h"

namespace teller::test {
namespace {

// One step of a session: what is typed, then what must be on screen before the next.
struct Schritt {
  std::string getippt;
  std::string gezeigt;
};

const Schritt kSchritte[] = {
    {"", kStart + kMenue},
    {"e\n", "konto: "},
    {"ostrun\n", "betrag: "},
    {"100\n", bericht("100", "0", "0") + kMenue},
    {"t\n", "quellkonto: "},
    {"ostrun\n", "zielkonto: "},
    {"tilmo\n", "betrag: "},
    {"40\n", bericht("60", "0", "40") + kMenue},
    {"z\n", "konto: "},
    {"tilmo\n", "zinsfuss: "},
    {"10\n", bericht("60", "0", "44") + kMenue},
    {"s\n", "konto: "},
    {"ostrun\n", "vorhandene Konten:\nTilmo: 44\nSabrok: 0\n" + kMenue},
    {"e ostrun 100\n", kKonto + kBetrag + bericht("100", "0", "44") + kMenue},
    {"a sabrok 5\n", kKonto + kBetrag + bericht("100", "-5", "44") + kMenue},
};

void spiele(const Aufbau& aufbau) {
  Sitzung sitzung(aufbau);
  std::string erwartet;
  for (const Schritt& schritt : kSchritte) {
    SCOPED_TRACE("after typing '" + schritt.getippt + "'");
    sitzung.tippe(schritt.getippt);
    erwartet += sitzung.echo(schritt.getippt) + schritt.gezeigt;
    const std::string bild = sitzung.sichtbar(erwartet);
    ASSERT_EQ(sitzung.gezeigt(bild), bild);
  }
  sitzung.tippe("n\n");
  EXPECT_EQ(sitzung.beendeEingabe(), 0);
}

TEST(Prompts, ShownBeforeWaitingAtATerminal) { spiele(amTerminal()); }

TEST(Prompts, ShownBeforeWaitingOnAPipe) { spiele(Aufbau{}); }

}  // namespace
}  // namespace teller::test
