// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interfaces of the row of chord boxes and of its boxes.
#include "window/board/voicing_row_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <map>

#include "window/board/voicing_row.h"

namespace zelkor {
namespace {

// One box of the row, by its place in the list of voicings.
class box_accessible final : public QAccessibleInterface {
 public:
  box_accessible(voicing_row* row, std::size_t index) : row_(row), index_(index) {}

  bool isValid() const override { return !row_.isNull() && index_ < row_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return row_ ? row_->window()->windowHandle() : nullptr; }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(row_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return row_->name_of(index_);
    if (t == QAccessible::Description) return row_->box_at(index_).description;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  // The box with its caption beneath, in the screen's pixels.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect box = row_->box_rect(index_);
    if (box.isEmpty()) return {};
    const QRect cell = box.adjusted(-4, 0, 4, voicing_row::row_height - voicing_row::box_height);
    return QRect(row_->mapToGlobal(cell.topLeft()), cell.size());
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
    s.focused = row_->hasFocus() && row_->cursor() == index_;
    s.selected = row_->shown() == index_;
    s.invisible = row_->box_rect(index_).isEmpty();
    return s;
  }

 private:
  QPointer<voicing_row> row_;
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
    return static_cast<int>(
        std::min(r->count() - first, static_cast<std::size_t>(r->boxes_in_view())));
  }
  QAccessibleInterface* child(int k) const override {
    if (k < 0 || k >= childCount()) return nullptr;
    return box_interface(row()->first_in_view() + static_cast<std::size_t>(k));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::size_t first = row()->first_in_view();
    for (const auto& [index, id] : box_ids_) {
      if (QAccessible::accessibleInterface(id) != child) continue;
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
  if (auto* row = qobject_cast<voicing_row*>(object)) return new row_accessible(row);
  return nullptr;
}

}  // namespace

void install_voicing_row_accessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(row_factory);
    return true;
  }();
  (void)installed;
}

}  // namespace zelkor
