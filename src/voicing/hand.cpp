// SPDX-License-Identifier: GPL-3.0-or-later
// One hand's fingering of six frets, looked up in a table made once from the rules.
#include "voicing/hand.h"

#include <algorithm>
#include <cstdint>


namespace zelkor {
namespace {

constexpr std::uint32_t playable_bit = packed_fingering::playable_bit;
constexpr int no_open_string = string_count + 1;
constexpr int fingers_in_one_fret = 3;  // A's x02220 fills fret 2

// How the hand chooses among the fingerings of one shape (hand.h): two for each finger in use;
// for the index's barre one more, three when other fingers fret strings under it; six more for
// the ring or little finger's barre. So F's xx3211 takes the index flat over two strings (7
// against 8 for four fingers), D's xx0232 three fingers (6; the index over the top three strings
// with the middle finger on the B string 7), C's x35553 the index's barre and three fingers (11;
// the index, the middle finger on the thin E and the ring finger's barre 12), and A's x02220
// three fingers (6; the ring finger's barre 8), where x35555 needs the ring finger's barre.
constexpr int grip_effort(int used, int index_barre, bool other_barre) {
  return 2 * used + index_barre + (other_barre ? 6 : 0);
}

// The pressed strings of one shape: for each string -1 when not pressed, else the frets it
// stands above the lowest pressed fret (0..widest_hand_span).
using pressed_shape = std::array<int, string_count>;

// A fingering that keeps the rules, as the search compares them.
struct candidate {
  // Smaller first: grip_effort, then the stretch, then the fingers from the low E up.
  std::int64_t preference = -1;
  std::array<int, string_count> fingers{};
  int used = 0;
  int index_thinnest = 0;  // the thinnest string under the index's barre; 0 without one
  int index_strings = 0;
  bool other_barre = false;
};

// Every fingering of one shape, and for each thinnest open string (or none) the preferred one
// that the open strings allow. The pressed strings are taken fret by fret from the lowest, and
// at one fret from the thickest string: in that order the fingers of any fingering that keeps
// the rules never go down (a higher fret takes a higher finger, and at one fret the lower
// finger lies on the thicker string), so each string tries only the fingers from the one before.
class fingering_search {
 public:
  explicit fingering_search(const pressed_shape& above) : above_(above) {
    for (int fret = 0; fret <= widest_hand_span; ++fret) {
      for (int s = string_count; s >= 1; --s) {
        if (above_[s - 1] == fret) order_[count_++] = s;
      }
    }
  }

  // best[t - 1]: the preferred fingering when string t is the thinnest open string (t = 7:
  // none); preference -1 where there is none.
  std::array<candidate, no_open_string> run() {
    assign(0);
    return best_;
  }

 private:
  void assign(int i) {
    if (i == count_) {
      leaf();
      return;
    }
    const int s = order_[i];
    const int fret = above_[s - 1];
    const int first = i == 0 ? 1 : fingers_[order_[i - 1] - 1];
    for (int k = first; k <= hand_fingers; ++k) {
      if (fret_[k] >= 0 ? !may_extend(k, s, fret) : !may_place(k, fret)) continue;
      if (!in_order_across(k, fret)) continue;
      const int previous_fret = fret_[k];
      const int previous_thinnest = thinnest_[k];
      fret_[k] = fret;
      if (count_of_[k]++ == 0) thickest_[k] = s;
      thinnest_[k] = s;
      fingers_[s - 1] = k;
      assign(i + 1);
      fingers_[s - 1] = 0;
      --count_of_[k];
      thinnest_[k] = previous_thinnest;
      fret_[k] = previous_fret;
    }
  }

  // A finger not yet in use, at `fret`: in order along the neck, within reach of the others,
  // and at most the third finger in one fret.
  bool may_place(int k, int fret) const {
    int sharing = 0;
    for (int j = 1; j <= hand_fingers; ++j) sharing += fret_[j] == fret ? 1 : 0;
    if (sharing >= fingers_in_one_fret) return false;
    for (int j = 1; j <= hand_fingers; ++j) {
      if (fret_[j] < 0 || j == k) continue;
      const int lower = std::min(j, k);
      const int higher = std::max(j, k);
      const int apart = (j < k ? fret - fret_[j] : fret_[j] - fret);
      if (apart < 0 || apart > finger_reach[lower][higher]) return false;
    }
    return true;
  }

