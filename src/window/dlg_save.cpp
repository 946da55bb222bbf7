// SPDX-License-Identifier: GPL-3.0-or-later
// The Save window's template, its first-paint layout and the save through the file dialog.
#include "window/dlg_save.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <array>
#include <string_view>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/data_exchange.h"
#include "dialog_kit/desktop.h"
#include "dialog_kit/translation.h"
#include "export/save_file.h"
#include "model/cp1251_literal.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

// In the template, "уменьшеное" comes ahead of "Текстовое", which alone starts the group.
constexpr std::array<control_template, 6> save_controls{{
    {control_kind::push_button, save_file_button_id, "save_button", "Сохранение"_cp1251, 16, 80, 50,
     14, tab_stop},
    {control_kind::radio_button, choice_reduced_id, "choice_reduced",
     "Графическое уменьшеное"_cp1251, 31, 28, 104, 10, plain},
    {control_kind::radio_button, choice_text_id, "choice_text", "Текстовое"_cp1251, 34, 18, 51, 10,
     group},
    {control_kind::group_box, no_id, "layout_group", "представление"_cp1251, 28, 7, 112, 48, plain},
    {control_kind::radio_button, choice_full_id, "choice_full", "Графическое полное"_cp1251, 33, 41,
     87, 10, plain},
    {control_kind::push_button, save_cancel_button_id, "cancel_button", "Отмена"_cp1251, 97, 80, 50,
     14, tab_stop},
}};

constexpr dialog_template save_template{
    "dlg_save", "Dialog", 165, 101, {"MS Shell Dlg", 8, 400}, false, save_controls};

struct layout_choice {
  int id;
  layout which;
};
// Row format: the radio button, the layout it stands for. Top to bottom once the window is
// laid out, which is also the order of the radio group.
constexpr std::array<layout_choice, 3> layout_choices{{
    {choice_text_id, layout::text},
    {choice_reduced_id, layout::reduced},
    {choice_full_id, layout::full},
}};

// The layouts alone, in the order of the group, as the data exchange reads them.
constexpr std::array<layout, layout_choices.size()> choice_layouts = [] {
  std::array<layout, layout_choices.size()> layouts{};
  for (std::size_t k = 0; k < layouts.size(); ++k) layouts[k] = layout_choices[k].which;
  return layouts;
}();

bool exists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

}  // namespace

const dialog_template& save_dialog_template() { return save_template; }

dlg_save::dlg_save(std::string chord_text, const fingering& frets, QWidget* parent)
    : template_dialog(save_template, parent), chord_text_(std::move(chord_text)), frets_(frets) {
  connect(item_as<QPushButton>(save_file_button_id), &QPushButton::clicked, this,
          &dlg_save::OnSaveFile);
  connect(item_as<QPushButton>(save_cancel_button_id), &QPushButton::clicked, this,
          &dlg_save::OnCancel);
}

void dlg_save::DoDataExchange(data_exchange& exchange) {
  exchange.radio(layout_choices.front().id, chosen_layout_,
                 std::span<const zelkor::layout>(choice_layouts));
}

void dlg_save::paintEvent(QPaintEvent* event) {
  if (need_layout_) {
    layout_controls();
    need_layout_ = false;
  }
  template_dialog::paintEvent(event);
}

void dlg_save::layout_controls() {
  update_data(true, exchange_report::quiet);
  // Moved in turn to the bottom of the window order, the three choices end as one group that
  // starts at "Текстовое", in the order of layout_choices from the top.
  for (std::size_t k = 0; k < layout_choices.size(); ++k) {
    move_to_bottom(layout_choices[k].id, {50, 30 + 20 * static_cast<int>(k)});
  }
  setWindowTitle(translated(texts::save_caption_start) + from_cp1251(chord_text_) + ")");
}

void dlg_save::OnSaveFile() {
  update_data(true, exchange_report::quiet);
  save_file_request request{QStringLiteral("txt"), translated(texts::text_file_type), {}};
  while (const std::optional<QString> path = current_desktop().choose_save_file(this, request)) {
    if (exists(*path) && message_box(translated(texts::replace_question).arg(*path),
                                     box_icon::question, box_buttons::yes_no) != box_answer::yes) {
      // Back to the file dialog, on the same name, to pick another.
      request.initial_path = *path;
      continue;
    }
    if (!write_chosen_layout(*path)) return;  // the window stays open with its choice
    break;
  }
  // Saved, or the file dialog was cancelled: either way the Save window is done.
  OnOK();
}

bool dlg_save::write_chosen_layout(const QString& path) {
  const std::optional<save_error> error =
      write_layout(chosen_layout_, QFile::encodeName(path).toStdString(), chord_text_, frets_);
  if (!error) return true;
  message_box(
      translated(texts::save_failed)
          .arg(QFile::decodeName(QByteArray::fromStdString(error->path)),
               translated(texts::save_errors_context, describe_error_code(error->error_code))),
      box_icon::stop);
  return false;
}

}  // namespace zelkor
