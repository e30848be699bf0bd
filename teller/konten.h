// The three accounts of a run and everything the dialogue calls them: the name typed
// to choose one, its label in the listings and in the balance report, and the orders
// in which the listings and the report show them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "account/konto.h"
#include "teller/name.h"

namespace teller {

struct Kontoangaben {
  std::string_view name;          // typed to choose the account, also its holder
  std::string_view listenLabel;   // before its balance in a listing
  std::string_view berichtLabel;  // above its balance in the report
  std::int32_t nummer;
  // The other two, in the order the listing shows them once this one is closed.
  std::array<std::size_t, 2> nachDemSchliessen;
};

// In the order of the listing at start.
inline constexpr std::array<Kontoangaben, 3> kKonten = {{
    {"ostrun", "Ostrun: ", "kontostand Ostrun:\n", 123456, {1, 2}},
    {"tilmo", "Tilmo: ", "kontostand Tilmo:\n", 654321, {2, 0}},
    {"sabrok", "Sabrok: ", "kontostand Sabrok:\n", 456789, {1, 0}},
}};

// The balance report's order: ostrun, sabrok, tilmo.
inline constexpr std::array<std::size_t, 3> kBerichtsfolge = {0, 2, 1};

// A typed word is compared with the names through Name, which tells words apart only
// if they are shorter than Name::kKopf bytes.
static_assert(std::all_of(kKonten.begin(), kKonten.end(),
                          [](const Kontoangaben& k) { return k.name.size() < Name::kKopf; }));
inline constexpr std::array<Name, 3> kNamen = {
    Name::von(kKonten[0].name), Name::von(kKonten[1].name), Name::von(kKonten[2].name)};

// The accounts' values, in the order of kKonten.
using Konten = std::array<Konto, 3>;

// The accounts at start: each with balance 0, its number and its name as holder.
Konten neueKonten();

// The index in kKonten of the account a typed name chooses; nothing if it names none.
inline std::optional<std::size_t> waehle(const Name& name) {
  const auto gefunden = std::find(kNamen.begin(), kNamen.end(), name);
  if (gefunden == kNamen.end()) return std::nullopt;
  return static_cast<std::size_t>(gefunden - kNamen.begin());
}

}  // namespace teller
