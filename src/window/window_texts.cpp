// SPDX-License-Identifier: GPL-3.0-or-later
// Gathering every text of the window program for its translations.
#include "window/window_texts.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "construct/parser.h"
#include "dialog_kit/desktop.h"
#include "export/save_file.h"
#include "model/pitch.h"
#include "session/standard_session.h"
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

// The texts of ZELKOR_WINDOW_TEXTS, the export types, the messages, the dialog layer's texts,
// the note names, the save reasons and the templates, in that order.
std::vector<ui_text> gather_texts() {
#define ZELKOR_LIST_TEXT(name, context, source) name,
  std::vector<ui_text> all{ZELKOR_WINDOW_TEXTS(ZELKOR_LIST_TEXT)};
#undef ZELKOR_LIST_TEXT
  for (const export_type& type : export_types) all.push_back({export_context, type.filter});
  all.push_back({messages_context, parse_failure_message});
  for (const std::string_view text : desktop_texts) all.push_back({desktop_context, text});
  // The catalogue's views need texts that outlive it.
  // The names of the twelve pitches, and those the standard notation spells by degree beyond
  // them: every letter with a flat, E# and B#.
  static const std::vector<std::string> note_names = [] {
    std::vector<std::string> names;
    for (int pitch = 1; pitch <= 12; ++pitch) names.push_back(solfege_name(pitch, 0));
    for (const char letter : std::string_view("CDEFGAB")) {
      for (const char* sign : {"b", "#"}) {
        const std::string name = solfege_text(std::string(1, letter) + sign);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      }
    }
    return names;
  }();
  for (const std::string& name : note_names) all.push_back({notes_context, name});
  // The library's reasons for a failed save, each wording once.
  std::vector<std::string_view> reasons;
  for (const error_wording& row : save_error_wordings()) {
    if (std::find(reasons.begin(), reasons.end(), row.text) == reasons.end()) {
      reasons.push_back(row.text);
      all.push_back({save_errors_context, row.text});
    }
  }
  for (const dialog_template* dialog :
       {&main_template, &about_template, &help_template, &save_dialog_template()}) {
    add_template(all, *dialog);
  }
  return all;
}

}  // namespace

const std::vector<ui_text>& window_texts() {
  static const std::vector<ui_text> all = gather_texts();
  return all;
}

}  // namespace zelkor::texts
