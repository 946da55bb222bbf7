// SPDX-License-Identifier: GPL-3.0-or-later
// The fingering builder, building a chord from its name, and tone cycling.
#include "construct/fingering_builder.h"

#include "construct/parser.h"

namespace zelkor {

int fret_for_pitch(pitch open, pitch target, int start_fret) {
  // The difference can be negative or below the start fret, so octaves of 12 are added until it
  // fits: open 5 and target 1 give -4, hence 8 from fret 0 but 20 from fret 9. The last step needs
  // no test, since pitches in 1..12 differ by at least -11 and -11 + 24 is already above 9.
  const int d = target - open;
  if (d >= start_fret) return d;
  if (d + 12 >= start_fret) return d + 12;
  return d + 24;
}

chosen_tone choose_tone(pitch open, const chord_tones& tones, int start_fret) {
  // The root is the candidate to beat. For C on the thin E string from fret 0 it lies at 8, the
  // third at 0 and the fifth at 3, so the third wins.
  chosen_tone best{fret_for_pitch(open, tones.root, start_fret), 1};
  for (int index = 2; index <= 4; ++index) {
    const int fret = fret_for_pitch(open, tones[index], start_fret);
    if (fret < best.fret) best = {fret, index};
  }
  return best;
}

built_fingering build_fingering(const chord_tones& tones, int start_fret) {
  built_fingering built;
  for (int s = 1; s <= string_count; ++s) {
    const pitch open = open_pitch[s - 1];
    const chosen_tone chosen = choose_tone(open, tones, start_fret);
    built.frets[s] = chosen.fret;
    built.tone_choice[s - 1] = chosen.tone_choice;
    built.note_names[s - 1] = solfege_name(chosen.fret, open);
  }
  return built;
}

std::optional<built_chord> build_chord(std::string_view name, int start_fret) {
  // Parsing comes first, so a name that fails leaves no half-built chord.
  const std::optional<parsed_chord> parsed = parse_chord_name(name);
  if (!parsed) return std::nullopt;
  built_chord chord;
  chord.tones = parsed->tones;
  chord.root_index = parsed->root_index;
  built_fingering built = build_fingering(chord.tones, start_fret);
  chord.frets = built.frets;
  chord.tone_choice = built.tone_choice;
  chord.note_names = std::move(built.note_names);
  chord.chord_text = name;
  return chord;
}

void cycle_tone(built_chord& chord, int string) {
  // A reference into the chord: the step and the wrap below change the stored choice, and the tone
  // must be read only after the wrap.
  int& choice = chord.tone_choice[string - 1];
  choice += 1;
  // A triad wraps after 3 because its fourth tone only repeats another; a stored 4 would also go
  // back to 1.
  if (choice > (chord.tones.is_triad() ? 3 : 4)) choice = 1;
  const pitch open = open_pitch[string - 1];
  int fret = chord.tones[choice] - open;
  // One octave is enough for pitches in 1..12: open 5 and tone 1 give -4, hence fret 8.
  if (fret < 0) fret += 12;
  chord.frets[string] = fret;
  chord.note_names[string - 1] = solfege_name(fret, open);
}

}  // namespace zelkor
