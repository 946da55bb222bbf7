// SPDX-License-Identifier: GPL-3.0-or-later
// A chord as sets of pitch classes: what the standard dictionary reads and the voicing finder
// plays.
#pragma once

#include <optional>

#include "model/pitch.h"

namespace zelkor {

// A set of pitch classes as bits: bit 0 for C, bit 1 for C#, ... bit 11 for B, so that the
// program's pitch p (1..12) is bit p - 1, as sounding_set counts them.
using pitch_class_set = unsigned;

constexpr pitch_class_set pitch_class_bit(int pitch_class) { return 1u << pitch_class; }

struct chord_notes {
  int root = 0;                  // pitch class 0..11
  pitch_class_set tones = 0;     // every chord tone, the root among them
  pitch_class_set may_omit = 0;  // the tones a voicing may leave out; never the root
  std::optional<int> bass;       // the slash bass, pitch class 0..11; may lie outside tones

  friend constexpr bool operator==(const chord_notes&, const chord_notes&) = default;
};

}  // namespace zelkor
