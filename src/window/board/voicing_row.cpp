// SPDX-License-Identifier: GPL-3.0-or-later
// The row of chord boxes: paging with the cursor, drawing the boxes from their SVG, the keys.
#include "window/board/voicing_row.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "dialog_kit/translation.h"
#include "window/board/voicing_row_accessible.h"
#include "window/svg_picture.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

constexpr int caption_gap = 4;  // between a box and its caption

}  // namespace

voicing_row::voicing_row(QWidget* parent) : QWidget(parent) {
  install_voicing_row_accessibility();
  setObjectName(QStringLiteral("voicing_row"));
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(translated(texts::voicing_row_name));
}

void voicing_row::show_list(std::size_t count, std::optional<std::size_t> shown,
                            std::size_t version, box_source source) {
  const bool new_list = version != version_ || count != count_;
  if (new_list) {
    boxes_.clear();
    pictures_.clear();
    version_ = version;
    count_ = count;
  }
  source_ = std::move(source);
  // The cursor goes where the board goes.
  if (shown && (new_list || shown != shown_)) cursor_ = *shown;
  if (cursor_ >= count_) cursor_ = 0;
  if (new_list || shown != shown_) {
    shown_ = shown;
    update();
    describe_cursor();
    announce_cursor();
  }
}

void voicing_row::set_cursor(std::size_t index) {
  if (count_ == 0) return;
  index = std::min(index, count_ - 1);
  if (index == cursor_) return;
  cursor_ = index;
  update();
  describe_cursor();
  announce_cursor();
}

int voicing_row::boxes_in_view() const { return std::max(1, width() / cell_width); }

std::size_t voicing_row::first_in_view() const {
  const auto in_view = static_cast<std::size_t>(boxes_in_view());
  return cursor_ / in_view * in_view;
}

QRect voicing_row::box_rect(std::size_t index) const {
  const std::size_t first = first_in_view();
  if (index < first || index >= first + static_cast<std::size_t>(boxes_in_view()) ||
      index >= count_) {
    return {};
  }
  // The boxes in view stand centred across the row.
  const int in_view = static_cast<int>(std::min(count_ - first, std::size_t(boxes_in_view())));
  const int left = (width() - in_view * cell_width) / 2 + (cell_width - box_width) / 2;
  return QRect(left + static_cast<int>(index - first) * cell_width, 2, box_width, box_height);
}

const voicing_row::box& voicing_row::box_at(std::size_t index) const {
  auto found = boxes_.find(index);
  if (found == boxes_.end()) found = boxes_.emplace(index, source_(index)).first;
  return found->second;
}

const QPixmap& voicing_row::picture_of(std::size_t index) const {
  auto found = pictures_.find(index);
  if (found != pictures_.end()) return found->second;
  const qreal scale = devicePixelRatioF();
  QPixmap picture(QSize(box_width, box_height) * scale);
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::white);
  svg_picture renderer(QByteArray::fromStdString(box_at(index).svg));
  if (renderer.isValid()) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The exported box at half its size, its proportions kept, at the top of the cell.
    QSizeF size = renderer.defaultSize();
    size.scale(box_width, box_height, Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF((box_width - size.width()) / 2, 0), size));
  }
  return pictures_.emplace(index, picture).first->second;
}

void voicing_row::paintEvent(QPaintEvent*) {
  if (count_ == 0) return;
  QPainter painter(this);
  const std::size_t first = first_in_view();
  const std::size_t last = std::min(count_, first + static_cast<std::size_t>(boxes_in_view()));
  for (std::size_t index = first; index < last; ++index) {
    const QRect rect = box_rect(index);
    painter.drawPixmap(rect.topLeft(), picture_of(index));
    const QRect caption(rect.left() - 4, rect.bottom() + caption_gap, rect.width() + 8,
                        fontMetrics().height());
    painter.setPen(palette().color(QPalette::WindowText));
    QString text = QString::number(index + 1);
    if (box_at(index).partial) text += QLatin1Char(' ') + translated(texts::partial_caption);
    painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, text);
    // The box on the board is framed in the highlight; the cursor, while the row has the focus,
    // is the dotted frame of the focus.
    if (shown_ && *shown_ == index) {
      painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect.adjusted(-2, -1, 1, 1));
    }
    if (hasFocus() && index == cursor_) {
      painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect.adjusted(-4, -2, 3, caption.height() + caption_gap + 1));
    }
  }
}

void voicing_row::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const std::size_t first = first_in_view();
  for (std::size_t index = first; index < first + static_cast<std::size_t>(boxes_in_view());
       ++index) {
    const QRect rect = box_rect(index);
    if (!rect.isEmpty() &&
        rect.adjusted(-4, 0, 4, row_height - box_height).contains(event->position().toPoint())) {
      set_cursor(index);
      emit show_requested(index);
      return;
    }
  }
}

void voicing_row::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods != Qt::NoModifier || count_ == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
      set_cursor(cursor_ == 0 ? 0 : cursor_ - 1);
      return;
    case Qt::Key_Right:
      set_cursor(cursor_ + 1);
      return;
    case Qt::Key_Home:
      set_cursor(0);
      return;
    case Qt::Key_End:
      set_cursor(count_ - 1);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      emit show_requested(cursor_);
      return;
    default:
      QWidget::keyPressEvent(event);  // Page Down and Up step the board's voicing, and the row
  }
}

void voicing_row::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  describe_cursor();
  announce_cursor();
}

void voicing_row::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

QString voicing_row::name_of(std::size_t index) const {
  const box& b = box_at(index);
  const QString name = translated(b.partial ? texts::partial_box_name : texts::box_name)
                           .arg(static_cast<qulonglong>(index + 1))
                           .arg(static_cast<qulonglong>(count_));
  // The position as the box shows it: beside the first row, only away from the nut.
  if (b.base_fret <= 1) return name;
  return translated(texts::box_position).arg(name).arg(b.base_fret);
}

// While the row has the focus, the cursor's box is the focused item of the list; a new page
// of boxes is told as a change of the list's items first.
void voicing_row::announce_cursor() {
  if (!hasFocus() || count_ == 0) return;
  const std::size_t first = first_in_view();
  if (first != announced_first_) {
    announced_first_ = first;
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
  }
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(static_cast<int>(cursor_ - first));
  QAccessible::updateAccessibility(&focus);
}

void voicing_row::describe_cursor() {
  if (count_ == 0) return;
  const box& b = box_at(cursor_);
  const ui_text& form = b.partial ? texts::partial_box_description : texts::box_description;
  const QString description = translated(form)
                                  .arg(static_cast<qulonglong>(cursor_ + 1))
                                  .arg(static_cast<qulonglong>(count_))
                                  .arg(b.description);
  if (description == accessibleDescription()) return;
  setAccessibleDescription(description);
}

}  // namespace zelkor
