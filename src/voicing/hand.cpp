// SPDX-License-Identifier: GPL-3.0-or-later
// One hand's fingering of six frets.
#include "voicing/hand.h"

#include <algorithm>

namespace zelkor {

std::optional<hand_fingering> finger_frets(const fingering& f) {
  constexpr int none = 1000;
  int lowest = none;
  int highest = 0;
  int count = 0;
  for (int s = 1; s <= string_count; ++s) {
    const bool pressed = f[s] > 0;
    lowest = pressed ? std::min(lowest, f[s]) : lowest;
    highest = std::max(highest, f[s]);
    count += pressed ? 1 : 0;
  }
  hand_fingering h;
  if (count == 0) return h;
  if (highest - lowest > widest_hand_span) return std::nullopt;
  int thickest_at_lowest = 0;
  int at_lowest = 0;
  for (int s = 1; s <= string_count; ++s) {
    const bool here = f[s] == lowest;
    thickest_at_lowest = here ? s : thickest_at_lowest;
    at_lowest += here ? 1 : 0;
  }
  bool all_pressed = true;
  bool all_flat = true;
  for (int s = 1; s <= thickest_at_lowest; ++s) {
    all_pressed = all_pressed && f[s] > 0;
    all_flat = all_flat && f[s] == lowest;
  }
  const bool use_barre = at_lowest >= 2 && (all_flat || (count > hand_fingers && all_pressed));
  const int own = count - (use_barre ? at_lowest : 0);  // notes that need a finger of their own
  h.used = own + (use_barre ? 1 : 0);
  if (h.used > hand_fingers) return std::nullopt;

  // The notes that need a finger of their own, thick strings first, then (stably) by fret.
  std::array<int, hand_fingers> order{};
  int placed = 0;
  for (int s = string_count; s >= 1; --s) {
    if (f[s] <= 0) continue;
    if (use_barre && f[s] == lowest) {
      h.fingers[s - 1] = 1;
      continue;
    }
    int i = placed++;
    for (; i > 0 && f[order[i - 1]] > f[s]; --i) order[i] = order[i - 1];
    order[i] = s;
  }
  int previous = use_barre ? 1 : 0;
  for (int i = 0; i < own; ++i) {
    const int s = order[i];
    const int ideal = f[s] - lowest + 1;
    const int room = hand_fingers - (own - 1 - i);
    previous = std::clamp(ideal, previous + 1, room);
    h.fingers[s - 1] = previous;
  }
  if (use_barre) h.bar = barre{lowest, thickest_at_lowest};
  return h;
}

}  // namespace zelkor
