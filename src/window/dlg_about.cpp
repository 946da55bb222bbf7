// The About box: "OK" (the default button), Escape and the close box end it.
#include "window/dlg_about.h"

#include <QPushButton>

#include "window/dialog_templates.h"

namespace zelkor {

dlg_about::dlg_about(QWidget* parent) : template_dialog(about_template, parent) {
  connect(item_as<QPushButton>(about_ok_button_id), &QPushButton::clicked, this, &dlg_about::OnOK);
}

}  // namespace zelkor
