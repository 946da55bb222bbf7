// SPDX-License-Identifier: GPL-3.0-or-later
// From the program's four chord tones to a chord_spec.
#include "voicing/classic_chord.h"

namespace zelkor {

chord_spec classic_chord_spec(const chord_tones& tones) {
  chord_spec spec;
  spec.root = pitch_class_of(tones.root);
  for (int index = 1; index <= 4; ++index)
    spec.tones |= pitch_class_bit(pitch_class_of(tones[index]));
  const int fifth = pitch_class_of(tones.fifth);
  if (!tones.is_triad() && (fifth - spec.root + 12) % 12 == 7) {
    spec.may_omit = pitch_class_bit(fifth);
  }
  return spec;
}

}  // namespace zelkor
