// SPDX-License-Identifier: GPL-3.0-or-later
// From the program's four chord tones to a chord_notes.
#include "voicing/classic_chord.h"

namespace zelkor {

chord_notes classic_chord_notes(const chord_tones& tones) {
  chord_notes wanted;
  wanted.root = pitch_class_of(tones.root);
  for (int index = 1; index <= 4; ++index)
    wanted.tones |= pitch_class_bit(pitch_class_of(tones[index]));
  const int fifth = pitch_class_of(tones.fifth);
  if (!tones.is_triad() && (fifth - wanted.root + 12) % 12 == 7) {
    wanted.may_omit = pitch_class_bit(fifth);
  }
  return wanted;
}

}  // namespace zelkor
