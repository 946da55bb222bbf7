// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own pitches 1..12, the guitar's strings as its own dictionary counts them, and
// the two ways of naming a note.
#pragma once

#include <array>
#include <string>

#include "model/instrument.h"
#include "model/note.h"

namespace zelkor {

// The program's own dictionary counts pitch classes 1..12: 1 = C, 2 = C#, ... 10 = A, 11 = A
// sharp ("H"), 12 = B. Everywhere else a note's pitch class counts 0..11 (note.h); the two
// functions below are the one crossing between them.
using pitch = int;

// The program's pitch of a pitch class 0..11: classic_pitch(0) == 1 (C).
constexpr pitch classic_pitch(int pitch_class) { return pitch_class + 1; }

// The pitch class 0..11 of the program's pitch 1..12: pitch_class_of(1) == 0 (C).
constexpr int pitch_class_of(pitch p) { return p - 1; }

// The program's own dictionary plays the six-string guitar in standard tuning.
inline constexpr int string_count = 6;
static_assert(standard_guitar.count == string_count);

// The highest fret that a fingering written on the command line or in a chord-book word may
// name.
inline constexpr int highest_named_fret = 24;

// Open-string pitches of the standard tuning, string 1 (the thin E) first: 5 12 8 3 10 5.
inline constexpr std::array<pitch, string_count> open_pitch = [] {
  std::array<pitch, string_count> open{};
  for (int s = 1; s <= string_count; ++s)
    open[s - 1] = classic_pitch(standard_guitar.open_note(s).pitch_class());
  return open;
}();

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

// The solfege name of a note's pitch class (Windows-1251): solfege_of(E2) == "Ми".
std::string solfege_of(note n);

}  // namespace zelkor
