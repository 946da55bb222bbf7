// SPDX-License-Identifier: GPL-3.0-or-later
// The chord value types: a fingering, and a chord built from a name with its fingering and text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/cp1251_literal.h"
#include "model/pitch.h"
#include "model/quality.h"

namespace zelkor {

inline constexpr int muted = -1;

// Fret per string, string 1 (the thin E) first: -1 muted, 0 open, n pressed at fret n.
struct fingering {
  std::array<int, string_count> frets{};

  constexpr int& operator[](int string) { return frets[string - 1]; }       // string 1..6
  constexpr int operator[](int string) const { return frets[string - 1]; }  // string 1..6
  friend constexpr bool operator==(const fingering&, const fingering&) = default;
};

// The lowest fretted fret of a fingering, 0 when no string is fretted: x(10)(12)(12)(11)x => 10.
constexpr int lowest_fretted(const fingering& frets) {
  int lowest = 0;
  for (const int fret : frets.frets) {
    if (fret > 0 && (lowest == 0 || fret < lowest)) lowest = fret;
  }
  return lowest;
}

// Which tone (1 root, 2 third, 3 fifth, 4 top) each string plays, string 1 first.
using tone_choices = std::array<int, string_count>;

// Solfege name of each string's note (Windows-1251), string 1 first.
using note_name_list = std::array<std::string, string_count>;

// What the picture and every saved layout put before the chord text: "Аккорд: Am".
inline constexpr std::string_view chord_line_prefix = "Аккорд: "_cp1251;

// The chord text of a fingering that forms no known chord.
inline constexpr std::string_view unknown_chord_text = "неизвестен"_cp1251;

// The chord on screen: the tones it was built from, and the fingering that clicks and tone
// cycling have made of it since. The tones stay the reference for cycling whatever the clicks
// do to the fingering.
struct built_chord {
  chord_tones tones;
  pitch root_index = 0;  // pitch of the root key as parsed, before a following '#'
  fingering frets;
  tone_choices tone_choice{};
  note_name_list note_names;
  std::string chord_text;  // Windows-1251: the name as typed, or the names the fingering forms

  friend bool operator==(const built_chord&, const built_chord&) = default;
};

// The chord every run starts with: A major on the first frets (0 2 2 2 0 0), chord text "A".
built_chord startup_chord();

// The note names that a fingering sounds; a muted string keeps its name from `previous`.
note_name_list names_for(const fingering& frets, const note_name_list& previous);

}  // namespace zelkor
