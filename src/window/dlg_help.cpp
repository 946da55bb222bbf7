// SPDX-License-Identifier: GPL-3.0-or-later
// The Help window: its texts and its "Ok" draw themselves; "Ok", Enter, Escape and the close
// box end it.
#include "window/dlg_help.h"

#include <QPushButton>

#include "window/dialog_templates.h"

namespace zelkor {

dlg_help::dlg_help(QWidget* parent) : template_dialog(help_template, parent) {
  connect(item_as<QPushButton>(help_ok_button_id), &QPushButton::clicked, this, &dlg_help::OnOK);
}

}  // namespace zelkor
