// SPDX-License-Identifier: GPL-3.0-or-later
// The chord box of chord books: what it shows, which frets it spans, where everything goes,
// and the picture as SVG.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "export/refusal.h"
#include "model/chord.h"
#include "model/instrument.h"

namespace zelkor {

// The highest fret a chord box, a ChordPro file or the sound takes.
inline constexpr int highest_exported_fret = 24;

// One finger laid across neighbouring strings at one fret.
struct box_barre {
  int fret = 0;          // 1..24
  int first_string = 0;  // the strings it holds, first_string < last_string, 1 the thin E
  int last_string = 0;
  int finger = 1;  // 1..4, shown on the bar

  friend constexpr bool operator==(const box_barre&, const box_barre&) = default;
};

// Everything a chord box shows. Fingers and the barre are optional: without them the box
// has plain dots (fingered_box.h gives a playable shape the fingers of the finder's hand).
struct chord_box {
  std::string name;  // UTF-8
  fingering frets;
  std::array<int, string_count> fingers{};  // string 1 first: 0 none, 1..4 the finger
  std::optional<box_barre> bar;
};

// The chord box of any instrument: as many strings as it has, and the capo's words under the
// box when there is one. The guitar's chord_box is the same box on six strings.
struct instrument_box {
  std::string name;  // UTF-8
  string_frets frets;
  std::array<int, most_strings> fingers{};  // string 1 first: 0 none, 1..4 the finger
  std::optional<box_barre> bar;
  std::string capo_words;  // "capo 2", written under the box; empty for none
};

instrument_box box_on_strings(const chord_box& box);

// A box for the chord the program shows: the first name of its Windows-1251 chord text
// ("C6,Am7" => "C6") in UTF-8, its frets, no fingers.
chord_box plain_chord_box(std::string_view chord_text, const fingering& frets);

// The first name of a chord text: "C6,Am7" => "C6", "A" => "A", ",A" => "".
std::string_view first_chord_name(std::string_view chord_text);

// Which frets a box or a ChordPro diagram spans. The shape stands under the nut when its
// highest fret is 4 or less or its lowest pressed fret is 1; otherwise the box starts at the
// lowest pressed fret and says so ("5fr", ChordPro's base-fret).
// 0 2 2 2 0 0 => {1, 5}; 5 5 6 7 7 5 => {5, 5}; 9 10 9 11 12 9 => {9, 5}; 3 1 5 2 3 3 => {1, 5}.
struct fret_window {
  int base_fret = 1;  // the fret of the first row
  int rows = 5;       // at least five, more for a shape that spans more frets
};
fret_window window_of(const fingering& frets);
fret_window window_of(const string_frets& frets);

// The row 1..rows in which a pressed fret stands: row_of({5, 5}, 7) == 3.
constexpr int row_of(const fret_window& window, int fret) { return fret - window.base_fret + 1; }

// The first fret that no box can show (neither muted nor 0..24), a finger that does not fit
// its string, or a barre that does not lie across pressed strings; nullopt when all is well.
std::optional<refusal> check_frets(const fingering& frets);
std::optional<refusal> check_chord_box(const chord_box& box);
std::optional<refusal> check_frets(const string_frets& frets);
std::optional<refusal> check_chord_box(const instrument_box& box);

// Where the picture puts things, in SVG user units (pixels at 96 dpi), origin top-left.
// String 6, the low E, is the leftmost line.
namespace box_geometry {
inline constexpr double string_gap = 24;  // between two neighbouring strings
inline constexpr double fret_gap = 30;    // between two fret lines
inline constexpr double left = 52;        // x of string 6
inline constexpr double top = 76;         // y of the nut, or of the first fret line
inline constexpr double dot_radius = 10;
inline constexpr double mark_y = 60;  // centre of the "o" and "×" above a string
inline constexpr double name_baseline = 34;
inline constexpr double width = 2 * left + 5 * string_gap;

constexpr double string_x(int string) { return left + (string_count - string) * string_gap; }
// The same for a box of `strings` strings.
constexpr double width_of(int strings) { return 2 * left + (strings - 1) * string_gap; }
constexpr double string_x(int string, int strings) { return left + (strings - string) * string_gap; }
inline constexpr double capo_gap = 22;  // more height for the capo's words under the box
// The centre of a dot in row 1..rows.
constexpr double row_centre_y(int row) { return top + (row - 0.5) * fret_gap; }
constexpr double height(const fret_window& window) { return top + window.rows * fret_gap + 20; }
}  // namespace box_geometry

// The chord box as a standalone SVG 1.1 document in UTF-8: the name on top, "o" and "×"
// above the open and muted strings, the nut as a thick line or "5fr" beside the first row,
// a dot per pressed string with its finger, the barre as one bar.
rendered_file chord_box_svg(const chord_box& box);
rendered_file chord_box_svg(const instrument_box& box);

}  // namespace zelkor
