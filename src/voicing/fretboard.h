// SPDX-License-Identifier: GPL-3.0-or-later
// The six strings in standard tuning as the voicing finder hears them: the note and the tone at
// each fret, and how many tones a set holds.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/chord.h"
#include "model/chord_notes.h"
#include "model/instrument.h"
#include "voicing/voicing.h"

namespace zelkor::fretboard {

// Sounding pitch of each open string as a note number (middle C = 60), string 1 first, from
// the guitar's tuning (model/instrument.h).
inline constexpr std::array<int, string_count> open_note = [] {
  std::array<int, string_count> open{};
  for (int s = 1; s <= string_count; ++s) open[s - 1] = standard_guitar.open_note(s).number;
  return open;
}();
inline constexpr int note_c3 = note_in(0, 3).number;
inline constexpr pitch_class_set all_pitch_classes = (1u << 12) - 1;

constexpr int note_at(int string, int fret) { return open_note[string - 1] + fret; }

// The tone of every string at every fret as a pitch-class bit: a table, since the walk asks
// at every step and the remainder by 12 is a division.
inline constexpr auto tone_table = [] {
  std::array<std::array<pitch_class_set, highest_voicing_fret + 1>, string_count> table{};
  for (int s = 1; s <= string_count; ++s) {
    for (int fret = 0; fret <= highest_voicing_fret; ++fret) {
      table[s - 1][fret] = pitch_class_bit(note_at(s, fret) % 12);
    }
  }
  return table;
}();

// tone_at(5, 3) == pitch_class_bit(0): C on the A string.
constexpr pitch_class_set tone_at(int string, int fret) { return tone_table[string - 1][fret]; }

// Frets as bits, bit f for fret f (0..24).
using fret_set = std::uint32_t;
inline constexpr fret_set every_fret = (1u << (highest_voicing_fret + 1)) - 1;

// The frets from `low` to `high` (clamped to 0..24; none when high < low).
constexpr fret_set frets_between(int low, int high) {
  low = std::max(low, 0);
  high = std::min(high, highest_voicing_fret);
  if (high < low) return 0;
  return ((2u << high) - 1) & ~((1u << low) - 1);
}

// The frets where `string` sounds one of `tones`. Fret f sounds the open string's pitch class
// plus f: the tones turned round to start from the open string, repeated every twelve frets.
// frets_sounding(1, pitch_class_bit(4)) holds frets 0, 12 and 24 (the thin E's E).
constexpr fret_set frets_sounding(int string, pitch_class_set tones) {
  const int open = note_at(string, 0) % 12;
  const fret_set from_open = ((tones >> open) | (tones << (12 - open))) & all_pitch_classes;
  return (from_open | from_open << 12 | from_open << 24) & every_fret;
}

// Tones in each set of pitch classes: a table, since the library's popcount is a call on
// plain x86-64 and the walk asks at every step.
inline constexpr auto tone_counts = [] {
  std::array<std::uint8_t, all_pitch_classes + 1> counts{};
  for (unsigned set = 1; set <= all_pitch_classes; ++set) {
    counts[set] = static_cast<std::uint8_t>(counts[set & (set - 1)] + 1);
  }
  return counts;
}();
constexpr int tone_count(pitch_class_set set) { return tone_counts[set & all_pitch_classes]; }

}  // namespace zelkor::fretboard
