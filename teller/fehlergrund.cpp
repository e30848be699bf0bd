#include "teller/fehlergrund.h"

#include <cerrno>
#include <charconv>
#include <cstring>

namespace teller {

namespace {

struct Grund {
  int fehler;
  std::string_view text;
};

// The failures that a read or a write of the standard streams can meet: a directory as
// input, a closed descriptor, a full disk or quota, a file-size limit, a pipe without a
// reader, a connection reset, a terminal that has gone (EIO), and the rarer rest.
constexpr Grund kGruende[] = {
    {EISDIR, "ist ein Verzeichnis"},
    {EIO, "Ein-/Ausgabefehler"},
    {ENOSPC, "kein Platz mehr auf dem Datentraeger"},
#ifdef EDQUOT  // not every platform has quotas
    {EDQUOT, "Speicherkontingent erschoepft"},
#endif
    {EFBIG, "Datei zu gross"},
    {EPIPE, "Leitung geschlossen, niemand liest mehr"},
    {ECONNRESET, "Verbindung von der Gegenseite zurueckgesetzt"},
    {EBADF, "kein gueltiger Dateideskriptor"},
    {EACCES, "keine Berechtigung"},
    {EINVAL, "ungueltiges Argument"},
    {ENXIO, "Geraet nicht erreichbar"},
    {ETIMEDOUT, "Zeitueberschreitung"},
    {ENOMEM, "kein Speicher mehr"},
};

constexpr std::string_view kSystemfehler = "Systemfehler ";

}  // namespace

std::string_view fehlergrund(int fehler, Grundpuffer& puffer) {
  for (const Grund& grund : kGruende) {
    if (grund.fehler == fehler) return grund.text;
  }
  std::memcpy(puffer.data(), kSystemfehler.data(), kSystemfehler.size());
  char* const anfang = puffer.data();
  // The buffer holds every int, so the number always fits.
  const char* const ende =
      std::to_chars(anfang + kSystemfehler.size(), anfang + puffer.size(), fehler).ptr;
  return std::string_view(anfang, static_cast<std::size_t>(ende - anfang));
}

}  // namespace teller
