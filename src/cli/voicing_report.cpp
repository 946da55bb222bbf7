// SPDX-License-Identifier: GPL-3.0-or-later
// The lines and the refusal of the voicings command, and a voicing as a standard build.
#include "cli/voicing_report.h"

#include "cli/options.h"
#include "model/instrument.h"
#include "voicing/chord_word.h"

namespace zelkor::cli {

std::string voicing_line(const voicing& v) {
  std::string line;
  for (int s = 1; s <= string_count; ++s) {
    if (s > 1) line += ' ';
    line += v.frets[s] == muted ? std::string("x") : std::to_string(v.frets[s]);
  }
  line += '\t' + chord_book_word(v.frets);
  line += "\tfingers " + finger_word(v.frets, v.fingers);
  line += "\tbarre ";
  if (v.bar) {
    line += std::to_string(v.bar->fret) + " strings 1-" + std::to_string(v.bar->strings);
  } else {
    line += '-';
  }
  line += "\tcost " + std::to_string(v.cost) + '\n';
  return line;
}

std::string no_voicing_message(std::string_view chord_utf8, fret_range range) {
  return "no voicing of " + quote_argument(chord_utf8) +
         " that one hand can play with its fretted notes in frets " + std::to_string(range.from) +
         " to " + std::to_string(range.to);
}

standard_fingering place_standard_voicing(const standard::chord_symbol& symbol,
                                          const fingering& frets) {
  standard_fingering placed;
  placed.tones = standard_tones(symbol);
  placed.frets = frets;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] == muted) continue;
    const int tone = standard_guitar.note_at(s, frets[s]).pitch_class();
    for (std::size_t i = 0; i < placed.tones.size(); ++i) {
      if (placed.tones[i] == tone) {
        placed.choice[static_cast<std::size_t>(s - 1)] = static_cast<int>(i) + 1;
        break;
      }
    }
  }
  return placed;
}

}  // namespace zelkor::cli
