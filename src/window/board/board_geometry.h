// SPDX-License-Identifier: GPL-3.0-or-later
// Where the fretboard picture lies in the window's client pixels, and what a click there means.
// Painting and the mouse handlers both read it, so a mark is drawn where a click sets it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/instrument.h"

namespace zelkor::board {

struct point {
  int x;
  int y;
  friend constexpr bool operator==(point, point) = default;
};

// A box given by its left, top, right and bottom edges.
struct box {
  int left;
  int top;
  int right;
  int bottom;
};

struct segment {
  point from;
  point to;
};

inline constexpr int left = 25;    // the nut
inline constexpr int right = 445;  // the right edge of fret cell 14
inline constexpr int top = 50;
inline constexpr int bottom = 230;
inline constexpr int cell = 30;  // fret cells and string rows are this far apart
inline constexpr int drawn_frets = 14;

// The strings the board is drawn with: their number (3..10, string 1 the highest, at the top),
// and for each the fret its string starts after (0 for a string from the nut; 5 for a banjo's
// short fifth string, whose first fret is 6). Six strings from the nut are the guitar's board,
// bottom 230; a board of n strings ends 30 pixels lower per string more.
struct strings_layout {
  int strings = 6;
  std::array<int, most_strings> first_fret{};  // string 1 first

