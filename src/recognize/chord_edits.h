// SPDX-License-Identifier: GPL-3.0-or-later
// Pressing and muting the strings of a built chord, each edit naming the chord it then forms.
#pragma once

#include "model/chord.h"

namespace zelkor {

// Presses string 1..6 at `fret` (0 open): the string's note name follows the fret, and the chord
// text becomes the names of what now sounds (name_chord). The tones and tone choices stay.
// The start-up A with string 2 pressed at fret 1 => frets 0 1 2 2 0 0, chord text "Am".
void press_string(built_chord& chord, int string, int fret, bool show_incomplete);

// Mutes string 1..6 and names what still sounds. The string keeps the name of the note it
// sounded, so the picture goes on showing what was muted.
void mute_string(built_chord& chord, int string, bool show_incomplete);

// Names the fingering again, for the check box "Показывать неполные аккорды": a chord text
// built from a name gives way to the names the fingering forms.
void name_again(built_chord& chord, bool show_incomplete);

}  // namespace zelkor
