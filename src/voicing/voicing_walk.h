// SPDX-License-Identifier: GPL-3.0-or-later
// The pruned walk over the strings that finds every playable voicing of a chord, unranked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "voicing/hand.h"
#include "voicing/voicing.h"

namespace zelkor {

// One voicing as the walk finds it, small for the sort: the key holds its frets, its hand
// position and its bass group (rank_key.h); the fingering is unpacked only for the list.
struct found_voicing {
  std::uint64_t key = 0;
  packed_fingering hand{0};
  int cost = 0;
};

// Every voicing of `chord` within `range` that a hand can play, in no particular order, each
// once. The chord and the range must be sound (find_voicings checks them first). With
// `root_lowest_only`, only those with the root (the slash bass) lowest.
std::vector<found_voicing> walk_voicings(const chord_notes& chord, fret_range range,
                                         bool root_lowest_only = false);

// The first `most` (at least one) by their keys of walk_voicings(chord, range, true), in no
// particular order: the walk leaves every branch whose voicings would all come after them.
std::vector<found_voicing> walk_first_voicings(const chord_notes& chord, fret_range range,
                                               std::size_t most);

}  // namespace zelkor
