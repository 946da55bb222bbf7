// SPDX-License-Identifier: GPL-3.0-or-later
// The board's picture, its clicks and keys, its cursor, and what it tells screen readers.
#include "window/board/board_view.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/translation.h"
#include "window/board/board_accessible.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

// The keys that act on the cursor's string. X and C are also taken where a Russian keyboard
// layout puts Ч and С on the same keys.
enum class board_key { none, press, mute, cycle };

board_key action_of(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
  if (mods != Qt::NoModifier) return board_key::none;
  switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return board_key::press;
    case Qt::Key_Delete:
    case Qt::Key_X:
    case 0x0427:  // Ч
      return board_key::mute;
    case Qt::Key_C:
    case 0x0421:  // С
      return board_key::cycle;
    default:
      return board_key::none;
  }
}

QString describe_string(int string, int fret, const QString& note) {
  if (fret < 0) return translated(texts::string_muted).arg(string);
  if (fret == 0) return translated(texts::string_open).arg(string).arg(note);
  return translated(texts::string_pressed).arg(string).arg(fret).arg(note);
}

}  // namespace

QString describe_fingering(const string_frets& frets,
                           const std::array<std::string_view, most_strings>& note_names) {
  QStringList strings;
  for (int s = 1; s <= frets.count; ++s) {
    const QString note =
        translated(texts::notes_context, note_names[static_cast<std::size_t>(s - 1)]);
    strings << describe_string(s, frets[s], note);
  }
  return strings.join(QStringLiteral("; "));
}

QString describe_fingering(const fingering& frets,
                           const std::array<std::string_view, string_count>& note_names) {
  std::array<std::string_view, most_strings> names;
  for (int s = 0; s < string_count; ++s) names[static_cast<std::size_t>(s)] = note_names[s];
  return describe_fingering(frets_on_board(frets), names);
}

void name_by_caption(QWidget* control, board::point caption_at, const QString& name) {
  control->setAccessibleName(name);
  auto* label = new QLabel(control->parentWidget());
  label->setObjectName(control->objectName() + QStringLiteral("_caption"));
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  label->setFocusPolicy(Qt::NoFocus);
  label->setAccessibleName(name);
  label->setBuddy(control);
  label->setGeometry(caption_at.x, caption_at.y, 1, 1);
}

board_view::board_view(QWidget* window, const QFont& font) : QWidget(window), font_(font) {
  install_board_accessibility();
  setObjectName(QStringLiteral("board"));
  setFocusPolicy(Qt::TabFocus);
  // The whole window, so that the picture's texts above and below the board are its own too,
  // and beneath every control.
  setGeometry(QRect(QPoint(0, 0), window->size()));
  lower();
  setAccessibleName(translated(texts::board_name));

  // The chord line is painted by the window; this label, which shows nothing itself, lies on
  // it and carries its text, so that a screen reader reads the line and hears it change.
  chord_line_label_ = new QLabel(window);
  chord_line_label_->setObjectName(QStringLiteral("chord_line"));
  chord_line_label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  chord_line_label_->setFocusPolicy(Qt::NoFocus);
  const board::point line = board::chord_line_at[0];
  chord_line_label_->setGeometry(line.x, line.y, window->width() - line.x,
                                 board::chord_line_at[1].y - line.y + 15);
}

void board_view::set_cursor(cell where) {
  where.string = std::clamp(where.string, 1, strings_.strings);
  where.fret = std::clamp(where.fret, 0, board::drawn_frets);
  if (where == cursor_) return;
  cursor_ = where;
  update();
  announce_cursor();
}

void board_view::announce_cursor() {
  if (!hasFocus()) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(cell_index(cursor_));
  QAccessible::updateAccessibility(&event);
}

void board_view::set_strings(const board::strings_layout& strings) {
  if (strings == strings_) return;
  const bool other_count = strings.strings != strings_.strings;
  strings_ = strings;
  if (cursor_.string > strings_.strings) set_cursor(cursor_);
  update();
  // The table of cells grows or shrinks with the strings.
  if (other_count) {
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
  }
}

void board_view::set_hand(board::hand hand) {
  if (hand == hand_) return;
  hand_ = hand;
  update();
}

