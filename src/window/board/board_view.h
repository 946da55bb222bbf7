// SPDX-License-Identifier: GPL-3.0-or-later
// The fretboard picture as a control of its own: it takes the keyboard focus in its turn, keeps
// a cursor on one cell of the board, turns keys into the requests that clicks make, and tells
// screen readers what the picture shows. The main window paints the picture beneath it; this
// control paints only the cursor, and only while it has the focus.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "model/chord.h"
#include "window/board/board_geometry.h"
#include "window/board/board_painter.h"

class QLabel;

namespace zelkor {

class board_view : public QWidget {
  Q_OBJECT

 public:
  struct cell {
    int string = 1;  // 1..6
    int fret = 0;    // 0 (open) .. 14
    friend bool operator==(cell, cell) = default;
  };

  // Lies over the board of `window`'s picture; beside it, a label of the window carries the
  // chord line for screen readers.
  explicit board_view(QWidget* window);

  cell cursor() const { return cursor_; }
  // Moves the cursor, kept within the board.
  void set_cursor(cell where);

  // What the picture now shows; screen readers hear of what changed.
  void show_picture(const board_picture& picture);

  // The fingering string by string, as a screen reader reads it: "1 струна: Ми, открытая;
  // 2 струна: лад 2, До#; ...; 6 струна: заглушена".
  const QString& description() const { return description_; }
  // The chord line as the picture shows it, both lines in one: "Аккорд: Am".
  const QString& chord_line() const { return chord_line_; }
  int fret_of(int string) const { return frets_[string]; }
  // A cell's box in the window, on the board of the hand the picture is drawn for.
  board::box cell_rect(cell c) const {
    return board::placed(hand_, board::cell_box(c.string, c.fret));
  }
  QLabel* chord_line_label() const { return chord_line_label_; }

 signals:
  // Space or Enter: press the cursor's string at its fret (fret 0 opens it).
  void press_requested(int string, int fret);
  // Delete or X: mute the cursor's string.
  void mute_requested(int string);
  // C: move the cursor's string to its next chord tone.
  void cycle_requested(int string);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void announce_cursor();

  cell cursor_;
  board::hand hand_ = board::hand::right;
  fingering frets_;
  QString description_;
  QString chord_line_;
  QLabel* chord_line_label_;
};

// Gives a control the name that a caption painted on the picture gives it on screen: an empty
// label lying on the caption, named and tied to the control as its label, which is how
// screen readers on the desktop name a combo box ("Аккорд" for the chord box).
void name_by_caption(QWidget* control, board::point caption_at, const QString& name);

// The index of a cell among the board's accessible children: string by string, frets 0..14.
inline int cell_index(board_view::cell c) {
  return (c.string - 1) * board::cells_per_string + c.fret;
}

}  // namespace zelkor
