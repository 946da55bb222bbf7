// SPDX-License-Identifier: GPL-3.0-or-later
// Gathering every text of the window program for its translations.
#include "window/window_texts.h"

#include <algorithm>

#include "construct/parser.h"
#include "dialog_kit/desktop.h"
#include "export/save_file.h"
#include "export/save_path.h"
#include "model/pitch.h"
#include "window/chord_export.h"
#include "window/dialog_templates.h"
#include "window/dlg_save.h"

namespace zelkor::texts {
namespace {

bool has_cyrillic(std::string_view cp1251) {
  return std::any_of(cp1251.begin(), cp1251.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
}

// The template's caption and control texts, in the dialog's context; texts with no letter to
// translate ("OK", "") are left out.
void add_template(std::vector<ui_text>& out, const dialog_template& dialog) {
  const char* context = dialog.name.data();  // the names are string literals
  if (has_cyrillic(dialog.caption)) out.push_back({context, dialog.caption});
  for (const control_template& row : dialog.controls) {
    // The version line is translated as version_line.
    if (row.name == "version_text") continue;
    if (has_cyrillic(row.text)) out.push_back({context, row.text});
  }
}

}  // namespace

std::vector<ui_text> window_texts() {
  std::vector<ui_text> all{menu_tip,
                           about_command,
                           chord_box_name,
                           fret_edit_name,
                           chord_label,
                           fret_label,
                           chord_line_prefix,
                           unknown_chord,
                           board_name,
                           string_open,
                           string_pressed,
                           string_muted,
                           cell_open,
                           cell_fret,
                           save_caption_start,
                           text_file_type,
                           replace_question,
                           save_failed,
                           version_line,
                           voicing_note,
                           position_label,
                           standard_entry,
                           sharps_entry,
                           flats_entry,
                           next_voicing_entry,
                           previous_voicing_entry,
                           left_handed_entry,
                           export_entry,
                           print_entry,
                           listen_entry,
                           empty_symbol,
                           root_refused,
                           type_refused,
                           bass_refused,
                           bass_missing,
                           no_voicing,
                           nothing_from_start_fret,
                           settings_not_saved,
                           settings_folder_refused,
                           settings_too_large,
                           name_holds,
                           name_not_text,
                           name_too_long,
                           no_name,
                           frets_refused,
                           write_into,
                           print_doing,
                           print_failed,
                           picture_failed,
                           no_sound_device,
                           sound_device_failed};
  for (const export_type& type : export_types) all.push_back({export_context, type.filter});
  all.push_back({messages_context, parse_failure_message});
  for (const std::string_view text : desktop_texts) all.push_back({desktop_context, text});
  for (int pitch = 1; pitch <= 12; ++pitch) {
    static std::string names[12];  // the catalogue's views need texts that outlive it
    names[pitch - 1] = solfege_name(pitch, 0);
    all.push_back({notes_context, names[pitch - 1]});
  }
  // The library's reasons for a failed save, each wording once.
  static std::vector<std::string> reasons;
  if (reasons.empty()) {
    std::vector<int> codes{foreign_link_error, folder_gone_error, foreign_folder_error,
                           shared_folder_error, not_regular_file_error};
    for (int code = 1; code < 200; ++code) codes.push_back(code);
    for (int code : codes) {
      std::string reason = describe_error_code(code);
      if (has_cyrillic(reason) &&
          std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
        reasons.push_back(std::move(reason));
    }
  }
  for (const std::string& reason : reasons) all.push_back({save_errors_context, reason});
  for (const dialog_template* dialog :
       {&main_template, &about_template, &help_template, &save_dialog_template()}) {
    add_template(all, *dialog);
  }
  return all;
}

}  // namespace zelkor::texts
