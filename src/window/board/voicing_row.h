// SPDX-License-Identifier: GPL-3.0-or-later
// The voicings of the chord on screen as a row of chord boxes, as many as fit: the one on the
// board framed, a partial shape marked as such, the position ("5fr") in each box. Left and
// Right move the row's cursor from box to box, Enter, Space or a click puts the box on the
// board. For a screen reader the row is a list whose items are the boxes in view, each named
// with its place, "partial" and position and described as the board reads a fingering; the
// cursor's box is the focused item and the box on the board the selected one.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>

namespace zelkor {

class voicing_row : public QWidget {
  Q_OBJECT

 public:
  // One box: its picture as SVG, whether it is partial, the fret of its first row (1 at the
  // nut, 5 for a box marked "5fr"), and what a screen reader says of its fingering.
  struct box {
    std::string svg;
    bool partial = false;
    int base_fret = 1;
    QString description;
  };
  using box_source = std::function<box(std::size_t index)>;

  explicit voicing_row(QWidget* parent);

  // `count` boxes, made by `source` as they come into view, and the one on the board (none
  // while the board shows a fingering of no box). A new `version` makes the boxes anew.
  void show_list(std::size_t count, std::optional<std::size_t> shown, std::size_t version,
                 box_source source);

  std::size_t count() const { return count_; }
  std::size_t cursor() const { return cursor_; }
  std::optional<std::size_t> shown() const { return shown_; }
  // Box `index` < count(), made when first asked for.
  const box& box_at(std::size_t index) const;
  // What a screen reader names box `index`: "Вариант 3 из 12, 5 лад".
  QString name_of(std::size_t index) const;
  void set_cursor(std::size_t index);
  // The first box in view and how many fit side by side.
  std::size_t first_in_view() const;
  int boxes_in_view() const;
  // Where box `index` is drawn, in the row's pixels; empty when it is out of view.
  QRect box_rect(std::size_t index) const;

  // The size of one box in the row: the exported box at half its size, with its caption.
  static constexpr int box_width = 112;
  static constexpr int box_height = 123;
  static constexpr int cell_width = box_width + 8;
  static constexpr int row_height = box_height + 26;

 signals:
  void show_requested(std::size_t index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const QPixmap& picture_of(std::size_t index) const;
  void describe_cursor();
  void announce_cursor();

  std::size_t count_ = 0;
  std::optional<std::size_t> shown_;
  std::size_t version_ = 0;
  std::size_t cursor_ = 0;
  std::size_t announced_first_ = 0;  // the first box in view when the focus was last told
  box_source source_;
  mutable std::map<std::size_t, box> boxes_;
  mutable std::map<std::size_t, QPixmap> pictures_;
};

}  // namespace zelkor