  constexpr int bottom() const { return top + cell * strings; }
  // How far whatever stands under the board lies below its place under the guitar's board.
  constexpr int shift() const { return cell * (strings - 6); }
  constexpr int first_fret_of(int string) const {
    return first_fret[static_cast<std::size_t>(string - 1)];
  }
  // Whether the string has the fret: 0 (open) always, above its first fret otherwise.
  constexpr bool has_fret(int string, int fret) const {
    return fret <= 0 || fret > first_fret_of(string);
  }
  friend constexpr bool operator==(const strings_layout&, const strings_layout&) = default;
};

inline constexpr strings_layout guitar_strings{};

// The board of an instrument's strings, string 1 (the highest in its list) at the top.
constexpr strings_layout layout_of(const instrument& strings) {
  strings_layout made;
  made.strings = strings.count;
  // A string left free of a capo over the others counts its frets from below the nut (its
  // first fret lies behind the capo): on the board it starts at the nut as any other.
  for (int s = 1; s <= strings.count; ++s) {
    const int first = strings.string(s).first_fret;
    made.first_fret[static_cast<std::size_t>(s - 1)] = first > 0 ? first : 0;
  }
  return made;
}

inline constexpr point chord_label_at{5, 0};   // "Аккорд:"
inline constexpr point fret_label_at{100, 0};  // "На ладу:"
inline constexpr std::array<point, 2> chord_line_at{{{280, 18}, {280, 33}}};

// String 1..6 (1 the thin E, at the top): string_line_y(1) == 65.
constexpr int string_line_y(int string) { return 35 + cell * string; }
// Fret line 0..14, the nut first: fret_line_x(14) == 445.
constexpr int fret_line_x(int line) { return left + cell * line; }

// Texts beside a string stand with their top this far above its line.
inline constexpr int name_rise = 8;
// Marks and crosses reach this far from their centre, across and along the string.
inline constexpr int mark_reach = 5;

constexpr point open_name_at(int string) { return {5, string_line_y(string) - name_rise}; }
constexpr point note_name_at(int string) {
  return {fret_line_x(drawn_frets) + 2, string_line_y(string) - name_rise};
}
// Number n under the board, its left edge mid-cell: fret_number_at(1) == {40, 230}.
constexpr point fret_number_at(int fret, const strings_layout& on = guitar_strings) {
  return {fret_line_x(fret) - cell / 2, on.bottom()};
}

// The circle of a string pressed at a fret, centred on the string line in the fret's cell:
// mark_box(2, 3) == {65, 120, 75, 130}. Frets above 14 lie beyond the board at the same spacing.
constexpr box mark_box(int fret, int string) {
  const int x = fret_line_x(fret) - cell / 2;
  const int y = string_line_y(string);
  return {x - mark_reach, y - mark_reach, x + mark_reach, y + mark_reach};
}

// The X of a muted string: the two diagonals of the box around the point where the string
// meets the nut, x 20..30.
constexpr std::array<segment, 2> mute_cross(int string) {
  const int x = fret_line_x(0);
  const int y = string_line_y(string);
  return {{{{x + mark_reach, y - mark_reach}, {x - mark_reach, y + mark_reach}},
           {{x - mark_reach, y - mark_reach}, {x + mark_reach, y + mark_reach}}}};
}

// The string whose row holds y: 51..79 => 1, 80..109 => 2, ... 200..229 => 6; none outside.
// On a board of n strings the last row ends at its bottom, 50 + 30 n.
constexpr std::optional<int> string_at(int y, const strings_layout& on = guitar_strings) {
  if (y <= top || y >= on.bottom()) return std::nullopt;
  return (y - top) / cell + 1;
}

enum class hit_kind { none, cycle_tone, set_fret, mute };

struct hit {
  hit_kind kind = hit_kind::none;
  int string = 0;  // 1..6, or as many as the board has
  int fret = 0;    // for set_fret: 0 open, 1..14
  friend constexpr bool operator==(const hit&, const hit&) = default;
};

// A left click: right of the board (x > 445) moves the string to its next chord tone; left of
// the nut (x < 25) opens it; on the drawn board (25 <= x < 445) presses it in the fret cell.
// A short string has no frets up to its first: a click there hits nothing.
constexpr hit left_click_at(point p, const strings_layout& on = guitar_strings) {
  const std::optional<int> string = string_at(p.y, on);
  if (!string || p.x < 0) return {};
  if (p.x > right) return {hit_kind::cycle_tone, *string, 0};
  if (p.x < left) return {hit_kind::set_fret, *string, 0};
  if (p.x < right) {
    const int fret = (p.x - left) / cell + 1;
    if (!on.has_fret(*string, fret)) return {};
    return {hit_kind::set_fret, *string, fret};
  }
  return {};
}

// A right click anywhere left of the board's right edge mutes the string of its row.
constexpr hit right_click_at(point p, const strings_layout& on = guitar_strings) {
  const std::optional<int> string = string_at(p.y, on);
  if (!string || p.x < 0 || p.x >= right) return {};
  return {hit_kind::mute, *string, 0};
}

// Which hand the board is drawn for. The left-handed board is the right-handed one mirrored
// about x 250 (x becomes 500 - x): the nut at x 475, fret 14's edge at x 55, the open-string
// names right of the nut and the note names left of the board. Texts keep reading left to
// right: a text's box is mirrored, not its letters.
enum class hand { right, left };

inline constexpr int mirror_axis = 500;

constexpr int placed_x(hand h, int x) { return h == hand::right ? x : mirror_axis - x; }
constexpr point placed(hand h, point p) { return {placed_x(h, p.x), p.y}; }
constexpr box placed(hand h, box b) {
  if (h == hand::right) return b;
  return {mirror_axis - b.right, b.top, mirror_axis - b.left, b.bottom};
}
// Where a text `width` pixels wide stands whose left edge is at `where` on the right-handed
// board: text_at(hand::left, {447, 57}, 30) == {23, 57}, so that it ends at x 53.
constexpr point text_at(hand h, point where, int width) {
  return h == hand::right ? where : point{mirror_axis - where.x - width, where.y};
}

// A click on the board drawn for either hand: the mirrored point means what it means on the
// right-handed board. left_click_at({475, 100}, hand::left) presses string 2 at fret 1.
constexpr hit left_click_at(point p, hand h, const strings_layout& on = guitar_strings) {
  return left_click_at(placed(h, p), on);
}
constexpr hit right_click_at(point p, hand h, const strings_layout& on = guitar_strings) {
  return right_click_at(placed(h, p), on);
}

// The chord-diagram marks of the standard notation, on the right-handed board.
// A pressed string's mark holds its finger number, so it is 18 pixels across:
// finger_mark_box(2, 3) == {61, 116, 79, 134}.
inline constexpr int finger_mark_reach = 9;
constexpr box finger_mark_box(int fret, int string) {
  const int x = fret_line_x(fret) - cell / 2;
  const int y = string_line_y(string);
  return {x - finger_mark_reach, y - finger_mark_reach, x + finger_mark_reach,
          y + finger_mark_reach};
}
// The barre: one bar across strings first..strings in the cell of its fret, as wide as a mark.
constexpr box barre_box(int fret, int first, int strings) {
  const box thinnest = finger_mark_box(fret, first);
  return {thinnest.left, thinnest.top, thinnest.right, string_line_y(strings) + finger_mark_reach};
}
// The index's barre from the thin E: barre_box(fret, 1, strings).
constexpr box barre_box(int fret, int strings) { return barre_box(fret, 1, strings); }
// Left of the nut the chord diagram keeps three things apart: the string's name at the window's
// edge, then the ring or X, then the nut, each with pixels of the window between.
// The name's left edge: diagram_name_at(1) == {0, 57}, so that the widest, "G", ends by x 10.
constexpr point diagram_name_at(int string) { return {0, string_line_y(string) - name_rise}; }
// The centre of the ring and of the X, 9 pixels short of the nut line: x 16.
inline constexpr int open_mark_x = left - 9;
// The ring of an open string: open_ring_box(1) == {13, 62, 19, 68}; its 2-pixel pen keeps it
// within x 12..20.
inline constexpr int open_ring_reach = 3;
constexpr box open_ring_box(int string) {
  const int y = string_line_y(string);
  return {open_mark_x - open_ring_reach, y - open_ring_reach, open_mark_x + open_ring_reach,
          y + open_ring_reach};
}
// The X of a muted string in the chord diagram, as wide as the ring and drawn with its pen:
// diagram_mute_cross(1) runs from {19, 62} to {13, 68} and from {13, 62} to {19, 68}.
constexpr std::array<segment, 2> diagram_mute_cross(int string) {
  const int x = open_mark_x;
  const int y = string_line_y(string);
  const int r = open_ring_reach;
  return {{{{x + r, y - r}, {x - r, y + r}}, {{x - r, y - r}, {x + r, y + r}}}};
}
// The nut of the chord diagram: a line on fret line 0 with a pen 5 pixels wide, x 23..27,
// where a fret's 3-pixel pen covers 24..26; the X's pen ends by x 21.
inline constexpr int nut_pen = 5;
// The barre's finger number stands in the middle of the bar, in a mark-sized box:
// barre_number_box(1, 1, 5) == {31, 116, 49, 134}, on string 3's line (y 125).
constexpr box barre_number_box(int fret, int first, int strings) {
  const box bar = barre_box(fret, first, strings);
  const int y = (bar.top + bar.bottom) / 2;
  return {bar.left, y - finger_mark_reach, bar.right, y + finger_mark_reach};
}
// The position label ("5 лад") of a shape whose lowest fretted fret lies above fret 3: under
// that fret's number, in the line between the numbers and the buttons.
inline constexpr int lowest_labelled_position = 4;
constexpr point position_label_at(int fret, const strings_layout& on = guitar_strings) {
  return {fret_number_at(fret).x, on.bottom() + 15};
}

// The cells of the board that the keyboard's cursor visits: string 1..6 (or as many as the board
// has), fret 0 (left of the nut, where a click opens the string) to 14.
inline constexpr int string_rows = 6;
inline constexpr int cells_per_string = drawn_frets + 1;

// A cell's box: fret n between fret lines n - 1 and n, fret 0 from the window's edge to the
// nut; the row is the string's band. cell_box(2, 1) == {25, 80, 55, 110}.
constexpr box cell_box(int string, int fret) {
  const int y = top + cell * (string - 1);
  if (fret == 0) return {0, y, left, y + cell};
  return {fret_line_x(fret - 1), y, fret_line_x(fret), y + cell};
}

// A point whose click means the cell: its middle on the string line, so that
// left_click_at(cell_point(s, f)) presses string s at fret f and right_click_at mutes it.
constexpr point cell_point(int string, int fret) {
  return {fret == 0 ? left / 2 : fret_line_x(fret) - cell / 2, string_line_y(string)};
}

// A point right of the board, level with the string, whose left click cycles its tone.
constexpr point cycle_point(int string) { return {right + cell / 2, string_line_y(string)}; }

struct chord_lines {
  std::string_view first;
  std::string_view second;  // empty: one line only
};

// The chord text as the picture shows it: a text of 20 bytes or more breaks at its first comma
// at position 20 or later, which neither line shows; the rest is never broken again.
// "Esus4,Asus2,Bsus4,Cm,Dm" => "Esus4,Asus2,Bsus4,Cm" and "Dm".
constexpr chord_lines split_chord_text(std::string_view text) {
  if (text.size() < 20) return {text, {}};
  std::size_t split = text.find(',', 20);
  if (split == std::string_view::npos) split = text.size();
  const std::string_view first = text.substr(0, split);
  const std::string_view second = split + 1 < text.size() ? text.substr(split + 1) : "";
  return {first, second};
}

}  // namespace zelkor::board
