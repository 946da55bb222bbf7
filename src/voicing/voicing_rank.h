// SPDX-License-Identifier: GPL-3.0-or-later
// What a voicing costs the hand and the ear: the weights of the ranking and the sum over them.
#pragma once

#include <algorithm>
#include <array>

namespace zelkor {

// What the ranking looks at in one playable voicing.
struct voicing_traits {
  int position = 0;          // lowest fretted fret; 0 when every sounding string is open
  int highest_fret = 0;      // highest fretted fret; 0 when every sounding string is open
  int fingers = 0;           // 0..4, a barre counting as one
  int barre_strings = 0;     // strings under the index's barre; 0 without one
  bool other_barre = false;  // the ring or little finger bars
  int sounding = 0;          // 3..6 strings
  int pressed = 0;           // fretted strings
  int open_sounding = 0;     // open strings that sound
  int muted_above_bass = 0;  // slash chords: muted strings between the bass string and the next
  int muted_inside = 0;      // other muted strings between sounding ones
  bool thin_e_muted = false;
  bool open_above_fretted_bass = false;  // the thickest sounding string fretted, its neighbour open
  int lowest_note = 0;       // the lowest note, as a note number (middle C = 60)
  int bass_gap = 0;          // semitones from the lowest note up to the next
  bool bass_fifth = false;   // not the root lowest, or the next note up the root or the fifth
  bool fifth_left_out = false;
  int others_left_out = 0;  // left-out tones other than the fifth
};

// The weights, in points; a voicing's cost is their sum over its traits. The README works
// them through on examples; the voicing tests hold the shapes they put first.
struct rank_weights {
  // The hand: where it sits, how many fingers it needs and how far it stretches.
  int per_position_fret = 1;  // each fret the lowest fretted fret lies above fret 1
  int per_finger = 1;         // each finger, a barre as one
  int per_pressed = 1;        // each fretted string, under a barre too
  int small_barre = 1;        // the index's barre over two or three strings, on top of its finger
  int full_barre = 4;         // the index's barre over four to six strings, on top of its finger
  int other_barre = 5;        // the ring or little finger's barre, on top of its finger
  std::array<int, 5> span{0, 2, 4, 9, 12};  // by highest minus lowest fretted fret, 0..4
  // The strings: how full the chord is and how cleanly it can be strummed.
  std::array<int, 7> sounding{0, 0, 0, 14, 4, 0, 0};  // by the number of sounding strings
  int muted_above_bass = 2;  // each: a slash chord's bass standing apart, as in 2x0232
  int muted_inside = 18;     // each other muted string between sounding ones
  int thin_e_muted = 3;      // the top string kept silent
  // Open strings with the hand far away, and a bass that blurs or lacks its fifth.
  int open_per_fret_above_3 = 5;    // each open string, for each fret the hand reaches above 3
  int open_above_fretted_bass = 6;  // an open string ringing right above a fretted bass
  int muddy_bass = 10;  // the two lowest notes 1..muddy_gap semitones apart, the lower below...
  int muddy_below = 45;  // ... this note: A2
  int muddy_gap = 3;
  int no_bass_fifth = 3;  // the root lowest and the next note up neither root nor fifth
  // The tones the chord may leave out.
  int fifth_left_out = 3;
  int other_left_out = 10;  // each
};

inline constexpr rank_weights ranking_weights{};

// What the fingering costs: fingers, the index's barre and another finger's.
constexpr int hand_cost(int fingers, int barre_strings, bool other_barre,
                        const rank_weights& w = ranking_weights) {
  int cost = w.per_finger * fingers;
  if (barre_strings > 0) cost += barre_strings <= 3 ? w.small_barre : w.full_barre;
  if (other_barre) cost += w.other_barre;
  return cost;
}

// The cost of a voicing with these traits: 0 for the ideal (every string open), more for
// harder or thinner shapes. voicing_cost of the traits of x32010 (C) == 8. Here in the header
// so that the walk, which asks it of every voicing it finds, has it inlined.
constexpr int voicing_cost(const voicing_traits& t, const rank_weights& w = ranking_weights) {
  int cost = w.per_position_fret * std::max(0, t.position - 1);
  cost += hand_cost(t.fingers, t.barre_strings, t.other_barre, w);
  cost += w.per_pressed * t.pressed;
  if (t.position > 0) cost += w.span[std::clamp(t.highest_fret - t.position, 0, 4)];
  cost += w.sounding[std::clamp(t.sounding, 0, 6)];
  cost += w.muted_above_bass * t.muted_above_bass + w.muted_inside * t.muted_inside;
  cost += w.open_per_fret_above_3 * t.open_sounding * std::max(0, t.highest_fret - 3);
  if (t.thin_e_muted) cost += w.thin_e_muted;
  if (t.open_above_fretted_bass) cost += w.open_above_fretted_bass;
  if (t.lowest_note < w.muddy_below && t.bass_gap >= 1 && t.bass_gap <= w.muddy_gap) {
    cost += w.muddy_bass;
  }
  if (!t.bass_fifth) cost += w.no_bass_fifth;
  if (t.fifth_left_out) cost += w.fifth_left_out;
  cost += w.other_left_out * t.others_left_out;
  return cost;
}

}  // namespace zelkor
