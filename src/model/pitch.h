// SPDX-License-Identifier: GPL-3.0-or-later
// Pitch classes, the standard tuning and the two ways of naming a note.
#pragma once

#include <array>
#include <string>

namespace zelkor {

// A pitch class 1..12: 1 = C, 2 = C#, ... 10 = A, 11 = A sharp ("H"), 12 = B.
using pitch = int;

inline constexpr int string_count = 6;

// The highest fret that a fingering written on the command line or in a chord-book word may
// name.
inline constexpr int highest_named_fret = 24;

// Open-string pitches of the standard tuning, string 1 (the thin E) first.
inline constexpr std::array<pitch, string_count> open_pitch{5, 12, 8, 3, 10, 5};

// Brings n >= 1 into 1..12: reduce_pitch(25) == 1.
// Values of 12 or less are returned as they are.
constexpr pitch reduce_pitch(int n) { return n > 12 ? (n - 1) % 12 + 1 : n; }

// Pitch sounded by string 1..6 at a fret of 0 or more: sounding_pitch(2, 13) == 1.
constexpr pitch sounding_pitch(int string, int fret) {
  return reduce_pitch(open_pitch[string - 1] + fret);
}

// Latin name in Windows-1251: latin_name(11) == "H"; empty outside 1..12.
std::string latin_name(int p);

// Solfege name of the note that a string with open pitch `open` sounds at `fret`:
// solfege_name(2, 12) == "До#" (Windows-1251); empty when the sum is 0 or less.
std::string solfege_name(int fret, int open);

}  // namespace zelkor
