#include "teller/eingabe.h"

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "teller/leser.h"

namespace teller {

namespace {

// Space, or one of \t \n \v \f \r, which are the codes 9 to 13.
bool istLeerraum(int c) { return c == ' ' || static_cast<unsigned>(c - '\t') <= '\r' - '\t'; }

bool istKeinLeerraum(int c) { return !istLeerraum(c); }

// Skips white space; false at end of input.
bool vorDemWort(Leser& ein) {
  return ein.nimmSolange(istLeerraum, [](int) {}) != Leser::kKeinByte;
}

// Eight bytes of input as one number, byte i in bits 8i to 8i + 7, whatever the
// machine's byte order: on a little-endian machine that is a plain load.
std::uint64_t achtBytes(const char* p) {
  std::uint64_t wort = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&wort, p, sizeof wort);
  } else {
    for (int i = 0; i < 8; ++i) wort |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  }
  return wort;
}

// For each byte of `wort`, its top bit set if the byte is white space: all eight bytes
// at once, without carries from one byte into the next.
std::uint64_t leerraumBytes(std::uint64_t wort) {
  constexpr std::uint64_t k01 = 0x0101010101010101u;
  constexpr std::uint64_t k7f = 0x7f * k01;
  constexpr std::uint64_t k80 = 0x80 * k01;
  // A space turns into a zero byte; a byte is zero iff neither its top bit nor, after
  // adding 0x7f, its low seven bits carry into the top bit.
  const std::uint64_t x = wort ^ (' ' * k01);
  const std::uint64_t leer = ~(((x & k7f) + k7f) | x | k7f);
  // \t to \r are 9 to 13: top bit clear, low bits at least 9 but not at least 14.
  const std::uint64_t unten = wort & k7f;
  const std::uint64_t abNeun = unten + (0x80 - 9) * k01;
  const std::uint64_t abVierzehn = unten + (0x80 - 14) * k01;
  return leer | (abNeun & ~abVierzehn & ~wort & k80);
}

}  // namespace

std::optional<char> liesAktion(Leser& ein) {
  if (!vorDemWort(ein)) return std::nullopt;
  const auto c = static_cast<char>(ein.sieh());
  ein.nimm();  // no look beyond the letter: the next prompt comes first
  return c;
}

Name liesName(Leser& ein) {
  if (!vorDemWort(ein)) return Name();
  // A word that ends within the next eight bytes at hand, as the account names do, is
  // taken without a loop: its length is the position of the first white space. Without
  // this, a run of bench/run's workloads takes about 1.1 times as many instructions.
  const std::string_view vorrat = ein.vorrat();
  if (vorrat.size() >= 8) {
    const std::uint64_t wort = achtBytes(vorrat.data());
    if (const std::uint64_t leer = leerraumBytes(wort); leer != 0) {
      const auto laenge = static_cast<std::size_t>(std::countr_zero(leer) / 8);
      assert(laenge > 0);  // vorDemWort has left a byte that is not white space
      ein.nimm(laenge);
      return Name(wort & ((std::uint64_t{1} << (8 * laenge)) - 1), laenge);
    }
  }
  Name name;
  ein.nimmSolange(istKeinLeerraum, [&name](int c) { name.anhaengen(static_cast<char>(c)); });
  // A word that a failed read cut off is no word: only the real end of the input ends
  // one as it stands.
  if (ein.fehler() != 0) return Name();
  return name;
}

Zahl liesBetrag(Leser& ein) {
  constexpr Zahl kFehlt = {Zahlart::fehlt, 0.0f};
  if (!vorDemWort(ein)) return kFehlt;
  const Zahl zahl = scanneZahl(ein);
  if (zahl.art != Zahlart::zahl) ein.nimmSolange(istKeinLeerraum, [](int) {});
  // As for a word, a number that a failed read cut off is none.
  if (ein.fehler() != 0) return kFehlt;
  return zahl;
}

}  // namespace teller