  // At one fret the lower-numbered fingers lie on the thicker strings; the strings are taken
  // from the low E up, so every finger at this fret so far lies on a thicker string.
  bool in_order_across(int k, int fret) const {
    for (int j = k + 1; j <= hand_fingers; ++j) {
      if (fret_[j] == fret) return false;
    }
    return true;
  }

  // Finger k, in use at this fret on thicker strings, laid flat down to string s: every string
  // between is pressed, higher up by another finger under the index, by this one otherwise.
  bool may_extend(int k, int s, int fret) const {
    if (fret_[k] != fret) return false;
    if (k == 2) return false;  // the middle finger does not bar
    if (k != 1) {
      const int longest = k == 3 ? longest_ring_barre : longest_little_barre;
      return thinnest_[k] == s + 1 && count_of_[k] < longest;
    }
    for (int t = s + 1; t < thinnest_[k]; ++t) {
      if (above_[t - 1] <= fret) return false;
    }
    return true;
  }

  void leaf() {
    candidate c;
    int other = 0;  // the finger of a barre other than the index's
    for (int k = 1; k <= hand_fingers; ++k) {
      if (count_of_[k] == 0) continue;
      ++c.used;
      if (count_of_[k] < 2) continue;
      if (k == 1) {
        c.index_thinnest = thinnest_[1];
        c.index_strings = thickest_[1] - thinnest_[1] + 1;
      } else if (other != 0) {
        return;  // two barres besides the index's
      } else {
        other = k;
      }
    }
    c.other_barre = other != 0;
    // The ring or little finger arches over the strings thinner than its barre: the index below
    // it may fret them, no other finger.
    for (int s = 1; other != 0 && s < thinnest_[other]; ++s) {
      if (fingers_[s - 1] > 1) return;
    }
    // With the index's barre the ring or little finger bars too only higher up.
    if (other != 0 && c.index_strings > 0 && fret_[other] <= fret_[1]) return;
    // Between the index's barre and the thin E every pressed string stands higher.
    for (int s = 1; s < c.index_thinnest; ++s) {
      if (above_[s - 1] >= 0 && above_[s - 1] <= fret_[1]) return;
    }
    int index_effort = 0;
    if (c.index_strings > 0) {
      index_effort = 1;
      for (int s = thinnest_[1]; s <= thickest_[1]; ++s) {
        if (above_[s - 1] > fret_[1]) index_effort = 3;
      }
    }
    // How far the fingers stretch beyond one fret a finger: the index at fret 1 and the middle
    // finger at fret 3 stretch one fret, the index and the ring finger there none.
    int stretch = 0;
    for (int i = 1, previous = 0; i <= hand_fingers; ++i) {
      if (fret_[i] < 0) continue;
      if (previous != 0) stretch += std::max(0, fret_[i] - fret_[previous] - (i - previous));
      previous = i;
    }
    std::int64_t lex = 0;
    for (int s = string_count; s >= 1; --s) lex = lex * 5 + fingers_[s - 1];
    const int effort = grip_effort(c.used, index_effort, c.other_barre);
    c.preference = (static_cast<std::int64_t>(effort) * 16 + std::min(stretch, 15)) * 15625 + lex;
    c.fingers = fingers_;
    // The thinnest open string t allows it when it lies thicker than the index's barre.
    for (int t = 1; t <= no_open_string; ++t) {
      if (c.index_thinnest != 0 && t < c.index_thinnest) continue;
      candidate& b = best_[t - 1];
      if (b.preference < 0 || c.preference < b.preference) b = c;
    }
  }

