// SPDX-License-Identifier: GPL-3.0-or-later
// Which finger presses which string: one hand's fingering of six frets, or none.
#pragma once

#include <array>
#include <cstdint>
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

// What the fingering depends on, as one number: a base-5 digit a string, string 1 the lowest
// digit: 0 for a string not pressed, else 1 + how far it stands above the lowest pressed fret
// (1..4). As a sum it can be kept up string by string and shifted to the lowest fret at the
// end: shape = sum over the pressed strings of (fret + 1) * place, minus lowest * (sum of their
// places). x32010 (C) is 2*5 + 3*5^3 + 4*5^4 - 1 * (5 + 5^3 + 5^4) = 2130.
inline constexpr std::array<int, string_count> shape_place{1, 5, 25, 125, 625, 3125};
inline constexpr int shape_count = 5 * shape_place[string_count - 1];

// One shape's fingering as the table keeps it, in 32 bits: three bits of finger a string, the
// strings under the barre (0 for none), the fingers in use, and whether one hand can press it.
class packed_fingering {
 public:
  constexpr packed_fingering() = default;  // not playable
  explicit constexpr packed_fingering(std::uint32_t bits) : bits_(bits) {}
  constexpr bool playable() const { return (bits_ & playable_bit) != 0; }
  constexpr int used() const { return static_cast<int>((bits_ >> 21) & 7); }
  constexpr int barre_strings() const { return static_cast<int>((bits_ >> 18) & 7); }
  constexpr int finger(int string) const {
    return static_cast<int>((bits_ >> (3 * (string - 1))) & 7);
  }
  // The fingering of a playable shape whose lowest pressed fret is `lowest_fret`.
  constexpr hand_fingering unpack(int lowest_fret) const {
    hand_fingering h;
    for (int s = 1; s <= string_count; ++s) h.fingers[s - 1] = finger(s);
    if (barre_strings() > 0) h.bar = barre{lowest_fret, barre_strings()};
    h.used = used();
    return h;
  }

  static constexpr std::uint32_t playable_bit = 1u << 31;

 private:
  std::uint32_t bits_ = 0;
};

// The fingering of every shape, 0 <= shape < shape_count, made from the rules above on first
// use (about a millisecond). Shape 0 (nothing pressed) is playable with no fingers. The walk
// holds on to the table and looks each shape up by its index.
using shape_fingerings = std::array<packed_fingering, shape_count>;
const shape_fingerings& fingering_table();

}  // namespace zelkor
