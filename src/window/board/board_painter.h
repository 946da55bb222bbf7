// Drawing the fretboard picture from the chord state.
#pragma once

#include "model/chord_state.h"

class QFont;
class QPainter;

namespace zelkor {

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

// The open-string names, the two labels, the chord line, the note names, the fret numbers,
// then the frame, the grid and the marks, in this order: what comes later covers what came
// before. Every text stands on a box of the text background.
void draw_board(QPainter& painter, const chord_state& state, const QFont& font);

}  // namespace zelkor
