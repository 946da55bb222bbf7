// SPDX-License-Identifier: GPL-3.0-or-later
// The Save window: which of the three layouts, then the file, then the writer.
#pragma once

#include <string>

#include "dialog_kit/template_dialog.h"
#include "export/layouts.h"
#include "model/chord.h"

namespace zelkor {

// Control ids of the Save window.
inline constexpr int save_file_button_id = 1026;
inline constexpr int save_cancel_button_id = 1025;
inline constexpr int choice_text_id = 1033;
inline constexpr int choice_reduced_id = 1034;
inline constexpr int choice_full_id = 1035;

// The Save window's template, for the catalogue of texts.
const dialog_template& save_dialog_template();

class dlg_save : public template_dialog {
  Q_OBJECT

 public:
  // Works on copies: later changes of the chord on screen do not reach an open Save window.
  dlg_save(std::string chord_text, const fingering& frets, QWidget* parent = nullptr);

  // The layout to save, as last read from the choices. (Inside the class, plain `layout` is
  // QWidget::layout.)
  zelkor::layout chosen_layout() const { return chosen_layout_; }

 protected:
  void DoDataExchange(data_exchange& exchange) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnSaveFile();
  void layout_controls();
  // Saves to the path; false (after telling the user) when it could not be written.
  bool write_chosen_layout(const QString& path);

  bool need_layout_ = true;
  std::string chord_text_;
  fingering frets_;
  zelkor::layout chosen_layout_ = zelkor::layout::text;
};

}  // namespace zelkor
