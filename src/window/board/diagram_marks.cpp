// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the chord-diagram marks over the board, for either hand.
#include "window/board/diagram_marks.h"

#include <QFont>
#include <QPainter>

#include "window/board/board_painter.h"

namespace zelkor {
namespace {

// Finger numbers fit inside the white of an 18-pixel mark.
constexpr int finger_number_pixels = 11;

// The width is right minus left, with no 1 added, because a QPainter outline reaches left + width:
// a box from 10 to 28 gets its edges drawn on 10 and 28.
QRect rect_of(board::box b) { return QRect(b.left, b.top, b.right - b.left, b.bottom - b.top); }

// Text is centred in the box with both edge pixels counted, hence the 1 added here and not in
// rect_of. It takes the painter's current font and pen.
void draw_number(QPainter& painter, board::box b, int number) {
  painter.drawText(QRect(b.left, b.top, b.right - b.left + 1, b.bottom - b.top + 1),
                   Qt::AlignCenter, QString::number(number));
}

}  // namespace

// Open and muted strings don't count. With nothing fretted, position stays 0, falls under the
// threshold and gives nullopt.
std::optional<int> labelled_position(const string_frets& frets) {
  int position = 0;
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] > 0 && (position == 0 || frets[s] < position)) position = frets[s];
  }
  if (position < board::lowest_labelled_position) return std::nullopt;
  return position;
}

// The painter's font, pen and brush are left changed on return. Each box is mirrored by placed
// before drawing, so numbers move with the hand but still read normally.
void draw_diagram_marks(QPainter& painter, const string_frets& frets, const diagram_marks& marks,
                        board::hand hand, const QFont& font) {
  const QColor ink(mark_colour.red, mark_colour.green, mark_colour.blue);
  QFont numbers(font);
  numbers.setPixelSize(finger_number_pixels);
  painter.setFont(numbers);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(ink, 2));
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] == 0) painter.drawEllipse(rect_of(board::placed(hand, board::open_ring_box(s))));
  }
  // The X in the ring's pen and place, left of the nut.
  painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] != muted) continue;
    for (const board::segment& line : board::diagram_mute_cross(s)) {
      const board::point from = board::placed(hand, line.from);
      const board::point to = board::placed(hand, line.to);
      painter.drawLine(from.x, from.y, to.x, to.y);
    }
  }

  // The white fill hides the grid under the bar and marks, keeping numbers legible; the rings
  // above needed no brush.
  painter.setBrush(Qt::white);
  // Here `strings` is the last string held, not a count. With a bar at fret 1 over strings 1 to 6,
  // a string at fret 2 fails the fret test and gets its own mark.
  const auto held_by_barre = [&](int s) {
    return marks.bar && s >= marks.bar->first_string && s <= marks.bar->strings &&
           frets[s] == marks.bar->fret;
  };
  if (marks.bar) {
    const board::box bar =
        board::placed(hand, board::barre_box(marks.bar->fret, marks.bar->first_string,
                                             marks.bar->strings));
    painter.drawRoundedRect(rect_of(bar), board::finger_mark_reach, board::finger_mark_reach);
    draw_number(painter,
                board::placed(hand, board::barre_number_box(marks.bar->fret,
                                                            marks.bar->first_string,
                                                            marks.bar->strings)),
                marks.bar->finger);
  }
  // Drawn after the bar, so these marks cover it where they overlap.
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] <= 0 || held_by_barre(s)) continue;
    const board::box mark = board::placed(hand, board::finger_mark_box(frets[s], s));
    painter.drawEllipse(rect_of(mark));
    const int finger = marks.fingers[static_cast<std::size_t>(s - 1)];
    // A finger of 0 leaves the mark blank.
    if (finger > 0) draw_number(painter, mark, finger);
  }
}

}  // namespace zelkor
