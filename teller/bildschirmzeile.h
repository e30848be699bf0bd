// The last line of the terminal that shows the output: whether it is open, so that the
// run's end closes it before the shell's prompt, and what it holds, so that the prompt
// awaited can be shown again after the program was stopped and continued. The writer
// tells it what was handed on, the reader what the terminal echoed of the input; into
// a pipe or a file there is no line to know.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "teller/system.h"

namespace teller {

class Bildschirmzeile {
 public:
  // For output into a pipe or a file: no line is ever open.
  Bildschirmzeile() = default;
  // For output shown at a terminal, which shows the input read as `echo` says.
  explicit Bildschirmzeile(system::Echo echo) : terminal(true), echo(echo) {}

  // The terminal has shown `text` of the output, after everything before it.
  void ausgegeben(std::string_view text) {
    if (terminal) zeige(text);
  }
  // `text` was read. Typed ahead (`vorausGetippt`), it was echoed before the output
  // handed on just before the read, and the line stays as that output left it.
  void eingelesen(std::string_view text, bool vorausGetippt);
  // Others have written to the terminal and left its cursor at the start of a line: the
  // shell, say, while the program was stopped.
  void neueZeile() { laenge = 0; }

  // True if the last thing the terminal showed of the run leaves its line open, or,
  // with `danach` given, will once it has shown `danach` as well.
  bool offen(std::string_view danach = {}) const {
    if (!danach.empty()) return terminal && danach.back() != '\n';
    return laenge > 0;
  }
  // What the open line holds since its start: its last kHoechstens bytes, if longer.
  std::string_view text() const { return std::string_view(inhalt.data(), laenge); }

  static constexpr std::size_t kHoechstens = 256;

 private:
  // Appends what the terminal showed to the line; a line break starts a new one.
  void zeige(std::string_view text);

  bool terminal = false;
  system::Echo echo = system::Echo::keins;
  std::array<char, kHoechstens> inhalt{};  // the open line, or its end
  std::size_t laenge = 0;                  // bytes of inhalt in use; 0 if no line is open
};

}  // namespace teller
