// SPDX-License-Identifier: GPL-3.0-or-later
// Which finger presses which string: one hand's fingering of six frets, or none.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "voicing/voicing.h"

namespace zelkor {

// The hand: four fingers, 1 index ... 4 little finger; the thumb is not used.
//
// - Each finger in use stands at one fret, and the fingers lie in order along the neck: no
//   finger frets nearer the nut than a lower-numbered one. Fingers may share a fret, the
//   lower-numbered on the thicker string, three at most (A x02220: 1 2 3 from the D string up).
// - Two fingers stand at most finger_reach frets apart (below). From fret 7 up, where the frets
//   are narrower, the index and the little finger reach one fret further: five frets in all.
// - The index, the ring or the little finger may lie flat across neighbouring strings at its
//   fret (a barre). A string under a barre sounds at the barre's fret unless a finger above it
//   frets it higher; no string under it is open or muted. Only the index has other fingers
//   over its barre: a barre of the ring or little finger holds every string under it itself,
//   over four strings at most for the ring finger (x35555, x02220), three for the little
//   finger, and arches over the strings thinner than it, which only the index (below it) may
//   fret. The index's barre need not reach the thin E, but the strings between it and the
//   thin E are muted or fretted higher: its flat lies on them.
// - Two barres at once only as a hand holds them: the index's and, higher up, the ring or
//   little finger's (133331: the index over all six, the ring finger over strings 2..5).
//
// Of every fingering that keeps these rules the hand takes the one of least effort: two for
// each finger in use, one more for the index lying flat (three when other fingers fret strings
// under it), six more for the ring or little finger's barre (hand.cpp works examples through);
// of those the one that stretches least beyond one fret a finger (A7 at fret 1, x13141, rather
// than x12131); and of those the one with the lowest finger numbers from the low E up:
// C x32010 => 3 2 1, G 320003 => 2 1 3, F 133211 => 1 3 4 2 1 1 under one barre.
inline constexpr int hand_fingers = 4;
inline constexpr int widest_hand_span = 4;    // lowest to highest fretted fret, high up
inline constexpr int narrow_hand_span = 3;    // the same below wide_reach_from_fret
inline constexpr int wide_reach_from_fret = 7;  // the lowest fretted fret from which it widens
inline constexpr int longest_ring_barre = 4;    // strings under the ring finger's barre
inline constexpr int longest_little_barre = 3;  // and under the little finger's

// The frets two fingers may stand apart, [lower finger][higher finger] (1..4), high up; below
// fret 7 the index and the little finger stand at most three apart.
inline constexpr std::array<std::array<int, 5>, 5> finger_reach{{
    {0, 0, 0, 0, 0},
    {0, 0, 2, 3, 4},  // index to middle, ring, little
    {0, 0, 0, 1, 2},  // middle to ring, little
    {0, 0, 0, 0, 1},  // ring to little
    {0, 0, 0, 0, 0},
}};

struct hand_fingering {
  finger_list fingers{};
  std::optional<barre> bar;         // the barre, or the index's of two
  std::optional<barre> second_bar;  // the ring or little finger's above the index's
  int used = 0;                     // fingers in use, a barre as one
};

// Near the nut the hand keeps one finger a fret: the index at fret 1, the middle finger at 2,
// the ring finger at 3, the little finger at 4. Where the rest of a shape holds the hand there
// the rules above already give that (C x32010 => 3 2 1, the ukulele's F 2010 => 2 1); a shape
// that frets one string alone leaves the hand where it is, so the note takes the finger of its
// fret: the ukulele's C 0003 the ring finger, its A7 0100 the index, the guitar's Em7 020000
// the middle finger. Higher up the hand moves to the note and frets it with the index. On an
// instrument with narrower frets one finger keeps two of them (`frets_a_finger`): the
// mandolin's index frets 1 and 2, its middle finger 3 and 4.
inline constexpr int one_finger_a_fret_to = 4;

// The one string a shape frets, or 0 when it frets none or more than one.
constexpr int lone_fretted_string(const fingering& frets) {
  int lone = 0;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] <= 0) continue;
    if (lone != 0) return 0;
    lone = s;
  }
  return lone;
}

// The finger of a lone fretted note at `fret` (above 0), a finger for each `frets_a_finger`
// frets up to one_finger_a_fret_to, the index above.
constexpr int lone_note_finger(int fret, int frets_a_finger = 1) {
  return fret <= one_finger_a_fret_to ? (fret + frets_a_finger - 1) / frets_a_finger : 1;
}

