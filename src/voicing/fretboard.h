// SPDX-License-Identifier: GPL-3.0-or-later
// The six strings in standard tuning as the voicing finder hears them: the note and the tone at
// each fret, and how many tones a set holds.
#pragma once

#include <array>
#include <cstdint>

#include "model/chord.h"
#include "model/chord_spec.h"
#include "voicing/voicing.h"

namespace zelkor::fretboard {

// Sounding pitch of each open string as a note number (middle C = 60), string 1 first.
inline constexpr std::array<int, string_count> open_note{64, 59, 55, 50, 45, 40};
inline constexpr int note_c3 = 48;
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

// The lowest fret at or above `fret` where `string` sounds pitch class `pitch_class`; it may
// lie beyond fret 24. next_fret_of(1, 1, 4) == 12: the thin E's next E above fret 1.
inline constexpr auto next_fret_table = [] {
  std::array<std::array<std::array<std::uint8_t, 12>, highest_voicing_fret + 1>, string_count>
      table{};
  for (int s = 1; s <= string_count; ++s) {
    for (int fret = 0; fret <= highest_voicing_fret; ++fret) {
      for (int pc = 0; pc < 12; ++pc) {
        table[s - 1][fret][pc] =
            static_cast<std::uint8_t>(fret + (pc - note_at(s, fret) % 12 + 12) % 12);
      }
    }
  }
  return table;
}();
constexpr int next_fret_of(int string, int fret, int pitch_class) {
  return next_fret_table[string - 1][fret][pitch_class];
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
