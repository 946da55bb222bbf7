// SPDX-License-Identifier: GPL-3.0-or-later
// Chords from their names, fingerings from chord tones, and moving a string to its next tone.
#pragma once

#include <optional>
#include <string_view>

#include "model/chord.h"

namespace zelkor {

// Lowest fret >= start_fret (0..9) at which a string with open pitch `open` sounds `target`:
// fret_for_pitch(5, 1, 0) == 8 (the thin E string reaches C at fret 8).
int fret_for_pitch(pitch open, pitch target, int start_fret);

struct chosen_tone {
  int fret;
  int tone_choice;  // 1 root, 2 third, 3 fifth, 4 top
};

// The chord tone that a string reaches lowest at or above the start fret; ties keep the earlier
// tone, so a triad's string never gets its repeated top (index 4).
chosen_tone choose_tone(pitch open, const chord_tones& tones, int start_fret);

struct built_fingering {
  fingering frets;
  tone_choices tone_choice{};
  note_name_list note_names;
};

// Every string on its lowest chord tone from start_fret; no string is muted.
// C at start fret 0 => frets 0 1 0 2 3 0, tone_choice 2 1 3 2 1 2.
built_fingering build_fingering(const chord_tones& tones, int start_fret);

// The chord named by `name` (Windows-1251, as typed) from start_fret 0..9: its tones and root
// key, the fingering, tone choices and note names, and the name as typed for its chord text.
// build_chord("am7x", 0) => frets 0 1 0 2 0 0, chord text "am7x"; nullopt when the name does not
// parse (see parse_failure_message).
std::optional<built_chord> build_chord(std::string_view name, int start_fret);

// Moves string 1..6 to the next of the chord's tones (a triad cycles 1 2 3 1, a four-tone chord
// 1 2 3 4 1) at fret 0..11, whatever the start fret; a muted string sounds again. The chord text
// stays.
void cycle_tone(built_chord& chord, int string);

}  // namespace zelkor
