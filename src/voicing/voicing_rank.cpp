// SPDX-License-Identifier: GPL-3.0-or-later
// The sum of the ranking's weights over a voicing's traits.
#include "voicing/voicing_rank.h"

#include <algorithm>

namespace zelkor {

int voicing_cost(const voicing_traits& t, const rank_weights& w) {
  // The floor at 0 keeps an all-open shape, whose position is 0, from earning a negative cost.
  int cost = w.per_position_fret * std::max(0, t.position - 1);
  cost += w.per_finger * t.fingers;
  if (t.barre_strings > 0) cost += t.barre_strings <= 3 ? w.small_barre : w.full_barre;
  if (t.position > 0) cost += w.span[std::clamp(t.highest_fret - t.position, 0, 3)];
  // The clamp keeps the index inside the table's seven entries.
  cost += w.sounding[std::clamp(t.sounding, 0, 6)];
  cost += w.muted_above_bass * t.muted_above_bass + w.muted_inside * t.muted_inside;
  // With the default weights, two open strings under a highest fret of 5 add 5 * 2 * 2 = 20; up to
  // fret 3 they add nothing.
  cost += w.open_per_fret_above_3 * t.open_sounding * std::max(0, t.highest_fret - 3);
  if (t.thin_e_muted) cost += w.thin_e_muted;
  if (t.open_above_fretted_bass) cost += w.open_above_fretted_bass;
  if (t.muddy_bass) cost += w.muddy_bass;
  if (t.fifth_left_out) cost += w.fifth_left_out;
  cost += w.other_left_out * t.others_left_out;
  return cost;
}

}  // namespace zelkor
