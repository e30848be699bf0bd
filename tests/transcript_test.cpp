// End-to-end transcripts: exact input bytes in, exact output bytes and exit status out,
// through a pipe to the built program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/prozess.h"
#include "tests/texte.h"

namespace teller::test {
namespace {

// Builds the expected output of input that brings up nothing but the menu. Each unknown letter
// costs one more copy: in "E x ? 1 n" the menu comes once at the start and once after each of the
// four unknown words, so menue(5). Zero or a negative count gives an empty string.
std::string menue(int mal) {
  std::string s;
  for (int i = 0; i < mal; ++i) s += kMenue;
  return s;
}

// One table row. The rows are brace-initialised by position, so the order of the fields must stay
// as it is.
struct Transkript {
  // Held as a bare pointer and used only to label failures; the rows pass string literals, which
  // outlive every use.
  const char* name;
  // A std::string rather than a C string, because some rows hold NUL bytes in the middle of the
  // input.
  std::string eingabe;
  // The whole of standard output from the first byte, so each row spells out every menu and
  // prompt, not only the reports.
  std::string ausgabe;
  int status;
};

// Runs the transcript; no input, unrecognised or not, brings an error message: standard
// error stays empty.
void pruefe(const Transkript& t) {
  SCOPED_TRACE(t.name);
  const Lauf lauf = fuehreAus(t.eingabe);
  // EXPECT rather than ASSERT: after a wrong output the status and standard error are still
  // compared, and one run shows all the differences.
  EXPECT_EQ(lauf.ausgabe, t.ausgabe);
  EXPECT_EQ(lauf.status, t.status);
  EXPECT_EQ(lauf.fehler, "");
}

TEST(Transcript, SingleAccountBookings) {
  // Output of one full pay-in of 100 to ostrun on fresh accounts. It begins with the menu that
  // asks for the action and stops before the menu that follows, so rows add kStart in front and
  // kMenue behind. The arguments of bericht are the balances of ostrun, sabrok and tilmo, in that
  // order.
  const std::string eingezahlt = kMenue + kKonto + kBetrag + bericht("100", "0", "0");
  // Reports show six significant digits, so some rows sit on a rounding edge. 5105 at 97 percent
  // is 10056.85 exactly, and the nearest float prints as 10056.8; the expected 10056.9 needs the
  // next float up, which comes from the rounded factor. 89771.1015625 at 0.328 percent lands
  // almost midway between the neighbouring floats 90065.546875 and 90065.5546875, and only the
  // upper one prints as 90065.6. Changing the type or order of the interest calculation can
  // therefore break these rows. In the 12abc row the final n is taken as the amount, and the end
  // of input closes the session.
  const Transkript faelle[] = {
      {"n ends at once", "n", kStart + kMenue, 0},
      {"pay in, one item a line", "e\nostrun\n100\nn\n", kStart + eingezahlt + kMenue, 0},
      {"pay in, one line", "e ostrun 100 n", kStart + eingezahlt + kMenue, 0},
      {"pay in, letter and name in one word", "eostrun 100\nn", kStart + eingezahlt + kMenue, 0},
      {"pay out of the fresh tilmo account", "a tilmo 30 n",
       kStart + kMenue + kKonto + kBetrag + bericht("0", "0", "-30") + kMenue, 0},
      {"interest at 3 on 100", "e ostrun 100 z ostrun 3 n",
       kStart + eingezahlt + kMenue + kKonto + kZinsfuss + bericht("103", "0", "0") + kMenue, 0},
      {"interest at 10 three times", "e sabrok 10 z sabrok 10 z sabrok 10 z sabrok 10 n",
       kStart + kMenue + kKonto + kBetrag + bericht("0", "10", "0") + kMenue + kKonto + kZinsfuss +
           bericht("0", "11", "0") + kMenue + kKonto + kZinsfuss + bericht("0", "12.1", "0") +
           kMenue + kKonto + kZinsfuss + bericht("0", "13.31", "0") + kMenue,
       0},
      {"interest rounds through 64 bits", "e tilmo 89771.1015625 z tilmo 0.328 n",
       kStart + kMenue + kKonto + kBetrag + bericht("0", "0", "89771.1") + kMenue + kKonto +
           kZinsfuss + bericht("0", "0", "90065.6") + kMenue,
       0},
      {"the rate's factor is a float: 97 / 100 is not 0.97", "e ostrun 5105 z ostrun 97 n",
       kStart + kMenue + kKonto + kBetrag + bericht("5105", "0", "0") + kMenue + kKonto +
           kZinsfuss + bericht("10056.9", "0", "0") + kMenue,
       0},
      {"capitalised name books nothing but takes the number", "e Ostrun 100 n",
       kStart + kMenue + kKonto + kBetrag + kMenue, 0},
      // Only the first letter of a word is the action: the rest is the account's name.
      {"ende pays in to an account nde, and takes the amount", "ende 100 e ostrun 1 n",
       kStart + kMenue + kKonto + kBetrag + kMenue + kKonto + kBetrag + bericht("1", "0", "0") +
           kMenue,
       0},
      {"exit pays in to an account xit, which asks for the amount", "exit",
       kStart + kMenue + kKonto + kBetrag, 1},
      {"unknown letters bring back the menu", "E x ? 1 n", kStart + menue(5), 0},
      {"decimal comma books 10, then , and 5 act as letters", "e ostrun 10,5\nn",
       kStart + kMenue + kKonto + kBetrag + bericht("10", "0", "0") + menue(3), 0},
      {"12abc books 12, then a acts with the name bc", "e ostrun 12abc\nn",
       kStart + kMenue + kKonto + kBetrag + bericht("12", "0", "0") + kMenue + kKonto + kBetrag +
           kMenue,
       0},
      {"output rounds 999999.5 to even", "e ostrun 999999.5 e tilmo 123456.5 n",
       kStart + kMenue + kKonto + kBetrag + bericht("1e+06", "0", "0") + kMenue + kKonto + kBetrag +
           bericht("1e+06", "0", "123456") + kMenue,
       0},
      {"from minus a million down with an exponent",
       "a ostrun 999999 a ostrun 1 a tilmo 999999.5 n",
       kStart + kMenue + kKonto + kBetrag + bericht("-999999", "0", "0") + kMenue + kKonto +
           kBetrag + bericht("-1e+06", "0", "0") + kMenue + kKonto + kBetrag +
           bericht("-1e+06", "0", "-1e+06") + kMenue,
       0},
      {"overflow is inf, and inf - inf is written nan",
       "e ostrun 3e38 e ostrun 3e38 a tilmo 3e38 a tilmo 3e38 z ostrun -100 n",
       kStart + kMenue + kKonto + kBetrag + bericht("3e+38", "0", "0") + kMenue + kKonto + kBetrag +
           bericht("inf", "0", "0") + kMenue + kKonto + kBetrag + bericht("inf", "0", "-3e+38") +
           kMenue + kKonto + kBetrag + bericht("inf", "0", "-inf") + kMenue + kKonto + kZinsfuss +
           bericht("nan", "0", "-inf") + kMenue,
       0},
  };
  for (const Transkript& t : faelle) pruefe(t);
}

// A transfer takes source, target and amount before anything is decided, so kTransfer stands for
// all three prompts even where no report follows. Closing prints the two other accounts instead of
// a report, in the order Tilmo, Sabrok, Ostrun, the reverse of the arguments of bericht.
TEST(Transcript, TransfersAndClosing) {
  // Balances carry over within a row. In the row of pairs, 1 from sabrok to tilmo gives 0, -1, 1;
  // then 4 back gives 0, 3, -3; then 2 from sabrok to ostrun gives 2, 1, -3, and the sum stays 0.
  // Closing drops the balance: after 7 is paid in and ostrun is closed, a pay-in of 20 reports 20,
  // not 27.
  const Transkript faelle[] = {
      {"transfer ostrun to sabrok", "t ostrun sabrok 40 n",
       kStart + kMenue + kTransfer + bericht("-40", "40", "0") + kMenue, 0},
      {"negative transfer moves money back", "t tilmo ostrun -10 n",
       kStart + kMenue + kTransfer + bericht("-10", "0", "10") + kMenue, 0},
      {"every pair of accounts", "t sabrok tilmo 1 t tilmo sabrok 4 t sabrok ostrun 2 n",
       kStart + kMenue + kTransfer + bericht("0", "-1", "1") + kMenue + kTransfer +
           bericht("0", "3", "-3") + kMenue + kTransfer + bericht("2", "1", "-3") + kMenue,
       0},
      {"transfer to itself does nothing", "t ostrun ostrun 5 n",
       kStart + kMenue + kTransfer + kMenue, 0},
      {"unknown target does nothing", "t ostrun Tilmo 5 n", kStart + kMenue + kTransfer + kMenue,
       0},
      {"unknown source does nothing, and still asks for the target and the amount",
       "t Ostrun tilmo 5 t ostrun", kStart + kMenue + kTransfer + kMenue + kQuellkonto + kZielkonto,
       1},
      {"closing tilmo lists sabrok then ostrun", "e ostrun 100 e tilmo 50 s tilmo n",
       kStart + kMenue + kKonto + kBetrag + bericht("100", "0", "0") + kMenue + kKonto + kBetrag +
           bericht("100", "0", "50") + kMenue + kKonto +
           "vorhandene Konten:\nSabrok: 0\nOstrun: 100\n" + kMenue,
       0},
      {"closing ostrun twice, then booking on it", "e ostrun 7 s ostrun s ostrun e ostrun 20 n",
       kStart + kMenue + kKonto + kBetrag + bericht("7", "0", "0") + kMenue + kKonto +
           "vorhandene Konten:\nTilmo: 0\nSabrok: 0\n" + kMenue + kKonto +
           "vorhandene Konten:\nTilmo: 0\nSabrok: 0\n" + kMenue + kKonto + kBetrag +
           bericht("20", "0", "0") + kMenue,
       0},
      {"closing sabrok lists tilmo then ostrun", "e sabrok 3 a tilmo 2 s sabrok n",
       kStart + kMenue + kKonto + kBetrag + bericht("0", "3", "0") + kMenue + kKonto + kBetrag +
           bericht("0", "3", "-2") + kMenue + kKonto +
           "vorhandene Konten:\nTilmo: -2\nOstrun: 0\n" + kMenue,
       0},
      {"closing an unknown name does nothing", "s Sabrok s x n",
       kStart + kMenue + kKonto + kMenue + kKonto + kMenue, 0},
  };
  for (const Transkript& t : faelle) pruefe(t);
}

// Names are compared by their bytes: white space is only the six ASCII blanks.
TEST(Transcript, NamesAreComparedByTheirBytes) {
  // A pay-in that asks for both items but books nothing: the missing report is the only difference
  // from gebucht.
  const std::string nichts = kMenue + kKonto + kBetrag;
  const std::string gebucht = kMenue + kKonto + kBetrag + bericht("1", "0", "0");
  // Each of these right after the name makes it a longer name, no known one.
  const struct {
    const char* was;
    char byte;
  } angehaengt[] = {
      {"NUL", '\0'},
      {"byte above 0x7f", '\xa0'},
      // 0x89 to 0x8d are \t to \r with the top bit set, 0x85 is NEL in Latin-1, and 0x1c
      // to 0x1f are separators to some libraries: no blanks either.
      {"byte 0x89", '\x89'},
      {"byte 0x8d", '\x8d'},
      {"byte 0x85", '\x85'},
      {"byte 0x1c", '\x1c'},
      {"byte 0x1f", '\x1f'},
      {"DEL", '\x7f'},
      {"byte 0xff", '\xff'},
      {"Ctrl-Z, an ordinary byte in a pipe", '\x1a'},
      {"a letter", 'x'},
  };
  const std::string unverbucht = kStart + nichts + kMenue;
  for (const auto& a : angehaengt) {
    // The byte is appended as a char, since a NUL inside a plain literal would cut the string
    // short there.
    std::string eingabe = "e ostrun";
    eingabe += a.byte;
    eingabe += " 1 n";
    // If the byte counted as a blank, the name would be ostrun, the 1 would be booked and a report
    // would appear in the output.
    pruefe({a.was, eingabe, unverbucht, 0});
  }
  // The NUL rows give the length explicitly, 5 and 10 bytes, and it must be kept in step with the
  // literal; without it the string would end before the NUL.
  const Transkript faelle[] = {
      // A word of one NUL byte is a word, not the end of the input, with one blank after
      // it or several.
      {"a name of one NUL byte", std::string("s \0 n", 5), kStart + kMenue + kKonto + kMenue, 0},
      {"a name of one NUL byte, blanks after it", std::string("s \0      n", 10),
       kStart + kMenue + kKonto + kMenue, 0},
      {"prefix of a name", "e ostru 1 n", kStart + nichts + kMenue, 0},
      {"every blank separates", "e\t\v\f\r\nostrun\r1\fn", kStart + gebucht + kMenue, 0},
      {"a long name matches nothing", "e " + std::string(5000, 'o') + " 1 n",
       kStart + nichts + kMenue, 0},
  };
  for (const Transkript& t : faelle) pruefe(t);
}

// What happens where input ends or an amount is not a number.
// The manual's decimal point, "always a point, whatever the locale", has no row: the
// program calls no locale function, so no locale could change how it reads a number.
TEST(Transcript, EndOfInputAndBadNumbers) {
  const std::string nichts = kMenue + kKonto + kBetrag;
  // Status 1 needs an item that is missing altogether. An incomplete number such as 12e is present
  // but bad, so nothing is booked, the menu returns and the end of input there gives 0. The long
  // amount is one below the midpoint between the largest float and 2^128, so it still rounds down
  // to that float; from the midpoint on it would be out of range. Tiny amounts are booked all the
  // same: 1e-50 becomes 0 and still brings a report, while 1e-45 becomes the smallest subnormal,
  // 1.4013e-45.
  const Transkript faelle[] = {
      {"empty input ends like n", "", kStart + kMenue, 0},
      {"input ends at the menu", "e ostrun 5\n",
       kStart + kMenue + kKonto + kBetrag + bericht("5", "0", "0") + kMenue, 0},
      {"input ends before the name", "e", kStart + kMenue + kKonto, 1},
      {"input ends before the amount", "e ostrun  \n", kStart + kMenue + kKonto + kBetrag, 1},
      {"input ends before the target", "t ostrun", kStart + kMenue + kQuellkonto + kZielkonto, 1},
      {"input ends before the account to close", "s \n", kStart + kMenue + kKonto, 1},
      {"a number right before the end is booked", "e ostrun 5",
       kStart + kMenue + kKonto + kBetrag + bericht("5", "0", "0") + kMenue, 0},
      {"a word is not a number, and is not read as letters", "e ostrun abc n",
       kStart + nichts + kMenue, 0},
      {"sign alone", "e ostrun + n", kStart + nichts + kMenue, 0},
      {"point alone", "e ostrun . n", kStart + nichts + kMenue, 0},
      {"exponent without digits, rest of word dropped", "e ostrun 12e+ax n",
       kStart + nichts + kMenue, 0},
      {"incomplete number at the end", "e ostrun 12e", kStart + nichts + kMenue, 0},
      {"beyond the float range", "e ostrun 1e39 a tilmo -4e38x n",
       kStart + nichts + nichts + kMenue, 0},
      {"just below the range end is the largest float",
       "e ostrun 340282356779733661637539395458142568447 n",
       kStart + kMenue + kKonto + kBetrag + bericht("3.40282e+38", "0", "0") + kMenue, 0},
      {"too small reads as zero or a subnormal", "e ostrun 1e-50 e tilmo 1e-45 n",
       kStart + kMenue + kKonto + kBetrag + bericht("0", "0", "0") + kMenue + kKonto + kBetrag +
           bericht("0", "0", "1.4013e-45") + kMenue,
       0},
      {"bad rate for interest", "e ostrun 100 z ostrun x% n",
       kStart + kMenue + kKonto + kBetrag + bericht("100", "0", "0") + kMenue + kKonto + kZinsfuss +
           kMenue,
       0},
      {"bad amount for a transfer", "t ostrun tilmo - n", kStart + kMenue + kTransfer + kMenue, 0},
  };
  for (const Transkript& t : faelle) pruefe(t);
}

// Exit status 1: the input ended inside an action, before one of its account names or
// its amount; every item of every action.
TEST(Transcript, ExitStatusIsOneWhereTheInputEndsBeforeAnItemOfAnAction) {
  // Each prompt is written before its item is read, so the expected output ends with the prompt
  // that got no answer, and no menu follows it.
  const Transkript faelle[] = {
      {"pay in, before the name", "e", kStart + kMenue + kKonto, 1},
      {"pay in, before the amount", "e ostrun", kStart + kMenue + kKonto + kBetrag, 1},
      {"pay out, before the name", "a\n", kStart + kMenue + kKonto, 1},
      {"pay out, before the amount", "a tilmo", kStart + kMenue + kKonto + kBetrag, 1},
      {"interest, before the name", "z ", kStart + kMenue + kKonto, 1},
      {"interest, before the rate", "z sabrok\n", kStart + kMenue + kKonto + kZinsfuss, 1},
      {"transfer, before the source", "t", kStart + kMenue + kQuellkonto, 1},
      {"transfer, before the target", "t ostrun", kStart + kMenue + kQuellkonto + kZielkonto, 1},
      {"transfer, before the amount", "t ostrun tilmo", kStart + kMenue + kTransfer, 1},
      {"close, before the name", "s", kStart + kMenue + kKonto, 1},
  };
  for (const Transkript& t : faelle) pruefe(t);
}

// The program takes no options and ignores its arguments: teller --help starts the
// dialogue as well, and no argument is read as input.
TEST(Transcript, ArgumentsAreIgnored) {
  const std::string gebucht =
      kStart + kMenue + kKonto + kBetrag + bericht("100", "0", "0") + kMenue;
  // Read as input, "n" would end the session after the first menu and "e ostrun 5" would book 5;
  // both would change the output.
  const std::vector<std::string> aufrufe[] = {
      {"--help"}, {"-h"}, {"--version"}, {"n"}, {"-", "e ostrun 5", ""},
  };
  for (const std::vector<std::string>& argumente : aufrufe) {
    // front() requires every list above to hold at least one argument.
    SCOPED_TRACE("teller " + argumente.front());
    // A new object for each pass, so no arguments carry over from the previous one.
    Aufbau aufbau;
    aufbau.argumente = argumente;
    // Calls fuehreAus directly because pruefe has no way to pass arguments.
    const Lauf lauf = fuehreAus(std::vector<std::string>{"e ostrun 100 n"}, aufbau);
    EXPECT_EQ(lauf.ausgabe, gebucht);
    EXPECT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.fehler, "");
  }
}

}  // namespace
}  // namespace teller::test
