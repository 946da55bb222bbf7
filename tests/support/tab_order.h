// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: the names of a window's Tab stops, in the order Tab visits them.
#pragma once

#include <QComboBox>
#include <QStringList>
#include <QWidget>

namespace zelkor {

// By Qt's own rule for the focus chain, from the window's first control round to the last; an
// editable combo box's line edit counts as the combo box.
inline QStringList tab_order(QWidget& window) {
  QStringList names;
  QWidget* w = &window;
  while ((w = w->nextInFocusChain()) != &window) {
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy() != nullptr ||
        !w->isVisibleTo(&window) || !w->isEnabled()) {
      continue;
    }
    const bool in_combo = qobject_cast<QComboBox*>(w->parentWidget()) != nullptr;
    names << (in_combo ? w->parentWidget()->objectName() : w->objectName());
  }
  return names;
}

}  // namespace zelkor
