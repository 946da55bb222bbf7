// SPDX-License-Identifier: GPL-3.0-or-later
// The chord-diagram marks of the standard notation: rings for open strings, numbered finger
// marks, the barre as one bar and the position label.
#pragma once

#include <optional>

#include "model/chord.h"
#include "model/instrument.h"
#include "voicing/voicing.h"
#include "window/board/board_geometry.h"

class QFont;
class QPainter;

namespace zelkor {

struct diagram_marks {
  std::array<int, most_strings> fingers{};  // 1..4 on the strings with a number; 0 none
  std::optional<barre> bar;
};

// The lowest fretted fret when it lies above fret 3, else nullopt: x(10)(12)(12)(11)x => 10.
std::optional<int> labelled_position(const string_frets& frets);

// The marks of `frets` in the mark pen: a ring left of the nut for each open string, an X of
// the ring's size in its place for each muted one, the barre with its number in its middle, then an 18-pixel mark with its finger number
// for each fretted string the barre does not hold at its fret. The numbers are drawn in a
// smaller size of `font`, the picture's font.
void draw_diagram_marks(QPainter& painter, const string_frets& frets, const diagram_marks& marks,
                        board::hand hand, const QFont& font);

}  // namespace zelkor
