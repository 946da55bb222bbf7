// SPDX-License-Identifier: GPL-3.0-or-later
// The picture, drawn in the order in which its parts cover each other.
#include "window/board/board_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <string_view>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/translation.h"
#include "window/board/board_geometry.h"
#include "window/board/diagram_marks.h"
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

  // A text of the board, whose place follows the hand the board is drawn for.
  void write(board::hand hand, board::point where, const QString& text) {
    if (text.isEmpty()) return;
    const int width = metrics_.horizontalAdvance(text);
    write_at(board::text_at(hand, where, width), text, width);
  }
  void write(board::hand hand, board::point where, std::string_view cp1251) {
    write(hand, where, from_cp1251(cp1251));
  }

  void write(board::point where, const QString& text) {
    if (text.isEmpty()) return;
    write_at(where, text, metrics_.horizontalAdvance(text));
  }

 private:
  void write_at(board::point where, const QString& text, int width) {
    const QRect cell(at(where), QSize(width, metrics_.height()));
    painter_.fillRect(cell, colour(text_background));
    painter_.setPen(colour(text_colour));
    painter_.drawText(where.x, where.y + metrics_.ascent(), text);
  }

  QPainter& painter_;
  QFontMetrics metrics_;
};

QPen pen(rgb c, int width) {
  // Wide pens end and join round: a line 3 pixels wide reaches one pixel past each of its ends,
  // whichever way it runs, so the strokes of a cross and the grid's lines end alike.
  return QPen(colour(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void draw_line(QPainter& painter, board::hand hand, board::point from, board::point to) {
  painter.drawLine(at(board::placed(hand, from)), at(board::placed(hand, to)));
}

// The plain marks of the program's own notation: a small circle for a pressed string, the X at
// the nut for a muted one.
void draw_plain_marks(QPainter& painter, const board_picture& picture) {
  painter.setPen(pen(mark_colour, 3));
  painter.setBrush(Qt::white);  // the marks are filled with the context's white brush
  for (int s = 1; s <= picture.strings.strings; ++s) {
    const int fret = picture.frets[s];
    if (fret > 0) {
      const board::box b = board::placed(picture.hand, board::mark_box(fret, s));
      painter.drawEllipse(QRect(b.left, b.top, b.right - b.left, b.bottom - b.top));
    } else if (fret == muted) {
      for (const board::segment& line : board::mute_cross(s))
        draw_line(painter, picture.hand, line.from, line.to);
    }
  }
}

}  // namespace

QString shown_chord_text(std::string_view chord_text) {
  if (chord_text == unknown_chord_text) return translated(texts::unknown_chord);
  return from_cp1251(chord_text);
}

string_frets frets_on_board(const fingering& frets) {
  string_frets on_board;
  on_board.count = string_count;
  for (int s = 1; s <= string_count; ++s) on_board[s] = frets[s];
  return on_board;
}

board_picture picture_of(const built_chord& chord) {
  board_picture picture;
  picture.frets = frets_on_board(chord.frets);
  picture.chord_text = chord.chord_text;
  for (int s = 0; s < string_count; ++s) picture.note_names[s] = chord.note_names[s];
  return picture;
}

void draw_board(QPainter& painter, const board_picture& picture, const QFont& font) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  text_writer out(painter, font);

  const board::hand hand = picture.hand;
  // The chord diagram moves the names to the window's edge, clear of its rings and crosses.
  const auto name_at = [&](int s) {
    return picture.diagram != nullptr ? board::diagram_name_at(s) : board::open_name_at(s);
  };
  const board::strings_layout& strings = picture.strings;
  for (int s = 1; s <= strings.strings; ++s) {
    const std::string& other = picture.open_names[static_cast<std::size_t>(s - 1)];
    if (other.size() < 2) {
      out.write(hand, name_at(s),
                other.empty() && s <= string_count ? latin_name(open_pitch[s - 1]) : other);
      continue;
    }
    // "Eb", "F#": the sign smaller beside the letter, in the room before the nut's marks.
    QFont small = font;
    small.setPixelSize(std::max(6, QFontMetrics(font).height() * 2 / 3));
    const QString letter = QString::fromLatin1(other.substr(0, 1).c_str());
    const QString sign = QString::fromLatin1(other.substr(1).c_str());
    const int letter_width = QFontMetrics(font).horizontalAdvance(letter);
    const int sign_width = QFontMetrics(small).horizontalAdvance(sign);
    const board::point where = name_at(s);
    const board::point placed =
        board::text_at(hand, {std::max(0, where.x - 3), where.y}, letter_width + sign_width);
    out.write(placed, letter);
    // The sign stands raised beside the letter, its foot above the top of the ring or X that
    // follows, so that the two keep apart however close the letter comes to them.
    const int foot = board::string_line_y(s) - board::open_ring_reach - 3;
    text_writer signs(painter, small);
    signs.write({placed.x + letter_width, foot - QFontMetrics(small).ascent()}, sign);
    painter.setFont(font);
  }
  out.write(board::chord_label_at, translated(texts::chord_label));
  out.write(board::fret_label_at, translated(texts::fret_label));

  // The lines break where the chord text breaks; the words of the language stand around it.
  const board::chord_lines lines = board::split_chord_text(picture.chord_text);
  // With the tuning named after the chord, the voicing's number moves to the second line
  // where that is free, so that the first keeps within the window.
  const bool note_below = !picture.chord_line_tuning.isEmpty() && lines.second.empty();
  out.write(board::chord_line_at[0],
            translated(texts::chord_line_prefix) + shown_chord_text(lines.first) +
                picture.chord_line_tuning + (note_below ? QString() : picture.chord_line_note));
  if (!lines.second.empty()) {
    out.write(board::chord_line_at[1], translated(texts::chord_line_prefix) +
                                           shown_chord_text(lines.second) +
                                           picture.chord_line_remark);
  } else {
    out.write(board::chord_line_at[1],
              ((note_below ? picture.chord_line_note : QString()) + picture.chord_line_remark)
                  .trimmed());
  }

  for (int s = 1; s <= strings.strings; ++s)
    out.write(hand, board::note_name_at(s),
              translated(texts::notes_context, picture.note_names[static_cast<std::size_t>(s - 1)]));
  for (int n = 1; n <= board::drawn_frets; ++n) {
    out.write(hand, board::fret_number_at(n, strings), std::to_string(n));
  }
  if (picture.diagram != nullptr) {
    if (const std::optional<int> position = labelled_position(picture.frets)) {
      out.write(hand, board::position_label_at(*position, strings),
                translated(texts::position_label).arg(*position));
    }
  }
  const int bottom = strings.bottom();

  painter.setPen(pen(frame_colour, 1));
  painter.setBrush(Qt::NoBrush);
  const int near_x = board::placed_x(hand, board::left);
  const int far_x = board::placed_x(hand, board::right);
  const QPoint frame[] = {{near_x, board::top},
                          {near_x, bottom},
                          {far_x, bottom},
                          {far_x, board::top},
                          {near_x, board::top}};
  painter.drawPolyline(frame, 5);

  painter.setPen(pen(grid_colour, 3));
  for (int s = 1; s <= strings.strings; ++s) {
    const int y = board::string_line_y(s);
    // A short string starts at the fret line of its first fret, where its peg stands.
    const int from = board::fret_line_x(strings.first_fret_of(s));
    draw_line(painter, hand, {from, y}, {board::right, y});
    if (strings.first_fret_of(s) > 0) {
      painter.save();
      painter.setPen(pen(grid_colour, 1));
      painter.setBrush(colour(grid_colour));
      const board::box peg = board::placed(hand, board::box{from - 4, y - 4, from + 4, y + 4});
      painter.drawEllipse(QRect(peg.left, peg.top, peg.right - peg.left, peg.bottom - peg.top));
      painter.restore();
    }
  }
  for (int line = 0; line <= board::drawn_frets; ++line) {
    const int x = board::fret_line_x(line);
    draw_line(painter, hand, {x, board::top}, {x, bottom});
  }
  if (picture.diagram != nullptr) {
    // The chord diagram's nut stands out from the frets.
    painter.setPen(pen(grid_colour, board::nut_pen));
    draw_line(painter, hand, {board::left, board::top}, {board::left, bottom});
  }

  if (picture.diagram != nullptr) {
    draw_diagram_marks(painter, picture.frets, *picture.diagram, hand, font);
  } else {
    draw_plain_marks(painter, picture);
  }
  painter.restore();
}

}  // namespace zelkor
