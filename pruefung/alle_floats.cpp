// Checks the number writing and reading on every float (pruefung/floatpruefung.h), or on
// the floats with bits first, first + step, ... up to last; the floats are handed to the
// threads in blocks. Prints progress to standard error, the first disagreements as they
// are found and a summary; exits with 0 if everything agreed, 1 if not, 2 on a wrong
// command line.
// Usage: alle_floats [-j threads] [first [last [step]]]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "pruefung/floatpruefung.h"

namespace {

using Uhr = std::chrono::steady_clock;

constexpr std::uint64_t kBlock = 1 << 12;                // floats a thread takes at a time
constexpr std::size_t kZeigen = 10;                      // disagreements printed in full
constexpr auto kFortschritt = std::chrono::seconds(20);  // between two progress lines

struct Auftrag {
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::uint64_t erstes = 0;
  std::uint64_t letztes = 0xffffffff;
  std::uint64_t schritt = 1;

  std::uint64_t anzahl() const { return (letztes - erstes) / schritt + 1; }
};

// A number of at most `groesstes`, in decimal or with 0x in hexadecimal.
std::optional<std::uint64_t> zahlAus(const char* text, std::uint64_t groesstes) {
  char* ende = nullptr;
  const unsigned long long wert = std::strtoull(text, &ende, 0);
  if (ende == text || *ende != '\0' || text[0] == '-' || wert > groesstes) return std::nullopt;
  return wert;
}

std::optional<Auftrag> auftragAus(int argc, char** argv) {
  Auftrag a;
  int i = 1;
  if (i + 1 < argc && std::strcmp(argv[i], "-j") == 0) {
    const auto threads = zahlAus(argv[i + 1], 4096);
    if (!threads || *threads == 0) return std::nullopt;
    a.threads = static_cast<unsigned>(*threads);
    i += 2;
  }
  std::uint64_t* const felder[] = {&a.erstes, &a.letztes, &a.schritt};
  for (std::uint64_t* feld : felder) {
    if (i == argc) break;
    const auto wert = zahlAus(argv[i++], 0xffffffff);
    if (!wert) return std::nullopt;
    *feld = *wert;
  }
  if (i != argc || a.erstes > a.letztes || a.schritt == 0) return std::nullopt;
  return a;
}

void zeige(const teller::Abweichung& a) {
  std::printf("DISAGREES %s, float 0x%08" PRIx32 ":\n  input    %s\n  read     %s\n  expected %s\n",
              teller::vergleichName(a.vergleich), a.bits, a.eingabe.c_str(), a.ergebnis.c_str(),
              a.erwartet.c_str());
  static_cast<void>(std::fflush(stdout));
}

double sekundenSeit(Uhr::time_point anfang) {
  return std::chrono::duration<double>(Uhr::now() - anfang).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Auftrag> auftrag = auftragAus(argc, argv);
  if (!auftrag) {
    static_cast<void>(
        std::fprintf(stderr, "usage: %s [-j threads] [first [last [step]]]\n", argv[0]));
    return 2;
  }
  const Auftrag& a = *auftrag;
  const std::uint64_t anzahl = a.anzahl();
  std::printf("checking %" PRIu64 " floats, bits 0x%08" PRIx64 " to 0x%08" PRIx64
              " in steps of %" PRIu64 ", on %u threads\n",
              anzahl, a.erstes, a.letztes, a.schritt, a.threads);
  static_cast<void>(std::fflush(stdout));

  std::atomic<std::uint64_t> naechster{0};  // the index of the next block's first float
  std::atomic<std::uint64_t> fertig{0};
  std::atomic<std::uint64_t> abweichend{0};
  std::mutex gemeinsam;  // guards gesamt, beendet and standard output from the threads
  std::condition_variable alleBeendet;
  teller::Bilanz gesamt;
  unsigned beendet = 0;
  const auto arbeite = [&] {
    teller::Bilanz eigene;
    teller::Zahltext zahltext;  // this thread's own
    for (std::uint64_t von; (von = naechster.fetch_add(kBlock)) < anzahl;) {
      const std::uint64_t bis = std::min(von + kBlock, anzahl);
      teller::Bilanz block;
      for (std::uint64_t i = von; i < bis; ++i) {
        teller::pruefeFloat(static_cast<std::uint32_t>(a.erstes + i * a.schritt), zahltext, block);
      }
      fertig += bis - von;
      if (!block.erste.empty()) {
        const std::lock_guard<std::mutex> sperre(gemeinsam);
        const std::uint64_t zuvor = abweichend.fetch_add(block.abweichungenInsgesamt());
        for (std::size_t k = 0; k < block.erste.size() && zuvor + k < kZeigen; ++k) {
          zeige(block.erste[k]);
        }
      }
      eigene.dazu(block);
    }
    const std::lock_guard<std::mutex> sperre(gemeinsam);
    gesamt.dazu(eigene);
    if (++beendet == a.threads) alleBeendet.notify_one();
  };

  const Uhr::time_point anfang = Uhr::now();
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < a.threads; ++t) threads.emplace_back(arbeite);
  {
    std::unique_lock<std::mutex> sperre(gemeinsam);
    for (auto zeile = anfang + kFortschritt;
         !alleBeendet.wait_until(sperre, zeile, [&] { return beendet == a.threads; });
         zeile += kFortschritt) {
      const double anteil = static_cast<double>(fertig) / static_cast<double>(anzahl);
      const double sekunden = sekundenSeit(anfang);
      static_cast<void>(std::fprintf(
          stderr, "%5.1f %% in %.0f s, about %.0f s to go, %" PRIu64 " disagreements\n",
          100 * anteil, sekunden, sekunden / std::max(anteil, 1e-9) - sekunden, abweichend.load()));
    }
  }
  for (std::thread& t : threads) t.join();
  const double sekunden = sekundenSeit(anfang);

  // Thread time: the wall time times the threads, which all work until the last blocks.
  std::printf("%" PRIu64 " floats, %" PRIu64
              " comparisons in %.1f s on %u threads,"
              " %.0f ns of thread time a float\n",
              gesamt.floats, gesamt.vergleiche, sekunden, a.threads,
              sekunden * 1e9 * a.threads / static_cast<double>(gesamt.floats));
  for (int v = 0; v < teller::kVergleiche; ++v) {
    std::printf("  %-26s %" PRIu64 " disagreements\n",
                teller::vergleichName(static_cast<teller::Vergleich>(v)),
                gesamt.abweichungen[static_cast<std::size_t>(v)]);
  }
  const std::uint64_t insgesamt = gesamt.abweichungenInsgesamt();
  std::printf("%s\n", insgesamt == 0 ? "all agree" : "DISAGREEMENTS FOUND");
  return insgesamt == 0 ? 0 : 1;
}
