// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of zelkor-cli that speak the voicing finder: its lines, its list and its refusal.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "model/instrument.h"
#include "voicing/instrument_voicings.h"
#include "voicing/voicing.h"

namespace zelkor::cli {

// One line of the voicings command, ASCII: the six frets from string 1, then tab-separated the
// chord-book word from the low E up, the fingers in the same order (x muted, 0 open, 1..4),
// the barre (its fret and strings, a second one after "and", or -), whether the voicing is a
// full shape or a partial one, and the ranking's cost. C's best:
// "0 1 0 2 3 x\tx32010\tfingers x32010\tbarre -\tfull\tcost 8\n";
// F's: "1 1 2 3 3 1\t133211\tfingers 134211\tbarre 1 strings 1-6\tfull\tcost 15\n";
// C from fret 3 with the ring finger's barre: "... barre 3 strings 1-5 and 5 strings 2-4 ...".
std::string voicing_line(const voicing& v);

// The voicings command's line of a voicing on any instrument: its frets from string 1, then
// after tabs the chord-book word, the fingers, the barres, full or partial and the cost. The
// guitar's voicing_line is its six-string case.
std::string instrument_voicing_line(const instrument_voicing& v);

// The frets from string 1, x for a muted one, as the lines and the build report write them:
// "0 1 0 2 3 x" for the C of chord books, x32010.
std::string frets_line(const string_frets& frets);

// The voicings command's lines of `ranked` (best first, as the finder lists them on the guitar
// or any instrument): without the fragments of earlier voicings unless --all, the first --limit
// of them (all for 0), each as `line_of` writes it. The first line is always the best voicing.
template <class found_voicing, class line_writer>
std::string listed_lines(const std::vector<found_voicing>& ranked, const options& opts,
                         line_writer line_of) {
  const std::vector<found_voicing> listed = opts.all_voicings ? ranked : without_fragments(ranked);
  const std::size_t shown =
      opts.limit == 0 ? listed.size()
                      : std::min(listed.size(), static_cast<std::size_t>(opts.limit));
  std::string lines;
  for (std::size_t i = 0; i < shown; ++i) lines += line_of(listed[i]);
  return lines;
}

// The barre field of that line: "3 strings 1-5", "3 strings 1-5 and 5 strings 2-4", or "-".
std::string barre_words(const std::optional<barre>& bar, const std::optional<barre>& second);

// Why the finder found nothing, for the one-line message of exit 1 (UTF-8):
// "no voicing of 'C13' that one hand can play with its fretted notes in frets 0 to 15".
std::string no_voicing_message(std::string_view chord_utf8, fret_range range);

}  // namespace zelkor::cli
