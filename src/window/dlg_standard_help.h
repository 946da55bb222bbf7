// SPDX-License-Identifier: GPL-3.0-or-later
// The Help page of the standard notation (F1 there): the symbols and their other spellings,
// stepping through the voicings, the fretboard's clicks and keys, Export, Print and Listen,
// and the window menu. The program's own Help (dlg_help) stays as it is.
#pragma once

#include <QDialog>

namespace zelkor {

class dlg_standard_help : public QDialog {
  Q_OBJECT

 public:
  explicit dlg_standard_help(QWidget* parent = nullptr);
};

}  // namespace zelkor
