// SPDX-License-Identifier: GPL-3.0-or-later
// The Help window: how to build a chord and how to name one.
#pragma once

#include "dialog_kit/template_dialog.h"

namespace zelkor {

class dlg_help : public template_dialog {
  Q_OBJECT

 public:
  explicit dlg_help(QWidget* parent = nullptr);
};

}  // namespace zelkor
