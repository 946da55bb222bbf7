// SPDX-License-Identifier: GPL-3.0-or-later
// One shape for each chord of a progression, chosen together so that the whole is easy to play.
#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "model/chord_notes.h"
#include "song/hand_move.h"
#include "model/instrument.h"
#include "voicing/voicing.h"

namespace zelkor::song {

// How many of a chord's shapes the voicer weighs: the best by their own cost (after the
// choices below), among those with the root lowest (the slash bass for a slash chord).
inline constexpr int shapes_per_chord = 16;

// The frets a progression's shapes are looked for in, counted from the nut or the capo (and
// within the instrument's frets).
inline constexpr fret_range progression_frets{0, 12};

// What the player asks of the progression as a whole.
struct voicer_choices {
  std::optional<int> position;  // keep the hand near this fret
  bool prefer_open = false;     // open shapes where there are any
  move_weights weights = moving_weights;
};

// The shapes the voicer weighs for a chord, cheapest first by their own cost with the choices'
// points added (cost holds that sum), ties in the finder's order; empty when none is playable.
std::vector<shape> shapes_to_choose(const chord_notes& chord, const instrument& strings,
                                    const voicer_choices& choices, int highest_fret = 12,
                                    int count = shapes_per_chord);

// A cost that none of shapes_to_choose's shapes (with its count) goes below, found with less
// work where it can be: on the guitar without the choices' points, the finder's first shape
// alone. nullopt when no shape is playable.
std::optional<int> least_cost_to_choose(const chord_notes& chord, const instrument& strings,
                                        const voicer_choices& choices, int highest_fret = 12);

// The finder's lists are kept for the chords looked up (a few hundred at most), since a song
// is voiced again as the player tries capos and positions; this forgets them.
void forget_kept_shapes();

// A shape given by the player (a song's {define}, the --start shape): its frets, the finder's
// fingers where one hand can press it (none otherwise) and its cost as a voicing of `chord`
// where it is one (0 otherwise).
shape given_shape(const string_frets& frets, const instrument& strings,
                  const std::optional<chord_notes>& chord = {});
// The same on the guitar in standard tuning.
shape given_shape(const fingering& frets, const std::optional<chord_notes>& chord = {});

// A progression to voice: the shapes each distinct chord may take, and the chords in order.
struct progression_input {
  std::vector<std::vector<shape>> shapes;  // per distinct chord, none empty
  std::vector<int> sequence;                 // indices into shapes, in the order played
  std::optional<shape> start;              // the hand's shape before the first chord
};

// The same progression with each chord's shapes read where they are kept, not copied (the
// capo search voices the same lists at several capos). The lists and the start shape must
// outlive the view; `summaries`, where given, holds per chord the summaries of its shapes
// (summarize, in the list's order), so that they are made once for every capo.
struct progression_view {
  // The lists, read as progression_input's `shapes` is.
  struct shape_lists {
    std::vector<const std::vector<shape>*> lists;
    const std::vector<shape>& operator[](std::size_t chord) const { return *lists[chord]; }
    std::size_t size() const { return lists.size(); }
  };
  shape_lists shapes;
  std::span<const int> sequence;
  const shape* start = nullptr;
  std::vector<const std::vector<hand_summary>*> summaries;  // empty, or one per chord
};

// One shape per chord played: the cheapest sum of each shape's own cost and the moves between
// them, by dynamic programming. Among equally cheap ways the hand sits lower at the first
// chord where they differ, then the shape comes earlier in its list; so the result depends on
// nothing but the input.
struct voiced_progression {
  std::vector<int> picks;  // per chord played: index into its shapes
  std::vector<int> moves;  // per chord played: the move from the shape before (0 for the first
                           // without a start shape)
  int total = 0;           // own costs plus moves
  bool given_up = false;   // the search stopped: nothing costs less than give_up_at
};
// With `give_up_at`, the search stops as soon as it is sure that no way costs less, and says so.
voiced_progression voice_progression(const progression_input& input,
                                     const move_weights& weights = moving_weights,
                                     int give_up_at = std::numeric_limits<int>::max());
voiced_progression voice_progression(const progression_view& input,
                                     const move_weights& weights = moving_weights,
                                     int give_up_at = std::numeric_limits<int>::max());

// One shape per distinct chord, kept wherever it is played, as a songbook shows it: the sum as
// above, each chord's shape improved in turn while that lowers the sum, starting from the
// chord-by-chord choice (each chord's most played shape there) and from the first shapes,
// the cheaper result kept.
struct voiced_song {
  std::vector<int> picks;  // per distinct chord: index into its shapes
  int total = 0;
  bool given_up = false;  // as for voice_progression: nothing costs less than give_up_at
};
voiced_song voice_song(const progression_input& input,
                       const move_weights& weights = moving_weights,
                       int give_up_at = std::numeric_limits<int>::max());
voiced_song voice_song(const progression_view& input,
                       const move_weights& weights = moving_weights,
                       int give_up_at = std::numeric_limits<int>::max());

// The sum a choice of one shape per distinct chord costs: own costs plus moves.
int song_cost(const progression_input& input, const std::vector<int>& picks,
              const move_weights& weights = moving_weights);

// The chord `semitones` higher (lower when negative): root, tones and bass turned round.
chord_notes transposed(const chord_notes& chord, int semitones);

}  // namespace zelkor::song
