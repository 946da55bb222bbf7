// The picture, drawn in the order in which its parts cover each other.
#include "window/board/board_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <string_view>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/translation.h"
#include "window/board/board_geometry.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

QColor colour(rgb c) { return QColor(c.red, c.green, c.blue); }

QPoint at(board::point p) { return QPoint(p.x, p.y); }

// Every text of the picture stands on a box of the text background, so that a text stays
// readable where it meets a line: the text's cell box is filled, then the text drawn on it, its
// top-left corner at `where`.
class text_writer {
 public:
  text_writer(QPainter& painter, const QFont& font) : painter_(painter), metrics_(font) {
    painter_.setFont(font);
  }

  void write(board::point where, std::string_view cp1251) { write(where, from_cp1251(cp1251)); }

  void write(board::point where, const QString& text) {
    if (text.isEmpty()) return;
    const QRect cell(at(where), QSize(metrics_.horizontalAdvance(text), metrics_.height()));
    painter_.fillRect(cell, colour(text_background));
    painter_.setPen(colour(text_colour));
    painter_.drawText(where.x, where.y + metrics_.ascent(), text);
  }

 private:
  QPainter& painter_;
  QFontMetrics metrics_;
};

QPen pen(rgb c, int width) {
  // Wide pens end and join round: a line 3 pixels wide reaches one pixel past each of its ends,
  // whichever way it runs, so the strokes of a cross and the grid's lines end alike.
  return QPen(colour(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void draw_line(QPainter& painter, board::point from, board::point to) {
  painter.drawLine(at(from), at(to));
}

}  // namespace

QString shown_chord(std::string_view chord_text) {
  if (chord_text == unknown_chord_text) return translated(texts::unknown_chord);
  return from_cp1251(chord_text);
}

board_picture picture_of(const built_chord& chord) {
  board_picture picture{{}, chord.frets, chord.chord_text};
  for (int s = 0; s < string_count; ++s) picture.note_names[s] = chord.note_names[s];
  return picture;
}

void draw_board(QPainter& painter, const board_picture& picture, const QFont& font) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  text_writer out(painter, font);

  for (int s = 1; s <= string_count; ++s)
    out.write(board::open_name_at(s), latin_name(open_pitch[s - 1]));
  out.write(board::chord_label_at, translated(texts::chord_label));
  out.write(board::fret_label_at, translated(texts::fret_label));

  // The lines break where the chord text breaks; the words of the language stand around it.
  const board::chord_lines lines = board::split_chord_text(picture.chord_text);
  out.write(board::chord_line_at[0],
            translated(texts::chord_line_prefix) + shown_chord(lines.first));
  if (!lines.second.empty()) {
    out.write(board::chord_line_at[1],
              translated(texts::chord_line_prefix) + shown_chord(lines.second));
  }

  for (int s = 1; s <= string_count; ++s)
    out.write(board::note_name_at(s), translated(texts::notes_context, picture.note_names[s - 1]));
  for (int n = 1; n <= board::drawn_frets; ++n) {
    out.write(board::fret_number_at(n), std::to_string(n));
  }

  painter.setPen(pen(frame_colour, 1));
  painter.setBrush(Qt::NoBrush);
  const QPoint frame[] = {{board::left, board::top},
                          {board::left, board::bottom},
                          {board::right, board::bottom},
                          {board::right, board::top},
                          {board::left, board::top}};
  painter.drawPolyline(frame, 5);

  painter.setPen(pen(grid_colour, 3));
  for (int s = 1; s <= string_count; ++s) {
    const int y = board::string_line_y(s);
    draw_line(painter, {board::left, y}, {board::right, y});
  }
  for (int line = 0; line <= board::drawn_frets; ++line) {
    const int x = board::fret_line_x(line);
    draw_line(painter, {x, board::top}, {x, board::bottom});
  }

  painter.setPen(pen(mark_colour, 3));
  painter.setBrush(Qt::white);  // the marks are filled with the context's white brush
  for (int s = 1; s <= string_count; ++s) {
    const int fret = picture.frets[s];
    if (fret > 0) {
      const board::box b = board::mark_box(fret, s);
      painter.drawEllipse(QRect(b.left, b.top, b.right - b.left, b.bottom - b.top));
    } else if (fret == muted) {
      for (const board::segment& line : board::mute_cross(s))
        draw_line(painter, line.from, line.to);
    }
  }
  painter.restore();
}

}  // namespace zelkor