// The fingers for the fretted strings (frets above 0), or nullopt when one hand cannot press
// them by the rules above: finger_frets of C's {0, 1, 0, 2, 3, -1} => fingers {0, 1, 0, 2, 3,
// 0}, no barre; of Em7's {0, 0, 0, 0, 2, 0} => fingers {0, 0, 0, 0, 2, 0}. A lone fretted note
// takes lone_note_finger(fret, frets_a_finger).
std::optional<hand_fingering> finger_frets(const fingering& frets, int frets_a_finger = 1);

// What the fingering depends on, as one number: a base-7 digit a string, string 1 the lowest
// digit: 0 muted, 1 open, else 2 + how far the string stands above the lowest pressed fret
// (2..6). As a sum it can be kept up string by string and shifted to the lowest fret at the
// end: shape = sum over the sounding strings of (fret + 2) * place (1 * place when open),
// minus lowest * (sum of the pressed strings' places). x32010 (C) is
// 1 + 2*7 + 1*49 + 3*343 + 4*2401 = 10697.
inline constexpr int shape_digits = 7;
inline constexpr std::array<int, string_count> shape_place{1, 7, 49, 343, 2401, 16807};
inline constexpr int shape_count = shape_digits * shape_place[string_count - 1];

// One shape's fingering as the table keeps it, in 32 bits: three bits of finger a string, the
// fingers in use, the strings under the index's barre (0 for none), whether another finger
// bars, whether the shape needs the wide reach of high positions, and whether one hand can
// press it at all.
class packed_fingering {
 public:
  constexpr packed_fingering() = default;  // not playable
  explicit constexpr packed_fingering(std::uint32_t bits) : bits_(bits) {}
  constexpr bool playable() const { return (bits_ & playable_bit) != 0; }
  // Playable with its lowest pressed fret at `lowest` (0 when nothing is pressed).
  constexpr bool playable_at(int lowest) const {
    return playable() && ((bits_ & wide_bit) == 0 || lowest >= wide_reach_from_fret);
  }
  constexpr int used() const { return static_cast<int>((bits_ >> 18) & 7); }
  constexpr int index_barre_strings() const { return static_cast<int>((bits_ >> 21) & 7); }
  constexpr bool other_barre() const { return (bits_ & other_barre_bit) != 0; }
  constexpr int finger(int string) const {
    return static_cast<int>((bits_ >> (3 * (string - 1))) & 7);
  }
  // The fingering of a playable shape on these frets: a finger on two strings or more is a
  // barre from the thinnest to the thickest of them.
  constexpr hand_fingering unpack(const fingering& frets) const {
    hand_fingering h;
    std::array<int, 5> thinnest{};
    std::array<int, 5> thickest{};
    for (int s = 1; s <= string_count; ++s) {
      const int k = finger(s);
      h.fingers[s - 1] = k;
      if (k == 0) continue;
      if (thinnest[k] == 0) thinnest[k] = s;
      thickest[k] = s;
    }
    for (int k = 1; k <= hand_fingers; ++k) {
      if (thinnest[k] == 0 || thinnest[k] == thickest[k]) continue;
      const barre b{frets[thickest[k]], thickest[k], thinnest[k], k};
      (h.bar ? h.second_bar : h.bar) = b;
    }
    h.used = used();
    return h;
  }

  static constexpr std::uint32_t playable_bit = 1u << 31;
  static constexpr std::uint32_t wide_bit = 1u << 25;
  static constexpr std::uint32_t other_barre_bit = 1u << 24;

 private:
  std::uint32_t bits_ = 0;
};

// The fingering of every shape, 0 <= shape < shape_count, made from the rules above on first
// use (some 13 ms). Shape 0 (nothing pressed) is playable with no fingers. The walk
// holds on to the table and looks each shape up by its index, also for the strings it has
// chosen so far: a shape that one hand cannot press stays so whatever thinner strings are
// added, since any fingering of the whole keeps the rules on its thicker strings.
using shape_fingerings = std::array<packed_fingering, shape_count>;
const shape_fingerings& fingering_table();

// The same table's answer to "playable here?" alone, a bit a shape: from fret 7 up (`high`)
// and below it (`low`). The walk asks it for every fret it tries; at 15 KB each the two stay
// in the processor's nearest caches, where the whole table (460 KB) would not.
class shape_playability {
 public:
  bool playable_at(int shape, int lowest) const {
    const std::array<std::uint64_t, words>& bits = lowest >= wide_reach_from_fret ? high : low;
    return ((bits[static_cast<std::size_t>(shape) >> 6] >> (shape & 63)) & 1) != 0;
  }

  static constexpr std::size_t words = (shape_count + 63) / 64;
  std::array<std::uint64_t, words> low{};
  std::array<std::uint64_t, words> high{};
};
const shape_playability& playability_table();

// The table's index of a fingering whose pressed frets lie within widest_hand_span of the
// lowest, `lowest` (0 when nothing is pressed).
int shape_of(const fingering& frets, int lowest);

}  // namespace zelkor
