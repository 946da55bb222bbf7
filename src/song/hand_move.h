// SPDX-License-Identifier: GPL-3.0-or-later
// What it costs the hand to go from one chord shape to the next: the weights and the sum.
#pragma once

#include <array>
#include <cstdint>

#include "voicing/instrument_voicings.h"

namespace zelkor::song {

// One shape of a chord on the instrument: its frets, fingers, barre and the ranking's cost.
using shape = instrument_voicing;

// The weights of a change of shape, in the same points as the finder's ranking. The README
// works them through on examples; the song tests hold the shapes they choose.
struct move_weights {
  int per_shift_fret = 3;   // each fret the hand moves along the neck
  int per_landing = 2;      // each finger put down that was not down where it is now
  int per_lift = 1;         // each finger taken off that does not stay
  int per_staying = 2;      // reward: each finger that stays on its fret and string
  int per_held_tone = 1;    // reward: each string that sounds the same fret in both shapes
  // The choices of a progression on top of each shape's own cost.
  int per_fret_from_wanted = 8;  // --position N: each fret the hand sits away from fret N
  int not_open = 8;              // --prefer-open: a shape that sounds no open string
  int per_capo_fret = 3;         // each fret the capo sits up: worth it only when it saves more
};

inline constexpr move_weights moving_weights{};

// Where the hand sits for a shape: the lowest fretted fret, except that a shape sounding an
// open string with every fretted note on frets 1..4 is played in the first position, where
// open shapes move among themselves without shifting (G 320003, D xx0232: 1). A shape of
// open strings alone is in the first position too. x35553 => 3; 133211 => 1; x(12)(14)(14)... => 12.
int hand_position(const shape& played);

// Whether the shape sounds an open string.
bool sounds_open_string(const shape& played);

// What a move looks at in one shape, worked out once per shape and packed so that the moves
// between every two shapes of two chords are quick to weigh: where the hand sits, where each
// finger presses, and the frets.
struct hand_summary {
  int position = 1;
  std::array<std::uint8_t, 4> finger_fret{};     // fingers 1..4
  std::array<std::uint8_t, 4> finger_strings{};  // bits, bit 0 for string 1; 0: not down
  // A byte a string, string 1 lowest, 0xFF muted: strings 1..8, then 9 and 10.
  std::array<std::uint64_t, 2> frets{};
  std::array<std::uint64_t, 2> sounding{};  // 0x80 in the byte of each string that sounds
};
hand_summary summarize(const shape& played);
int move_cost(const hand_summary& from, const hand_summary& to,
              const move_weights& w = moving_weights);

// The cost of going from `from` to `to`: the shift of the hand, the fingers landed and
// lifted, less the rewards for fingers that stay and tones held on the same string; never
// below 0. A finger stays when it presses the same fret in both shapes on a string it
// pressed before (the barre of 133211 staying on strings 1 and 2 for xx3211); a finger that
// keeps its strings at another fret slides, and only the shift counts for it.
int move_cost(const shape& from, const shape& to, const move_weights& w = moving_weights);

}  // namespace zelkor::song
