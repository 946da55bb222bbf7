// SPDX-License-Identifier: GPL-3.0-or-later
// Which finger presses which string: one hand's fingering of six frets, or none.
#pragma once

#include <optional>

#include "voicing/voicing.h"

namespace zelkor {

inline constexpr int hand_fingers = 4;
inline constexpr int widest_hand_span = 3;  // lowest to highest fretted fret: four frets

struct hand_fingering {
  finger_list fingers{};
  std::optional<barre> bar;
  int used = 0;  // fingers in use, the barre as one
};

// The fingers for the fretted strings (frets above 0), or nullopt when one hand cannot press
// them: more than four frets apart, or more than four fingers needed. The index takes the
// lowest fretted fret. It lies across strings 1..k, k the thickest string at that fret, when
// strings 1..k all stand at that fret (xx3211: a small barre over strings 1 and 2), or when the
// notes need more than four fingers and every string 1..k is pressed (133211); a string under it
// at a higher fret gets a finger of its own. The other fingers follow the frets upwards, one
// finger a fret where there is room, the thicker string first on a shared fret:
// finger_frets of C's {0, 1, 0, 2, 3, -1} => fingers {0, 1, 0, 2, 3, 0}, no barre.
std::optional<hand_fingering> finger_frets(const fingering& frets);

}  // namespace zelkor
