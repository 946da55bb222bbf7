// SPDX-License-Identifier: GPL-3.0-or-later
// What the accessible interfaces of a control's drawn items share: an item is no widget of its
// own, has no items inside it, and its parent is the control's interface.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace zelkor {

// The base of one item drawn by `Owner`, a widget: the item names its text, place, role and
// state; the rest is here. The owner may go first: owner_ is then null.
template <class Owner>
class item_accessible : public QAccessibleInterface {
 public:
  explicit item_accessible(Owner* owner) : owner_(owner) {}

  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
  QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QPointer<Owner> owner_;
};

}  // namespace zelkor