void board_view::show_picture(const board_picture& picture) {
  frets_ = picture.frets;
  hand_ = picture.hand;
  set_strings(picture.strings);
  for (std::size_t s = 0; s < note_names_.size(); ++s) note_names_[s] = picture.note_names[s];
  chord_text_ = picture.chord_text;
  marks_.reset();
  if (picture.diagram != nullptr) marks_ = *picture.diagram;
  chord_line_note_ = picture.chord_line_note;
  chord_line_remark_ = picture.chord_line_remark;
  open_names_ = picture.open_names;
  chord_line_tuning_ = picture.chord_line_tuning;
  const QString description = describe_fingering(picture.frets, picture.note_names);
  if (description != description_) {
    description_ = description;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
  chord_line_ = translated(texts::chord_line_prefix) + shown_chord_text(picture.chord_text) +
                picture.chord_line_tuning + picture.chord_line_note + picture.chord_line_remark;
  // A new name is announced as a change of the label's name.
  chord_line_label_->setAccessibleName(chord_line_);
}

void board_view::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // Right goes up the neck on the right-handed board and toward the nut on the mirrored one:
  // the arrows move the cursor the way they point on the screen.
  const int rightward = hand_ == board::hand::right ? 1 : -1;
  if (mods == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Up:
        set_cursor({cursor_.string - 1, cursor_.fret});
        return;
      case Qt::Key_Down:
        set_cursor({cursor_.string + 1, cursor_.fret});
        return;
      case Qt::Key_Left:
        set_cursor({cursor_.string, cursor_.fret - rightward});
        return;
      case Qt::Key_Right:
        set_cursor({cursor_.string, cursor_.fret + rightward});
        return;
      default:
        break;
    }
  }
  switch (action_of(*event)) {
    case board_key::press:
      // A short string has no frets below its first.
      if (strings_.has_fret(cursor_.string, cursor_.fret))
        emit press_requested(cursor_.string, cursor_.fret);
      return;
    case board_key::mute:
      emit mute_requested(cursor_.string);
      return;
    case board_key::cycle:
      emit cycle_requested(cursor_.string);
      return;
    case board_key::none:
      break;
  }
  QWidget::keyPressEvent(event);  // Escape, Tab and the rest go on to the window
}

void board_view::click(Qt::MouseButton button, QPoint at) {
  const board::point p{at.x(), at.y()};
  if (button == Qt::LeftButton) {
    const board::hit hit = board::left_click_at(p, hand_, strings_);
    if (hit.kind == board::hit_kind::cycle_tone) {
      emit cycle_requested(hit.string);
    } else if (hit.kind == board::hit_kind::set_fret) {
      emit press_requested(hit.string, hit.fret);
    } else {
      emit missed(button);
    }
  } else if (button == Qt::RightButton) {
    const board::hit hit = board::right_click_at(p, hand_, strings_);
    if (hit.kind == board::hit_kind::mute) {
      emit mute_requested(hit.string);
    } else {
      emit missed(button);
    }
  }
}

void board_view::mousePressEvent(QMouseEvent* event) {
  // Taken here: passed on, the press would reach the window beneath as well.
  event->accept();
  click(event->button(), mapToParent(event->position().toPoint()));
}

void board_view::paintEvent(QPaintEvent*) {
  board_picture picture;
  picture.frets = frets_;
  for (std::size_t s = 0; s < note_names_.size(); ++s) picture.note_names[s] = note_names_[s];
  picture.chord_text = chord_text_;
  picture.strings = strings_;
  picture.hand = hand_;
  if (marks_) picture.diagram = &*marks_;
  picture.chord_line_note = chord_line_note_;
  picture.chord_line_remark = chord_line_remark_;
  picture.open_names = open_names_;
  picture.chord_line_tuning = chord_line_tuning_;
  QPainter painter(this);
  // The picture stands in the window's coordinates.
  painter.translate(-pos());
  draw_board(painter, picture, font_);
  if (hasFocus()) paint_cursor(painter);  // without the focus, no cursor is drawn
}

void board_view::paint_cursor(QPainter& painter) const {
  const board::box b = cell_rect(cursor_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
  painter.setBrush(Qt::NoBrush);
  // In the cell, clear of the fret lines on either side.
  painter.drawRect(QRect(QPoint(b.left + 3, b.top + 3), QPoint(b.right - 3, b.bottom - 3)));
}

void board_view::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  announce_cursor();
}

void board_view::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace zelkor
