// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a change of shape.
#include "song/hand_move.h"

#include <algorithm>
#include <array>

namespace zelkor::song {
namespace {

// Where one finger presses: its fret and the strings it holds down, as bits (bit 0 string 1).
struct finger_place {
  int fret = 0;
  unsigned strings = 0;
};
using hand_places = std::array<finger_place, 4>;  // fingers 1..4

hand_places places_of(const voicing& shape) {
  hand_places places{};
  for (int s = 1; s <= string_count; ++s) {
    const int finger = shape.fingers[s - 1];
    const int fret = shape.frets[s];
    if (finger < 1 || finger > 4 || fret < 1) continue;
    finger_place& place = places[finger - 1];
    if (place.strings == 0 || fret < place.fret) place.fret = fret;
    place.strings |= 1u << (s - 1);
  }
  // The barre lies across every string up to its last, whatever frets stand above it.
  if (shape.bar) places[0] = {shape.bar->fret, (1u << shape.bar->strings) - 1};
  return places;
}

}  // namespace

bool sounds_open_string(const voicing& shape) {
  for (int s = 1; s <= string_count; ++s) {
    if (shape.frets[s] == 0) return true;
  }
  return false;
}

int hand_position(const voicing& shape) {
  int lowest = 0;
  int highest = 0;
  for (int s = 1; s <= string_count; ++s) {
    const int fret = shape.frets[s];
    if (fret < 1) continue;
    lowest = lowest == 0 ? fret : std::min(lowest, fret);
    highest = std::max(highest, fret);
  }
  if (lowest == 0) return 1;
  if (highest <= 4 && sounds_open_string(shape)) return 1;
  return lowest;
}

int move_cost(const voicing& from, const voicing& to, const move_weights& w) {
  const hand_places before = places_of(from);
  const hand_places after = places_of(to);
  int cost = w.per_shift_fret * std::abs(hand_position(from) - hand_position(to));
  for (std::size_t f = 0; f < before.size(); ++f) {
    const bool was_down = before[f].strings != 0;
    const bool is_down = after[f].strings != 0;
    const bool stays = was_down && is_down && before[f].fret == after[f].fret &&
                       (before[f].strings & after[f].strings) != 0;
    if (stays) {
      cost -= w.per_staying;
      continue;
    }
    // A finger that keeps its strings and moves along them slides: the shift pays for it.
    if (was_down && before[f].strings == after[f].strings) continue;
    if (was_down) cost += w.per_lift;
    if (is_down) cost += w.per_landing;
  }
  for (int s = 1; s <= string_count; ++s) {
    if (from.frets[s] != muted && from.frets[s] == to.frets[s]) cost -= w.per_held_tone;
  }
  return std::max(cost, 0);
}

}  // namespace zelkor::song
