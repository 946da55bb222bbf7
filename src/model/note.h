// SPDX-License-Identifier: GPL-3.0-or-later
// A note as the whole program counts it: a pitch class and an octave.
#pragma once

#include <compare>

namespace zelkor {

// A note held as one number, counted as MIDI counts notes: C4 (middle C) is 60, the guitar's
// low E (E2) is 40, A4 (440 Hz) is 69. Its pitch class is 0 for C ... 11 for B, and its octave
// is the scientific one, which starts at each C.
struct note {
  int number = 0;

  constexpr int pitch_class() const { return ((number % 12) + 12) % 12; }
  constexpr int octave() const { return (number - pitch_class()) / 12 - 1; }
  constexpr note raised(int semitones) const { return note{number + semitones}; }
  friend constexpr auto operator<=>(const note&, const note&) = default;
};

// The note of a pitch class 0..11 in an octave: note_in(4, 2) is E2, number 40.
constexpr note note_in(int pitch_class, int octave) { return note{(octave + 1) * 12 + pitch_class}; }

}  // namespace zelkor
