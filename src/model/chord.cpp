// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up chord and the note names of a fingering.
#include "model/chord.h"

namespace zelkor {

built_chord startup_chord() {
  built_chord chord;
  chord.tones = {10, 2, 5, 5};
  chord.frets = fingering{{0, 2, 2, 2, 0, 0}};
  chord.tone_choice = {4, 2, 1, 3, 1, 3};
  chord.note_names = names_for(chord.frets, chord.note_names);
  chord.chord_text.assign(1, 'A');  // (assigning the literal trips a gcc 12 false warning)
  return chord;
}

note_name_list names_for(const fingering& frets, const note_name_list& previous) {
  note_name_list names = previous;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] != muted) names[s - 1] = solfege_name(frets[s], open_pitch[s - 1]);
  }
  return names;
}

}  // namespace zelkor
