// SPDX-License-Identifier: GPL-3.0-or-later
// Edits of a built chord's fingering, named through the table of pitch-class sets.
#include "recognize/chord_edits.h"

#include "recognize/recognizer.h"

namespace zelkor {

void press_string(built_chord& chord, int string, int fret, bool show_incomplete) {
  chord.frets[string] = fret;
  chord.note_names[string - 1] = solfege_name(fret, open_pitch[string - 1]);
  name_again(chord, show_incomplete);
}

void mute_string(built_chord& chord, int string, bool show_incomplete) {
  chord.frets[string] = muted;
  name_again(chord, show_incomplete);
}

void name_again(built_chord& chord, bool show_incomplete) {
  chord.chord_text = name_chord(chord.frets, show_incomplete);
}

}  // namespace zelkor
