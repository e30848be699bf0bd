// The reason that the message on standard error gives for a failed read or write: in
// German, as the dialogue is, from a table of the failures the program can meet, and
// for any other the number the system gave.
#pragma once

#include <array>
#include <string_view>

namespace teller {

// Room for a reason given by its number: "Systemfehler", a space and any int.
using Grundpuffer = std::array<char, 32>;

// The reason for the errno `fehler`: its text from the table, or "Systemfehler N" with
// the number, written into `puffer`. ASCII only, umlauts spelled out as in the dialogue.
std::string_view fehlergrund(int fehler, Grundpuffer& puffer);

}  // namespace teller
