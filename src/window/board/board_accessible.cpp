// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interfaces of the board and of its cells.
#include "window/board/board_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "dialog_kit/translation.h"
#include "window/board/board_view.h"
#include "window/board/item_accessible.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

// One cell of the board: "2 струна, лад 1", checked when the string is at that fret.
class cell_accessible final : public item_accessible<board_view> {
 public:
  cell_accessible(board_view* view, board_view::cell where)
      : item_accessible(view), where_(where) {}

  bool isValid() const override { return !owner_.isNull(); }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return {};
    if (where_.fret == 0) return translated(texts::cell_open).arg(where_.string);
    return translated(texts::cell_fret).arg(where_.string).arg(where_.fret);
  }

  // A cell of a string the board does not have now (the table holds ten strings' cells and
  // shows as many as the board has), or below a short string's first fret.
  bool on_board() const {
    return owner_ && where_.string <= owner_->strings().strings &&
           owner_->strings().has_fret(where_.string, where_.fret);
  }

  QRect rect() const override {
    if (!owner_) return {};
    const board::box b = owner_->cell_rect(where_);
    const QWidget* window = owner_->window();
    return QRect(window->mapToGlobal(QPoint(b.left, b.top)),
                 QSize(b.right - b.left, b.bottom - b.top));
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!owner_) {
      s.invalid = true;
      return s;
    }
    s.focusable = true;
    s.checkable = true;
    s.disabled = !on_board();
    s.focused = owner_->hasFocus() && owner_->cursor() == where_;
    s.checked = owner_->fret_of(where_.string) == where_.fret;
    return s;
  }

 private:
  board_view::cell where_;
};

class board_accessible final : public QAccessibleWidget {
 public:
  explicit board_accessible(board_view* view) : QAccessibleWidget(view, QAccessible::Table) {
    for (int s = 1; s <= most_strings; ++s) {
      for (int f = 0; f <= board::drawn_frets; ++f) {
        // Qt's cache owns the cells from here on; this interface takes them away with it.
        cell_ids_.push_back(QAccessible::registerAccessibleInterface(
            new cell_accessible(view, board_view::cell{s, f})));
      }
    }
  }
  ~board_accessible() override {
    for (QAccessible::Id id : cell_ids_) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return view()->description();
    return QAccessibleWidget::text(t);
  }
  // The band of the strings, left of the nut to beyond the far end of the board on either
  // hand's board, not the whole window that the control paints.
  QRect rect() const override {
    const QWidget* window = view()->window();
    return QRect(window->mapToGlobal(QPoint(0, board::top)),
                 QSize(board::mirror_axis + 1, view()->strings().bottom() - board::top + 1));
  }
  // The cells of the strings the board has: 15 a string.
  int childCount() const override {
    return std::min(static_cast<int>(cell_ids_.size()),
                    view()->strings().strings * board::cells_per_string);
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return QAccessible::accessibleInterface(cell_ids_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int k = 0; k < childCount(); ++k) {
      if (QAccessible::accessibleInterface(cell_ids_[static_cast<std::size_t>(k)]) == child)
        return k;
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    if (!view()->hasFocus()) return nullptr;
    return child(cell_index(view()->cursor()));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int k = 0; k < childCount(); ++k) {
      if (child(k)->rect().contains(x, y)) return child(k);
    }
    return nullptr;
  }

 private:
  board_view* view() const { return static_cast<board_view*>(widget()); }

  std::vector<QAccessible::Id> cell_ids_;
};

QAccessibleInterface* board_factory(const QString&, QObject* object) {
  if (auto* view = qobject_cast<board_view*>(object)) return new board_accessible(view);
  return nullptr;
}

}  // namespace

void install_board_accessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(board_factory);
    return true;
  }();
  (void)installed;
}

}  // namespace zelkor
