// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog units to pixels, from the dialog font's base units, as dialog templates are laid out.
//
// A template measures its controls in dialog units rather than pixels: a horizontal unit is a
// quarter of the dialog font's average character width, a vertical unit an eighth of its
// height. A layout in these units grows and shrinks with its font, so a text keeps the room it
// was given whatever the font's size.
#pragma once

#include <QFont>
#include <QRect>

#include "dialog_kit/dialog_template.h"

namespace zelkor {

struct base_units {
  int x;  // average width of "A".."Z" "a".."z", rounded
  int y;  // height of the font
};

// a * b / c rounded half away from zero, the rounding of every conversion from dialog units:
// mul_div(156, 15, 8) == 293.
constexpr int mul_div(int a, int b, int c) {
  const long long n = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(n >= 0 ? (n + half) / c : -((-n + half) / c));
}

constexpr int dialog_x_to_pixels(int dlu, base_units units) { return mul_div(dlu, units.x, 4); }
constexpr int dialog_y_to_pixels(int dlu, base_units units) { return mul_div(dlu, units.y, 8); }

// The families tried, in order, when the template's face is not installed: the nearest in
// shape and width to the sans-serif faces that dialog templates name.
inline constexpr std::string_view fallback_faces[] = {"DejaVu Sans Condensed", "DejaVu Sans"};

// The template's font, or the first installed fallback family, at its point size taken at
// 96 pixels per inch (10 points => 13 pixels) and its weight.
QFont dialog_font(const font_template& font);

base_units base_units_of(const QFont& font);

// The base units of the dialog fonts as the templates were laid out in them: each face at its
// size and weight, or its stand-in DejaVu Sans Condensed (whose letters are as wide). Row
// format: face, points, weight, base units.
struct designed_units {
  std::string_view face;
  int points;
  int weight;
  base_units units;
};
inline constexpr designed_units designed_font_units[] = {
    {"Microsoft Sans Serif", 10, 700, {8, 15}},
    {"Microsoft Sans Serif", 12, 400, {9, 19}},
    {"MS Shell Dlg", 8, 400, {6, 13}},
    {"System", 10, 700, {8, 15}},
};

// The base units a template is laid out in: the designed ones of its font, whatever font is
// found to stand in for it (a wider face, or none at all, would grow the window and push
// controls placed in pixels out of it); those measured from `shown` for a font the table
// does not hold. template_units({"MS Shell Dlg", 8, 400}, any) == {6, 13}.
base_units template_units(const font_template& font, const QFont& shown);

// A rectangle of a template in pixels.
QRect dialog_rect_to_pixels(int x, int y, int cx, int cy, base_units units);

}  // namespace zelkor
