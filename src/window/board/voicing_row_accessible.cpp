// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interfaces of the row of chord boxes and of its boxes.
#include "window/board/voicing_row_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <map>

#include "window/board/item_accessible.h"
#include "window/board/voicing_row.h"

namespace zelkor {
namespace {

// One box of the row, by its place in the list of voicings.
class box_accessible final : public item_accessible<voicing_row> {
 public:
  box_accessible(voicing_row* row, std::size_t index) : item_accessible(row), index_(index) {}

  // An interface outlasts a change of the list, so its place may lie past the end: with 8 boxes
  // left, the one at index 11 is invalid until the list grows again. text, rect and state check
  // this before they touch the row, which may be gone too.
  bool isValid() const override { return !owner_.isNull() && index_ < owner_->count(); }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return owner_->name_of(index_);
    if (t == QAccessible::Description) return owner_->box_at(index_).description;
    return {};
  }

  // The box with its caption beneath, in the screen's pixels.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect box = owner_->box_rect(index_);
    if (box.isEmpty()) return {};
    // Four pixels on either side and 149 - 123 = 26 below: a box of 112 by 123 makes a cell of 120
    // by 149, so that pointing at the caption finds the box too.
    const QRect cell = box.adjusted(-4, 0, 4, voicing_row::row_height - voicing_row::box_height);
    return QRect(owner_->mapToGlobal(cell.topLeft()), cell.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.focusable = true;
    s.selectable = true;
    s.focused = owner_->hasFocus() && owner_->cursor() == index_;
    // An empty optional equals no index, so nothing is selected while the board shows a fingering
    // of no box.
    s.selected = owner_->shown() == index_;
    s.invisible = owner_->box_rect(index_).isEmpty();
    return s;
  }

 private:
  std::size_t index_;
};

class row_accessible final : public QAccessibleWidget {
 public:
  explicit row_accessible(voicing_row* row) : QAccessibleWidget(row, QAccessible::List) {}
  ~row_accessible() override {
    for (const auto& [index, id] : box_ids_) QAccessible::deleteAccessibleInterface(id);
  }

  // The items are the boxes in view, the first of them item 0.
  int childCount() const override {
    const voicing_row* r = row();
    if (r->count() == 0 || !r->isVisible()) return 0;
    const std::size_t first = r->first_in_view();
    // With 12 boxes, the first in view at 10 and room for 5, the list has 2 items. The subtraction
    // is unsigned and needs a first box no further than count().
    return static_cast<int>(
        std::min(r->count() - first, static_cast<std::size_t>(r->boxes_in_view())));
  }
  QAccessibleInterface* child(int k) const override {
    if (k < 0 || k >= childCount()) return nullptr;
    return box_interface(row()->first_in_view() + static_cast<std::size_t>(k));
  }
  // Searches the interfaces already made and makes no new ones. A box keeps its interface while
  // the row scrolls, but its item number moves: box 7 is item 2 when the first in view is 5.
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::size_t first = row()->first_in_view();
    for (const auto& [index, id] : box_ids_) {
      if (QAccessible::accessibleInterface(id) != child) continue;
      // Checked before the subtraction, which would wrap round for a box before the view.
      if (index < first) return -1;
      const std::size_t k = index - first;
      return k < static_cast<std::size_t>(childCount()) ? static_cast<int>(k) : -1;
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    const voicing_row* r = row();
    if (!r->hasFocus() || r->count() == 0) return nullptr;
    return box_interface(r->cursor());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int k = 0; k < childCount(); ++k) {
      if (child(k)->rect().contains(x, y)) return child(k);
    }
    return nullptr;
  }

 private:
  voicing_row* row() const { return static_cast<voicing_row*>(widget()); }

  // One interface per box of the list, made when first asked for; Qt's cache owns it, and this
  // interface takes them away with it.
  QAccessibleInterface* box_interface(std::size_t index) const {
    // Keyed by the place in the list, not the item number: a box asked for again after scrolling
    // gives the same interface, which indexOfChild finds by comparing pointers.
    auto found = box_ids_.find(index);
    if (found == box_ids_.end()) {
      found = box_ids_
                  .emplace(index, QAccessible::registerAccessibleInterface(
                                      new box_accessible(row(), index)))
                  .first;
    }
    return QAccessible::accessibleInterface(found->second);
  }

  mutable std::map<std::size_t, QAccessible::Id> box_ids_;
};

QAccessibleInterface* row_factory(const QString&, QObject* object) {
  // The nullptr for other objects leaves them to Qt's other factories.
  if (auto* row = qobject_cast<voicing_row*>(object)) return new row_accessible(row);
  return nullptr;
}

}  // namespace

void install_voicing_row_accessibility() {
  // The initializer runs on the first call alone, so later calls add no second factory.
  static const bool installed = [] {
    QAccessible::installFactory(row_factory);
    return true;
  }();
  (void)installed;
}

}  // namespace zelkor
