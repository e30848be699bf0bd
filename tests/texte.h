// The program's own texts as the tests expect them: the start listing, the prompts and
// the balance report, written out once for every test that compares output.
#pragma once

#include <string>

namespace teller::test {

inline const std::string kStart = "vorhandene Konten:\nOstrun: 0\nTilmo: 0\nSabrok: 0\n\n";
inline const std::string kMenue =
    "Aktion: <t>ransfer <e>inzahlen <a>uszahlen <s>chliessen ver<z>insen e<n>de ";
inline const std::string kKonto = "konto: ";
inline const std::string kBetrag = "betrag: ";
inline const std::string kZinsfuss = "zinsfuss: ";
inline const std::string kQuellkonto = "quellkonto: ";
inline const std::string kZielkonto = "zielkonto: ";
// The three prompts of a transfer, as they stand when the answers are typed ahead.
inline const std::string kTransfer = kQuellkonto + kZielkonto + kBetrag;

// The report after a booking, with the three balances as the program shows them.
inline std::string bericht(const std::string& ostrun, const std::string& sabrok,
                           const std::string& tilmo) {
  return "kontostand Ostrun:\n" + ostrun + "\nkontostand Sabrok:\n" + sabrok +
         "\nkontostand Tilmo:\n" + tilmo + "\n\n";
}

}  // namespace teller::test