  const pressed_shape above_;
  std::array<int, string_count> order_{};
  int count_ = 0;
  std::array<int, string_count> fingers_{};
  std::array<int, hand_fingers + 1> fret_{-1, -1, -1, -1, -1};
  std::array<int, hand_fingers + 1> count_of_{};
  std::array<int, hand_fingers + 1> thinnest_{};
  std::array<int, hand_fingers + 1> thickest_{};
  std::array<candidate, no_open_string> best_{};
};

constexpr std::uint32_t packed(const candidate& c, bool wide) {
  if (c.preference < 0) return 0;
  std::uint32_t bits = playable_bit;
  for (int s = 1; s <= string_count; ++s) {
    bits |= static_cast<std::uint32_t>(c.fingers[s - 1]) << (3 * (s - 1));
  }
  bits |= static_cast<std::uint32_t>(c.used) << 18;
  bits |= static_cast<std::uint32_t>(c.index_strings) << 21;
  if (c.other_barre) bits |= packed_fingering::other_barre_bit;
  if (wide) bits |= packed_fingering::wide_bit;
  return bits;
}

// Fills the entries of one pressed shape, for every choice of open and muted strings among the
// strings it does not press.
void fill_shape(const pressed_shape& above, shape_fingerings& table) {
  int lowest_digit_sum = 0;
  int span = 0;
  bool any_at_lowest = false;
  bool any_pressed = false;
  std::array<int, string_count> free_strings{};
  int free_count = 0;
  for (int s = 1; s <= string_count; ++s) {
    if (above[s - 1] < 0) {
      free_strings[free_count++] = s;
      continue;
    }
    any_pressed = true;
    any_at_lowest = any_at_lowest || above[s - 1] == 0;
    span = std::max(span, above[s - 1]);
    lowest_digit_sum += (above[s - 1] + 2) * shape_place[s - 1];
  }
  if (any_pressed && !any_at_lowest) return;  // not shifted to its lowest fret: never asked
  std::array<std::uint32_t, no_open_string> bits{};
  if (!any_pressed) {
    bits.fill(playable_bit);
  } else {
    const std::array<candidate, no_open_string> best = fingering_search(above).run();
    for (int t = 0; t < no_open_string; ++t) bits[t] = packed(best[t], span > narrow_hand_span);
  }
  for (unsigned open = 0; open < (1u << free_count); ++open) {
    int index = lowest_digit_sum;
    int thinnest_open = no_open_string;
    for (int i = 0; i < free_count; ++i) {
      if ((open & (1u << i)) == 0) continue;
      index += shape_place[free_strings[i] - 1];
      thinnest_open = std::min(thinnest_open, free_strings[i]);
    }
    table[static_cast<std::size_t>(index)] = packed_fingering(bits[thinnest_open - 1]);
  }
}

}  // namespace

// Made on first use; too much work for the compilers' constant evaluation.
const shape_fingerings& fingering_table() {
  static const shape_fingerings table = [] {
    shape_fingerings table{};
    constexpr int pressed_digits = widest_hand_span + 2;  // not pressed, or 0..4 above
    int shapes = 1;
    for (int s = 0; s < string_count; ++s) shapes *= pressed_digits;
    for (int shape = 0; shape < shapes; ++shape) {
      pressed_shape above{};
      int rest = shape;
      for (int s = 1; s <= string_count; ++s, rest /= pressed_digits) {
        above[s - 1] = rest % pressed_digits - 1;
      }
      fill_shape(above, table);
    }
    return table;
  }();
  return table;
}

const shape_playability& playability_table() {
  static const shape_playability bits = [] {
    shape_playability made;
    const shape_fingerings& table = fingering_table();
    for (std::size_t shape = 0; shape < table.size(); ++shape) {
      const std::uint64_t bit = std::uint64_t{1} << (shape & 63);
      if (table[shape].playable_at(1)) made.low[shape >> 6] |= bit;
      if (table[shape].playable_at(wide_reach_from_fret)) made.high[shape >> 6] |= bit;
    }
    return made;
  }();
  return bits;
}

int shape_of(const fingering& f, int lowest) {
  int shape = 0;
  for (int s = 1; s <= string_count; ++s) {
    if (f[s] == 0) shape += shape_place[s - 1];
    if (f[s] > 0) shape += (f[s] - lowest + 2) * shape_place[s - 1];
  }
  return shape;
}

std::optional<hand_fingering> finger_frets(const fingering& f, int frets_a_finger) {
  int lowest = 0;
  int highest = 0;
  for (int s = 1; s <= string_count; ++s) {
    if (f[s] <= 0) continue;
    lowest = lowest == 0 ? f[s] : std::min(lowest, f[s]);
    highest = std::max(highest, f[s]);
  }
  if (highest == 0) return hand_fingering{};
  if (highest - lowest > widest_hand_span) return std::nullopt;
  const packed_fingering packed = fingering_table()[static_cast<std::size_t>(shape_of(f, lowest))];
  if (!packed.playable_at(lowest)) return std::nullopt;
  hand_fingering h = packed.unpack(f);
  if (const int lone = lone_fretted_string(f); lone != 0) {
    h.fingers[lone - 1] = lone_note_finger(f[lone], frets_a_finger);
  }
  return h;
}

}  // namespace zelkor
