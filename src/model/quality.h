// SPDX-License-Identifier: GPL-3.0-or-later
// The sixteen chord qualities that the program builds, offers and names.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/pitch.h"

namespace zelkor {

// The four tones of a chord: root, third, fifth and top; a triad repeats its fifth as its top.
struct chord_tones {
  pitch root = 0;
  pitch third = 0;
  pitch fifth = 0;
  pitch top = 0;

  // Tone by index 1..4 (1 root, 2 third, 3 fifth, 4 top), as `tone_choice` counts them.
  constexpr pitch operator[](int index) const {
    switch (index) {
      case 1:
        return root;
      case 2:
        return third;
      case 3:
        return fifth;
      default:
        return top;
    }
  }
  constexpr bool is_triad() const { return fifth == top; }
  friend constexpr bool operator==(const chord_tones&, const chord_tones&) = default;
};

enum class quality_kind { triad, four_tone };

struct quality {
  std::string_view name;          // what the row is, for readers and test traces
  std::array<int, 4> offsets;     // semitones above the root: root, third, fifth, top
  std::string_view parse_key;     // upper case, matched after the root; empty for major
  std::string_view combo_suffix;  // appended to a Latin root in the combo box
  quality_kind kind;
  int combo_position;        // 1..16
  int recognition_position;  // 1..16
  int parse_position;        // 1..15; 0 for major, which no key selects
};

// Row format: name, offsets, parse key, combo suffix, kind, combo / recognition / parse position.
inline constexpr std::array<quality, 16> quality_table{{
    {"major", {0, 4, 7, 7}, "", "", quality_kind::triad, 1, 1, 0},
    {"minor", {0, 3, 7, 7}, "M", "m", quality_kind::triad, 2, 2, 15},
    {"sixth", {0, 4, 7, 9}, "6", "6", quality_kind::four_tone, 3, 5, 14},
    {"minor sixth", {0, 3, 7, 9}, "M6", "m6", quality_kind::four_tone, 4, 6, 13},
    {"plus five", {0, 4, 8, 9}, "+5", "+5", quality_kind::four_tone, 5, 7, 12},
    {"minor minus five", {0, 3, 6, 7}, "M-5", "m-5", quality_kind::four_tone, 6, 8, 11},
    {"major seventh", {0, 4, 7, 11}, "MAJ7", "maj7", quality_kind::four_tone, 7, 9, 10},
    {"plus seven", {0, 4, 7, 11}, "+7", "+7", quality_kind::four_tone, 8, 10, 9},
    {"seventh", {0, 4, 7, 10}, "7", "7", quality_kind::four_tone, 9, 11, 8},
    {"minor major seventh", {0, 3, 7, 11}, "M+7", "m+7", quality_kind::four_tone, 10, 12, 7},
    {"minor seventh", {0, 3, 7, 10}, "M7", "m7", quality_kind::four_tone, 11, 13, 6},
    {"diminished", {0, 3, 6, 9}, "DIM", "dim", quality_kind::four_tone, 12, 14, 5},
    {"suspended second", {0, 2, 7, 7}, "SUS2", "sus2", quality_kind::triad, 13, 3, 4},
    {"suspended fourth", {0, 5, 7, 7}, "SUS4", "sus4", quality_kind::triad, 14, 4, 3},
    {"seventh suspended second",
     {0, 2, 7, 10},
     "7SUS2",
     "7sus2",
     quality_kind::four_tone,
     15,
     15,
     2},
    {"seventh suspended fourth",
     {0, 5, 7, 10},
     "7SUS4",
     "7sus4",
     quality_kind::four_tone,
     16,
     16,
     1},
}};

// The major row: the bare root, the one row that no parse key selects.
constexpr const quality& major_quality() {
  for (const quality& q : quality_table) {
    if (q.parse_key.empty()) return q;
  }
  return quality_table.front();  // not reached: the table holds one such row
}

// The rows in one of the three orders, as pointers into quality_table.
using quality_order = std::array<const quality*, quality_table.size()>;
const quality_order& combo_order();        // major, m, 6, m6, ... 7sus4
const quality_order& recognition_order();  // the four triads, then "6" ... "7sus4"
// The fifteen rows with a parse key, longest-prefix first ("7SUS4" ... "M"); major is last.
const quality_order& parse_order();

// The row's tones on a root 1..12, each brought into 1..12: C "+5" gives 1, 5, 9, 10.
chord_tones tones_on(const quality& q, pitch root);

// The name of the row's chord on a root 1..12, as the combo box and the recognizer spell it:
// chord_name_on(minor, 11) == "Hm".
std::string chord_name_on(const quality& q, pitch root);

// "C", "Cm", ... "B7sus4": the 192 entries of the chord combo box, roots 1..12.
std::array<std::string, 12 * quality_table.size()> combo_entries();

}  // namespace zelkor
