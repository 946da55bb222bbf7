// SPDX-License-Identifier: GPL-3.0-or-later
// What it costs the hand to go from one chord shape to the next: the weights and the sum.
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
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
  // On an instrument strummed across every string (one that does not rank by its bass: the
  // ukuleles, the mandolin, the banjo), each string a shape leaves muted: such a shape is a
  // fragment there, taken only where no whole shape is near.
  int per_muted_string = 8;
  // On a guitar (an instrument that ranks by its bass), a shape that leaves its thinnest string
  // muted: strummed, the hand damps it through every stroke (G 32000x of 320003).
  int muted_thin_string = 8;
  int per_capo_fret = 4;         // each fret the capo sits up: worth it only when it saves more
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
// Here in the header so that the tables of moves between two chords' shapes have it inlined.
inline int move_cost(const hand_summary& from, const hand_summary& to,
                     const move_weights& w = moving_weights) {
  int cost = w.per_shift_fret * std::abs(from.position - to.position);
  for (std::size_t f = 0; f < 4; ++f) {
    const unsigned was = from.finger_strings[f];
    const unsigned is = to.finger_strings[f];
    const bool stays = (was & is) != 0 && from.finger_fret[f] == to.finger_fret[f];
    // A finger that keeps its strings and moves along them slides: the shift pays for it.
    const bool slides = was != 0 && was == is;
    const int changed = (was != 0 ? w.per_lift : 0) + (is != 0 ? w.per_landing : 0);
    cost += stays ? -w.per_staying : slides ? 0 : changed;
  }
  // The strings sounding the same fret in both: the bytes where the frets agree. One bit a
  // byte at most, their count gathered in the top byte (a table-free popcount, which plain
  // x86-64 would make a library call).
  constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Full;
  for (std::size_t word = 0; word < from.frets.size(); ++word) {
    const std::uint64_t differ = from.frets[word] ^ to.frets[word];
    const std::uint64_t same = ~(((differ & low7) + low7) | differ | low7) & from.sounding[word];
    cost -= w.per_held_tone * static_cast<int>(((same >> 7) * 0x0101010101010101ull) >> 56);
  }
  return std::max(cost, 0);
}

// The shapes of one chord laid out lane by lane, up to move_lanes of them, so that the moves
// from one shape to each of them are weighed together, one lane a shape: the same sums as
// move_cost, in 16 bits and in steps the compiler turns into vector instructions. Lanes past
// `count` hold no shape; their moves mean nothing.
inline constexpr std::size_t move_lanes = 16;
struct hand_lanes {
  using lane_values = std::array<std::int16_t, move_lanes>;
  int count = 0;
  lane_values position{};
  std::array<lane_values, 4> finger_fret{};     // fingers 1..4
  std::array<lane_values, 4> finger_strings{};  // as hand_summary's; 0: not down
  std::array<lane_values, most_strings> frets{};  // 0xFF muted, strings 1..10
};
// The first `count` shapes (at most move_lanes) in lanes.
hand_lanes lanes_of(const hand_summary* shapes, std::size_t count);

// Whether every sum move_costs makes with these weights fits in 16 bits: the hand's position
// and the frets are below 256, so the shift is too; four fingers, ten strings.
constexpr bool lanes_can_weigh(const move_weights& w) {
  const auto size = [](int weight) { return weight < 0 ? -static_cast<long>(weight) : weight; };
  const long most = 255 * size(w.per_shift_fret) +
                    4 * (size(w.per_lift) + size(w.per_landing) + size(w.per_staying)) +
                    most_strings * size(w.per_held_tone);
  return most < 32767;
}
static_assert(lanes_can_weigh(moving_weights));

// The move from `from` to each shape of `to`: out[j] == move_cost(from, shape j) for j below
// to.count; out must hold move_lanes values. Only for weights that lanes_can_weigh.
inline void move_costs(const hand_summary& from, const hand_lanes& to, const move_weights& w,
                       int* out) {
  using lane = std::int16_t;
  using lane_values = hand_lanes::lane_values;
  const auto narrow = [](int value) { return static_cast<lane>(value); };
  lane_values cost{};
  const lane position = narrow(from.position);
  const lane per_shift = narrow(w.per_shift_fret);
  for (std::size_t j = 0; j < move_lanes; ++j) {
    const lane shift = narrow(position - to.position[j]);
    cost[j] = narrow(per_shift * (shift < 0 ? -shift : shift));
  }
  for (std::size_t f = 0; f < 4; ++f) {
    const lane was = from.finger_strings[f];
    const lane fret = from.finger_fret[f];
    // What the finger adds where it does not stay nor slide: to a shape that has it down, and
    // to one that has it up.
    const lane moved = narrow((was != 0 ? w.per_lift : 0) + w.per_landing);
    const lane lifted = narrow(was != 0 ? w.per_lift : 0);
    const lane staying = narrow(-w.per_staying);
    const lane_values& is = to.finger_strings[f];
    const lane_values& at = to.finger_fret[f];
    // Plain & rather than &&, and the sum as selections, so that the lanes take no branch.
    for (std::size_t j = 0; j < move_lanes; ++j) {
      const int kept = int{(was & is[j]) != 0} & int{fret == at[j]};
      const int slides = int{was != 0} & int{was == is[j]};
      const lane changed = is[j] != 0 ? moved : lifted;
      const lane other = slides ? lane{0} : changed;
      cost[j] = narrow(cost[j] + (kept ? staying : other));
    }
  }
  lane_values held{};
  for (std::size_t s = 0; s < static_cast<std::size_t>(most_strings); ++s) {
    const std::size_t word = s / 8;
    const int shift = static_cast<int>(8 * (s % 8));
    if (((from.sounding[word] >> shift) & 0x80) == 0) continue;
    const lane fret = narrow(static_cast<int>((from.frets[word] >> shift) & 0xFF));
    const lane_values& there = to.frets[s];
    for (std::size_t j = 0; j < move_lanes; ++j) {
      held[j] = narrow(held[j] + (there[j] == fret ? 1 : 0));
    }
  }
  const lane per_held = narrow(w.per_held_tone);
  for (std::size_t j = 0; j < move_lanes; ++j) {
    const lane sum = narrow(cost[j] - per_held * held[j]);
    out[j] = sum > 0 ? sum : 0;
  }
}

// The cost of going from `from` to `to`: the shift of the hand, the fingers landed and
// lifted, less the rewards for fingers that stay and tones held on the same string; never
// below 0. A finger stays when it presses the same fret in both shapes on a string it
// pressed before (the barre of 133211 staying on strings 1 and 2 for xx3211); a finger that
// keeps its strings at another fret slides, and only the shift counts for it.
int move_cost(const shape& from, const shape& to, const move_weights& w = moving_weights);

}  // namespace zelkor::song
