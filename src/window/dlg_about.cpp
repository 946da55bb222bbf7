// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: "OK" (the default button), Escape and the close box end it.
#include "window/dlg_about.h"

#include <QLabel>
#include <QPushButton>

#include "window/dialog_templates.h"
#include "window/window_texts.h"

namespace zelkor {

dlg_about::dlg_about(QWidget* parent) : template_dialog(about_template, parent) {
  connect(item_as<QPushButton>(about_ok_button_id), &QPushButton::clicked, this, &dlg_about::OnOK);
  // The template's line, "Версия 1.3", in the interface's language.
  findChild<QLabel*>(QStringLiteral("version_text"))
      ->setText(translated(texts::version_line).arg(QStringLiteral(ZELKOR_VERSION)));
}

}  // namespace zelkor
