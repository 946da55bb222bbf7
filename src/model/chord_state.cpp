// The start-up chord.
#include "model/chord_state.h"

namespace zelkor {

void set_startup_chord(chord_state& state) {
  state.frets = fingering{{0, 2, 2, 2, 0, 0}};
  state.tone_choice = {4, 2, 1, 3, 1, 3};
  state.tones = {10, 2, 5, 5};
  // Needs the frets set above; as no string is muted, every earlier name is replaced.
  state.note_names = names_for(state.frets, state.note_names);
  state.chord_text.assign(1, 'A');  // (assigning the literal trips a gcc 12 false warning)
  state.need_layout = true;
  state.rebuild_pending = false;
}

note_name_list names_for(const fingering& frets, const note_name_list& previous) {
  note_name_list names = previous;
  for (int s = 1; s <= string_count; ++s) {
    // Strings count from 1 but both arrays from 0: string 3 at fret 2 adds open pitch 8, giving
    // 10, "Ля".
    if (frets[s] != muted) names[s - 1] = solfege_name(frets[s], open_pitch[s - 1]);
  }
  return names;
}

}  // namespace zelkor
