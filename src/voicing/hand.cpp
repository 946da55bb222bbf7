// SPDX-License-Identifier: GPL-3.0-or-later
// One hand's fingering of six frets, looked up in a table made once from the rules.
#include "voicing/hand.h"

#include <algorithm>
#include <cstdint>

namespace zelkor {
namespace {

constexpr int shape_digits = widest_hand_span + 2;
static_assert(shape_place[1] == shape_digits);
constexpr std::uint32_t playable_bit = packed_fingering::playable_bit;

// The rules, on one shape (`above` per string: -1 not pressed, else frets above the lowest).
constexpr std::uint32_t fingering_rules(const std::array<int, string_count>& above) {
  int count = 0;
  int at_lowest = 0;
  int thickest_at_lowest = 0;
  for (int s = 1; s <= string_count; ++s) {
    if (above[s - 1] < 0) continue;
    ++count;
    if (above[s - 1] == 0) {
      ++at_lowest;
      thickest_at_lowest = s;
    }
  }
  if (count == 0) return playable_bit;
  if (at_lowest == 0) return 0;  // no string at the lowest fret: not a shape of its own
  bool all_pressed = true;
  bool all_flat = true;
  for (int s = 1; s <= thickest_at_lowest; ++s) {
    all_pressed = all_pressed && above[s - 1] >= 0;
    all_flat = all_flat && above[s - 1] == 0;
  }
  const bool use_barre = at_lowest >= 2 && (all_flat || (count > hand_fingers && all_pressed));
  const int own = count - (use_barre ? at_lowest : 0);  // notes that need a finger of their own
  const int used = own + (use_barre ? 1 : 0);
  if (used > hand_fingers) return 0;

  std::array<int, string_count> fingers{};
  // The notes that need a finger of their own, thick strings first, then (stably) by fret.
  std::array<int, hand_fingers> order{};
  int placed = 0;
  for (int s = string_count; s >= 1; --s) {
    if (above[s - 1] < 0) continue;
    if (use_barre && above[s - 1] == 0) {
      fingers[s - 1] = 1;
      continue;
    }
    int i = placed++;
    for (; i > 0 && above[order[i - 1] - 1] > above[s - 1]; --i) order[i] = order[i - 1];
    order[i] = s;
  }
  int previous = use_barre ? 1 : 0;
  for (int i = 0; i < own; ++i) {
    const int s = order[i];
    const int ideal = above[s - 1] + 1;
    const int room = hand_fingers - (own - 1 - i);
    previous = std::clamp(ideal, previous + 1, room);
    fingers[s - 1] = previous;
  }
  std::uint32_t packed = playable_bit;
  for (int s = 1; s <= string_count; ++s) {
    packed |= static_cast<std::uint32_t>(fingers[s - 1]) << (3 * (s - 1));
  }
  packed |= static_cast<std::uint32_t>(use_barre ? thickest_at_lowest : 0) << 18;
  packed |= static_cast<std::uint32_t>(used) << 21;
  return packed;
}

}  // namespace

// Made on first use; too much work for the compilers' constant evaluation.
const shape_fingerings& fingering_table() {
  static const shape_fingerings table = [] {
    shape_fingerings table{};
    for (int shape = 0; shape < shape_count; ++shape) {
      std::array<int, string_count> above{};
      int rest = shape;
      for (int s = 1; s <= string_count; ++s, rest /= shape_digits)
        above[s - 1] = rest % shape_digits - 1;
      table[shape] = packed_fingering(fingering_rules(above));
    }
    return table;
  }();
  return table;
}

std::optional<hand_fingering> finger_frets(const fingering& f) {
  int lowest = 1000;
  int highest = 0;
  for (int s = 1; s <= string_count; ++s) {
    lowest = f[s] > 0 ? std::min(lowest, f[s]) : lowest;
    highest = std::max(highest, f[s]);
  }
  if (highest == 0) return hand_fingering{};
  if (highest - lowest > widest_hand_span) return std::nullopt;
  int shape = 0;
  for (int s = 1; s <= string_count; ++s) {
    if (f[s] > 0) shape += (f[s] - lowest + 1) * shape_place[s - 1];
  }
  const packed_fingering packed = fingering_table()[static_cast<std::size_t>(shape)];
  if (!packed.playable()) return std::nullopt;
  return packed.unpack(lowest);
}

}  // namespace zelkor
