// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the fretboard picture from what it shows of the chord.
#pragma once

#include <QString>
#include <array>
#include <string>
#include <string_view>

#include "model/chord.h"
#include "model/instrument.h"
#include "window/board/board_geometry.h"

class QFont;
class QPainter;

namespace zelkor {

struct diagram_marks;

struct rgb {
  int red;
  int green;
  int blue;
};

inline constexpr rgb text_background{210, 210, 210};
inline constexpr rgb text_colour{10, 10, 110};
inline constexpr rgb frame_colour{90, 100, 190};  // pen 1 pixel wide
inline constexpr rgb grid_colour{180, 140, 170};  // strings and frets, pen 3 pixels wide
inline constexpr rgb mark_colour{20, 10, 70};     // marks and crosses, pen 3 pixels wide

// What the picture shows of a chord: the note names right of the board, the marks and crosses,
// and the chord line. It refers to the chord it was made from, which has to outlive it.
struct board_picture {
  std::array<std::string_view, most_strings> note_names;  // Windows-1251, string 1 first
  string_frets frets;           // as many as the board has strings
  std::string_view chord_text;  // Windows-1251
  // The board's strings: the guitar's six unless the standard notation plays another
  // instrument.
  board::strings_layout strings;
  // What the standard notation adds; the defaults draw the program's own picture.
  board::hand hand = board::hand::right;
  const diagram_marks* diagram = nullptr;  // the chord-diagram marks in place of the plain ones
  QString chord_line_note;                 // in the window's language, after the first chord line
  // In the window's language, on the second chord line, after its names when it has any.
  QString chord_line_remark;
  // Another tuning: the open strings' letters (ASCII, string 1 first) in place of the standard
  // guitar's, and what the first chord line says after the chord, " (DADGAD)".
  std::array<std::string, most_strings> open_names;
  QString chord_line_tuning;
};

board_picture picture_of(const built_chord& chord);

// The guitar's six frets as the board takes them.
string_frets frets_on_board(const fingering& frets);

// A chord text in the interface's language: "неизвестен" is translated, chord names are not.
QString shown_chord_text(std::string_view chord_text);

// The open-string names, the two labels, the chord line, the note names, the fret numbers,
// then the frame, the grid and the marks, in this order: what comes later covers what came
// before. Every text stands on a box of the text background.
void draw_board(QPainter& painter, const board_picture& picture, const QFont& font);

}  // namespace zelkor
