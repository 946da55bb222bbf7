// SPDX-License-Identifier: GPL-3.0-or-later
// A fretted instrument: its strings, each with the note it sounds open, and its frets. The
// six-string guitar in standard tuning is written here, and only here.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

#include "model/note.h"

namespace zelkor {

inline constexpr int fewest_strings = 3;
inline constexpr int most_strings = 10;

struct instrument_string {
  note open;
  // A short string starts further up the neck: a banjo's fifth string begins at fret 5, so that
  // frets 1..5 are not there for it and fret 6 is its first, a semitone above its open note.
  int first_fret = 0;
  friend constexpr bool operator==(const instrument_string&, const instrument_string&) = default;
};

struct instrument {
  // From the lowest string across the neck to the highest, as players list a tuning: the
  // guitar's low E first. Only the first `count` are strings.
  std::array<instrument_string, most_strings> strings{};
  int count = 0;
  int fret_count = 24;
  // Whether a chord's lowest note matters to its players: on the ukulele and the mandolin,
  // chords are chosen without regard to it, so no voicing or name ranks by its bass.
  bool ranks_by_bass = true;
  // The frets one finger keeps near the nut: one on the guitar, the ukulele and the banjo; two
  // on the mandolin, whose frets are half as wide (the index at frets 1 and 2, the middle
  // finger at 3 and 4).
  int frets_a_finger = 1;

  // The program numbers strings from the other side, 1 for the highest in the list (the
  // guitar's thin E), as its saved layouts and its command line do.
  constexpr const instrument_string& string(int number) const { return strings[count - number]; }
  constexpr note open_note(int number) const { return string(number).open; }

  // Whether a string starts above the nut, as the banjo's short fifth string does.
  constexpr bool has_short_string() const {
    for (int i = 0; i < count; ++i) {
      if (strings[static_cast<std::size_t>(i)].first_fret != 0) return true;
    }
    return false;
  }

  // Whether a string has a fret: 0 (open) always, else above its first fret up to the last.
  constexpr bool has_fret(int number, int fret) const {
    return fret == 0 || (fret > string(number).first_fret && fret <= fret_count);
  }

  // The note a string sounds at a fret it has: note_at(6, 3) on the guitar is G2.
  constexpr note note_at(int number, int fret) const {
    const instrument_string& s = string(number);
    return fret == 0 ? s.open : s.open.raised(fret - s.first_fret);
  }

  // The lowest fret at or above `start_fret` (0..12) at which a string sounds `pitch_class`,
  // short strings aside: the guitar's thin E reaches C (0) at fret 8 from fret 0.
  constexpr int lowest_fret_sounding(int number, int pitch_class, int start_fret) const {
    const int from_open = (pitch_class - open_note(number).pitch_class() + 12) % 12;
    return from_open >= start_fret ? from_open : from_open + 12 * ((start_fret - from_open + 11) / 12);
  }

  friend constexpr bool operator==(const instrument&, const instrument&) = default;
};

// Frets on an instrument's strings, string 1 (the highest in the list) first: -1 muted, 0 open.
// Only the first `count` are strings.
struct string_frets {
  std::array<int, most_strings> frets{};
  int count = 0;

  constexpr int& operator[](int string) { return frets[static_cast<std::size_t>(string - 1)]; }
  constexpr int operator[](int string) const { return frets[static_cast<std::size_t>(string - 1)]; }
  friend constexpr bool operator==(const string_frets&, const string_frets&) = default;
};

// An instrument of open notes (MIDI numbers, lowest string first) with no short strings.
constexpr instrument instrument_of(std::initializer_list<int> open_notes, int fret_count = 24) {
  instrument made;
  for (const int number : open_notes) made.strings[static_cast<std::size_t>(made.count++)].open = note{number};
  made.fret_count = fret_count;
  return made;
}

// The six-string guitar in standard tuning: E2 A2 D3 G3 B3 E4, frets up to 24.
inline constexpr instrument standard_guitar = instrument_of({40, 45, 50, 55, 59, 64});

}  // namespace zelkor
