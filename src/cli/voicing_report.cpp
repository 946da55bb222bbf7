// SPDX-License-Identifier: GPL-3.0-or-later
// The lines and the refusal of the voicings command.
#include "cli/voicing_report.h"

#include "cli/options.h"
#include "model/instrument.h"
#include "voicing/instrument_voicings.h"

namespace zelkor::cli {

std::string barre_words(const std::optional<barre>& bar, const std::optional<barre>& second) {
  const auto words = [](const barre& b) {
    // The number after the dash is the last string of the barre, not a count: first_string 2 with
    // strings 4 prints "2-4".
    return std::to_string(b.fret) + " strings " + std::to_string(b.first_string) + '-' +
           std::to_string(b.strings);
  };
  // The second barre is looked at only when there is a first; a second one alone would still give
  // "-".
  if (!bar) return "-";
  return second ? words(*bar) + " and " + words(*second) : words(*bar);
}

std::string frets_line(const string_frets& frets) {
  std::string line;
  // Strings count from 1 up to the instrument's own count, so the same loop serves six strings or
  // any other number.
  for (int s = 1; s <= frets.count; ++s) {
    if (s > 1) line += ' ';
    line += frets[s] == muted ? std::string("x") : std::to_string(frets[s]);
  }
  // No line end here: callers put further fields after the frets, and instrument_voicing_line
  // closes the line itself so that listed_lines can simply join lines.
  return line;
}

std::string instrument_voicing_line(const instrument_voicing& v) {
  std::string line = frets_line(v.frets);
  line += '\t' + chord_book_word(v.frets);
  line += "\tfingers " + finger_word(v.frets, v.fingers);
  line += "\tbarre " + barre_words(v.bar, v.second_bar);
  line += v.full ? "\tfull" : "\tpartial";
  line += "\tcost " + std::to_string(v.cost) + '\n';
  return line;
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
