// SPDX-License-Identifier: GPL-3.0-or-later
// The fretboard picture as a control of its own: it paints the picture it is given, takes the
// mouse presses on it and, in its turn, the keyboard focus, keeps a cursor on one cell of the
// board, turns clicks and keys alike into one request per action (press, mute, cycle), and
// tells screen readers what the picture shows. It lies beneath the window's controls, over the
// whole of the window, in the window's own coordinates.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/chord.h"
#include "window/board/board_geometry.h"
#include "window/board/board_painter.h"
#include "window/board/diagram_marks.h"

class QLabel;

namespace zelkor {

class board_view : public QWidget {
  Q_OBJECT

 public:
  struct cell {
    int string = 1;  // 1..6, or as many as the board has
    int fret = 0;    // 0 (open) .. 14
    friend bool operator==(cell, cell) = default;
  };

  // Covers `window`, beneath its controls, and paints its texts in `font`; beside it, a label of
  // the window carries the chord line for screen readers.
  board_view(QWidget* window, const QFont& font);

  cell cursor() const { return cursor_; }
  // Moves the cursor, kept within the board.
  void set_cursor(cell where);
  // The strings the board has, as the last picture shown drew them or as set since: what a
  // click or a key on it means, and the cells a screen reader finds.
  const board::strings_layout& strings() const { return strings_; }
  void set_strings(const board::strings_layout& strings);

  // What the picture shows from its next paint on (a copy is kept); screen readers hear of what
  // changed.
  void show_picture(const board_picture& picture);
  // The hand the board is drawn for, which also decides what a click on it means.
  void set_hand(board::hand hand);

  // A press of a mouse button at a point of the window: the request of the cell or row it
  // hits, or `missed` when it hits none.
  void click(Qt::MouseButton button, QPoint at);

  // The fingering string by string, as a screen reader reads it: "1 струна: Ми, открытая;
  // 2 струна: лад 2, До#; ...; 6 струна: заглушена".
  const QString& description() const { return description_; }
  // The chord line as the picture shows it, both lines in one: "Аккорд: Am".
  const QString& chord_line() const { return chord_line_; }
  int fret_of(int string) const { return string <= frets_.count ? frets_[string] : muted; }
  // A cell's box in the window, on the board of the hand the picture is drawn for.
  board::box cell_rect(cell c) const {
    return board::placed(hand_, board::cell_box(c.string, c.fret));
  }
  QLabel* chord_line_label() const { return chord_line_label_; }

 signals:
  // A left click on a cell (left of the nut: fret 0, which opens the string), or Space or
  // Enter: press the string at the fret.
  void press_requested(int string, int fret);
  // A right click on the string's row, left of the board's right edge, or Delete or X.
  void mute_requested(int string);
  // A left click right of the board, level with the string, or C: move it to its next tone.
  void cycle_requested(int string);
  // A click that hits no string.
  void missed(Qt::MouseButton button);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void announce_cursor();

  void paint_cursor(QPainter& painter) const;

  QFont font_;
  cell cursor_;
  board::hand hand_ = board::hand::right;
  board::strings_layout strings_;
  string_frets frets_;
  // What the picture shows, owned: the picture handed in refers to a chord that may change.
  std::array<std::string, most_strings> note_names_;
  std::string chord_text_;
  std::optional<diagram_marks> marks_;
  QString chord_line_note_;
  QString chord_line_remark_;
  std::array<std::string, most_strings> open_names_;
  QString chord_line_tuning_;
  QString description_;
  QString chord_line_;
  QLabel* chord_line_label_;
};

// A fingering string by string, as a screen reader reads it: "1 струна: Ми, открытая; 2 струна:
// лад 2, До#; ...; 6 струна: заглушена". The note names are Windows-1251.
QString describe_fingering(const fingering& frets,
                           const std::array<std::string_view, string_count>& note_names);
// The same on any instrument's strings: as many as `frets` has.
QString describe_fingering(const string_frets& frets,
                           const std::array<std::string_view, most_strings>& note_names);

// Gives a control the name that a caption painted on the picture gives it on screen: an empty
// label lying on the caption, named and tied to the control as its label, which is how
// screen readers on the desktop name a combo box ("Аккорд" for the chord box).
void name_by_caption(QWidget* control, board::point caption_at, const QString& name);

// The index of a cell among the board's accessible children: string by string, frets 0..14,
// as many strings as the board has.
inline int cell_index(board_view::cell c) {
  return (c.string - 1) * board::cells_per_string + c.fret;
}

}  // namespace zelkor
