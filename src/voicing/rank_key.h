// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking's order packed into one number, smaller first, which also keeps the frets.
#pragma once

#include <algorithm>
#include <cstdint>

#include "model/chord.h"

namespace zelkor {

// The frets as the key's lowest 30 bits: five a string, string 1 lowest, each fret + 1 (0 for
// x), so that comparing them compares the frets from the low E up with x first. A sum of one
// field a string, so the walk can keep it up as it goes.
constexpr std::uint32_t fret_field(int string, int fret) {
  return static_cast<std::uint32_t>(fret + 1) << (5 * (string - 1));
}

constexpr std::uint32_t fret_fields(const fingering& f) {
  std::uint32_t fields = 0;
  for (int s = 1; s <= string_count; ++s) fields |= fret_field(s, f[s]);
  return fields;
}

// The fret of one string in the fields.
constexpr int fret_in_fields(std::uint32_t fields, int string) {
  return static_cast<int>((fields >> (5 * (string - 1))) & 31) - 1;
}

constexpr fingering frets_of_fields(std::uint32_t fields) {
  fingering f;
  for (int s = 1; s <= string_count; ++s) f[s] = fret_in_fields(fields, s);
  return f;
}

// From the top: the bass group (root or slash bass lowest first), the cost, the hand position
// (lowest fretted fret), the sounding strings (more first), then the frets. No two voicings
// share a key, so the order is total and the same in every run; the list reads the frets, the
// position and the bass group back from it.
inline constexpr int key_sounding_shift = 30;
inline constexpr int key_position_shift = key_sounding_shift + 3;
inline constexpr int key_cost_shift = key_position_shift + 5;
inline constexpr int key_group_shift = key_cost_shift + 16;

constexpr std::uint64_t rank_key(bool bass_first, int cost, int position, int sounding,
                                 std::uint32_t frets) {
  const auto field = [](int value, int shift) {
    return static_cast<std::uint64_t>(value) << shift;
  };
  return field(bass_first ? 0 : 1, key_group_shift) |
         field(std::clamp(cost, 0, 0xFFFF), key_cost_shift) | field(position, key_position_shift) |
         field(string_count - sounding, key_sounding_shift) | frets;
}

constexpr std::uint32_t frets_of_key(std::uint64_t key) {
  return static_cast<std::uint32_t>(key & ((1u << key_sounding_shift) - 1));
}
constexpr int position_of_key(std::uint64_t key) {
  return static_cast<int>((key >> key_position_shift) & 31);
}
constexpr int sounding_of_key(std::uint64_t key) {
  return string_count - static_cast<int>((key >> key_sounding_shift) & 7);
}
constexpr bool bass_first_of_key(std::uint64_t key) { return (key >> key_group_shift) == 0; }
constexpr int cost_of_key(std::uint64_t key) {  // clamped to 0..0xFFFF as the key keeps it
  return static_cast<int>((key >> key_cost_shift) & 0xFFFF);
}

}  // namespace zelkor
