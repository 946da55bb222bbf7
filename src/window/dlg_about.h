// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the program's name, its version and where to send remarks.
#pragma once

#include "dialog_kit/template_dialog.h"

namespace zelkor {

class dlg_about : public template_dialog {
  Q_OBJECT

 public:
  explicit dlg_about(QWidget* parent = nullptr);
};

}  // namespace zelkor
