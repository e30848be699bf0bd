// Runs sessions through the dialogue in-process, for tests/modell/vergleich.py, which
// compares the results with the model's. The sessions and results go through files, so
// that this program can run under an emulator (qemu, wine) while the model runs on the
// build machine.
//
//   sitzungslauf zufall SEED ANZAHL SITZUNGEN   writes ANZAHL random sessions
//   sitzungslauf summen SITZUNGEN ERGEBNISSE     a line "status length crc" per session
//   sitzungslauf ausgaben SITZUNGEN ERGEBNISSE   each session's status and whole output
//
// A file of sessions or outputs holds, for each, its length in decimal, a line feed and
// its bytes; in ERGEBNISSE of ausgaben the status and a space come before the length.
// The checksum is CRC-32 (the one of zlib and PNG) over the output and then the status
// as one byte '0' + status.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/speicherkonsole.h"
#include "tests/zufallssitzung.h"

namespace teller {
namespace {

// The whole file, or nothing if it cannot be read.
std::optional<std::string> lies(const char* pfad) {
  std::FILE* f = std::fopen(pfad, "rb");
  if (f == nullptr) return std::nullopt;
  std::string inhalt;
  char block[65536];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) inhalt.append(block, n);
  const bool gut = std::ferror(f) == 0;
  if (std::fclose(f) != 0 || !gut) return std::nullopt;
  return inhalt;
}

bool schreibe(const char* pfad, std::string_view inhalt) {
  std::FILE* f = std::fopen(pfad, "wb");
  if (f == nullptr) return false;
  const bool gut = std::fwrite(inhalt.data(), 1, inhalt.size(), f) == inhalt.size();
  return std::fclose(f) == 0 && gut;
}

void haengeAn(std::string& ziel, std::string_view eintrag) {
  ziel += std::to_string(eintrag.size());
  ziel += '\n';
  ziel += eintrag;
}

// The entries of a file of sessions; nothing if it is not of that form.
std::optional<std::vector<std::string_view>> eintraege(std::string_view inhalt) {
  std::vector<std::string_view> liste;
  while (!inhalt.empty()) {
    const std::size_t zeile = inhalt.find('\n');
    if (zeile == std::string_view::npos || zeile == 0) return std::nullopt;
    std::size_t laenge = 0;
    for (const char c : inhalt.substr(0, zeile)) {
      if (c < '0' || c > '9') return std::nullopt;
      laenge = laenge * 10 + static_cast<std::size_t>(c - '0');
    }
    inhalt.remove_prefix(zeile + 1);
    if (laenge > inhalt.size()) return std::nullopt;
    liste.push_back(inhalt.substr(0, laenge));
    inhalt.remove_prefix(laenge);
  }
  return liste;
}

// CRC-32 with the reflected polynomial 0xEDB88320, one table step per byte.
class Crc32 {
 public:
  Crc32() {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      tabelle[i] = c;
    }
  }
  std::uint32_t operator()(std::string_view bytes) const {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = tabelle[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
  }

 private:
  std::array<std::uint32_t, 256> tabelle{};
};

int zufall(const char* saat, const char* anzahl, const char* pfad) {
  std::mt19937 zufall(static_cast<std::mt19937::result_type>(std::strtoul(saat, nullptr, 10)));
  std::string inhalt;
  for (unsigned long i = std::strtoul(anzahl, nullptr, 10); i > 0; --i) {
    haengeAn(inhalt, zufallsSitzung(zufall));
  }
  return schreibe(pfad, inhalt) ? 0 : 1;
}

int laufe(bool ganz, const char* sitzungen, const char* ergebnisse) {
  const std::optional<std::string> inhalt = lies(sitzungen);
  if (!inhalt) return 1;
  const auto liste = eintraege(*inhalt);
  if (!liste) return 1;
  const Crc32 crc;
  std::string aus;
  for (const std::string_view sitzung : *liste) {
    const test::Lauf lauf = test::laufe(sitzung);
    const int status = lauf.status;
    if (ganz) {
      aus += std::to_string(status);
      aus += ' ';
      haengeAn(aus, lauf.ausgabe);
    } else {
      const std::string mitStatus = lauf.ausgabe + static_cast<char>('0' + status);
      aus += std::to_string(status) + ' ' + std::to_string(lauf.ausgabe.size()) + ' ' +
             std::to_string(crc(mitStatus)) + '\n';
    }
  }
  return schreibe(ergebnisse, aus) ? 0 : 1;
}

int hauptprogramm(int argc, char** argv) {
  const std::string_view art = argc > 1 ? argv[1] : "";
  if (argc == 5 && art == "zufall") return zufall(argv[2], argv[3], argv[4]);
  if (argc == 4 && (art == "summen" || art == "ausgaben")) {
    return laufe(art == "ausgaben", argv[2], argv[3]);
  }
  static_cast<void>(
      std::fputs("usage: sitzungslauf zufall SEED COUNT SESSIONS | summen SESSIONS RESULTS"
                 " | ausgaben SESSIONS RESULTS\n",
                 stderr));
  return 2;
}

}  // namespace
}  // namespace teller

int main(int argc, char** argv) { return teller::hauptprogramm(argc, argv); }
