// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog templates kept as data: a dialog and its controls in dialog units, in template order.
#pragma once

#include <span>
#include <string_view>

namespace zelkor {

enum class control_kind { push_button, edit, check_box, combo_box, radio_button, group_box, text };

// The styles that change how a control behaves; combined with |.
enum control_style : unsigned {
  plain = 0,
  tab_stop = 1u << 0,        // Tab stops here
  group = 1u << 1,           // starts a group (radio buttons, arrow keys)
  default_button = 1u << 2,  // Enter presses it wherever the focus is not on another button
  number = 1u << 3,          // an edit that takes digits only
  centred = 1u << 4,         // a text centred in its box
};

inline constexpr int no_id = -1;

// Row format: kind, id, object name, text (Windows-1251), x, y, cx, cy (dialog units), styles.
struct control_template {
  control_kind kind;
  int id;
  std::string_view name;
  std::string_view text;
  int x, y, cx, cy;
  unsigned styles;
};

struct font_template {
  std::string_view face;
  int points;
  int weight;  // 400 normal, 700 bold
};

struct dialog_template {
  std::string_view name;     // the object name of the dialog
  std::string_view caption;  // Windows-1251
  int cx, cy;                // size of the client area in dialog units
  font_template font;
  bool app_window;  // a window of its own with a minimize box, not a dialog owned by another
  std::span<const control_template> controls;
};

}  // namespace zelkor
