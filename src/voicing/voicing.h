// SPDX-License-Identifier: GPL-3.0-or-later
// Every playable voicing of a chord on the six strings, with its fingering, best first.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "model/chord.h"
#include "model/chord_notes.h"

namespace zelkor {

inline constexpr int highest_voicing_fret = 24;

// The frets a finger may press: from..to, 0 <= from <= to <= 24. Open strings may sound with
// any range, so from 0 and from 1 find the same voicings.
struct fret_range {
  int from = 0;
  int to = 15;
};

// One finger laid flat across neighbouring strings first_string..strings at `fret` (string 1
// the thin E): the index over all six (F 133211: {1, 6}), over the top strings (xx3211: {1, 2}),
// or over inner strings with the thin E muted or fretted higher (Caug 87655x: {5, 3, 2}); the
// ring finger over x35555's top four ({5, 4, 1, 3}).
struct barre {
  int fret = 0;
  int strings = 0;       // the thickest string it holds, 2..6
  int first_string = 1;  // the thinnest, 1..strings - 1
  int finger = 1;        // 1 index ... 4 little finger
  friend constexpr bool operator==(const barre&, const barre&) = default;
};

// The finger on each string, string 1 first: 1 index ... 4 little finger, 0 open or muted.
using finger_list = std::array<int, string_count>;

struct voicing {
  fingering frets;        // string 1 first, as everywhere in the program
  finger_list fingers{};  // a string held by a barre has the barre's finger
  std::optional<barre> bar;         // the barre, or the lower of two (then the index's)
  std::optional<barre> second_bar;  // a ring- or little-finger barre above the index's
  bool full = false;  // a full shape: every tone the chord needs, on four strings or more
  bool bass_first = false;  // the lowest note is the root, or the slash bass
  int cost = 0;             // what the ranking charges; lower is better (see voicing_rank.h)
};

enum class voicing_failure {
  none,
  bad_chord,   // the chord breaks its own invariants (root outside its tones, ...)
  bad_range,   // the fret range is empty or leaves 0..24
  no_voicing,  // the chord is sound but no hand can play it within the range
};

struct voicing_search {
  std::vector<voicing> voicings;  // best first; empty exactly when failure is not none
  voicing_failure failure = voicing_failure::none;
};

// Every voicing a hand can play, ranked: those with the root (or the slash bass) lowest first,
// then by cost, then by hand position, then by the frets from the low E up (x before 0).
// find_voicings(C major).voicings[0].frets == {0, 1, 0, 2, 3, -1} (x32010 from the low E).
//
// With voicing_list::without_fragments the list a guitarist reads: as without_fragments
// (below) leaves it, at less cost, since the voicings left out are never built.
enum class voicing_list { every, without_fragments };
voicing_search find_voicings(const chord_notes& chord, fret_range range = {},
                             voicing_list list = voicing_list::every);

// The first `most` voicings (at least one) of find_voicings' list of every voicing that have the
// root (the slash bass) lowest, or of the whole list where none has; the rest never ranked nor
// built: for a caller that weighs only the best few.
voicing_search find_first_voicings(const chord_notes& chord, fret_range range, std::size_t most);

// The list a guitarist reads: the voicings in their order, less each one that a voicing ranked
// before it contains: one that sounds the same frets on all of its strings and more (G's
// 32000x and 3200xx after 320003). find_voicings lists every voicing; this drops the fragments.
std::vector<voicing> without_fragments(const std::vector<voicing>& ranked);

// Whether `frets` is a voicing of `chord` within `range` that a hand can play, and if so its
// fingering and cost: what find_voicings lists, one fingering at a time.
std::optional<voicing> check_voicing(const chord_notes& chord, const fingering& frets,
                                     fret_range range = {});

// A full shape sounds every tone the chord needs (all but those it may leave out) on four
// strings or more; a voicing of fewer strings is a partial one. x32010 is a full C, xxx010 a
// partial one; x32310 is a full C7 (its fifth may be left out).
inline constexpr int full_shape_strings = 4;
bool is_full_shape(const chord_notes& chord, const fingering& frets);

// The ranking's order: true when a comes before b.
bool ranks_before(const voicing& a, const voicing& b);

}  // namespace zelkor
