// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own chords, four tones from its parser, as chords the voicing finder plays.
#pragma once

#include "model/chord_notes.h"
#include "model/quality.h"

namespace zelkor {

// The root and the distinct tones of `tones` (pitches 1..12). A four-tone chord whose fifth
// is a perfect fifth above the root (6, m6, maj7, +7, 7, m+7, m7, 7sus2, 7sus4) may leave that
// fifth out, as guitarists do; a triad, and a chord whose fifth is altered (+5, m-5, dim),
// leaves nothing out. No slash bass.
// classic_chord_notes(C7 = 1 5 8 11) => root 0, tones C E G Bb, may_omit G.
chord_notes classic_chord_notes(const chord_tones& tones);

}  // namespace zelkor
