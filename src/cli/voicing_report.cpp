// SPDX-License-Identifier: GPL-3.0-or-later
// The lines and the refusal of the voicings command.
#include "cli/voicing_report.h"

#include "cli/instrument_commands.h"
#include "cli/options.h"
#include "model/instrument.h"
#include "voicing/instrument_voicings.h"

namespace zelkor::cli {

std::string barre_words(const std::optional<barre>& bar, const std::optional<barre>& second) {
  const auto words = [](const barre& b) {
    return std::to_string(b.fret) + " strings " + std::to_string(b.first_string) + '-' +
           std::to_string(b.strings);
  };
  if (!bar) return "-";
  return second ? words(*bar) + " and " + words(*second) : words(*bar);
}

std::string voicing_line(const voicing& v) {
  // The guitar's line is the six-string case of any instrument's.
  return instrument_voicing_line(on_instrument(v));
}

std::string no_voicing_message(std::string_view chord_utf8, fret_range range) {
  return "no voicing of " + quote_argument(chord_utf8) +
         " that one hand can play with its fretted notes in frets " + std::to_string(range.from) +
         " to " + std::to_string(range.to);
}

}  // namespace zelkor::cli
