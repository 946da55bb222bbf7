// SPDX-License-Identifier: GPL-3.0-or-later
// Moving values between a dialog's controls and its members, in either direction, with the
// checks that refuse what cannot be read and the messages that say why.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dialog_kit/template_dialog.h"

namespace zelkor {

inline constexpr std::string_view parse_int_message = "Please enter an integer.";
// %1 and %2 are the bounds.
inline constexpr std::string_view parse_int_range_message =
    "Please enter an integer between %1 and %2.";

// One exchange. After a failure every later step does nothing, so the members that follow the
// failing control keep their values.
class data_exchange {
 public:
  data_exchange(template_dialog& dialog, bool save_and_validate, exchange_report report);

  bool save_and_validate() const { return save_; }
  bool failed() const { return failed_; }

  // An edit's text as a decimal integer in min..max. Reading: text that is no integer fails
  // with parse_int_message, one out of range with parse_int_range_message; either way the
  // member keeps its value.
  void integer(int id, int& value, int min, int max);
  // A check box: 1 ticked, 0 clear.
  void check(int id, int& value);
  // A combo box's text (Windows-1251). Writing selects the first list entry that begins with
  // the value, letter case ignored, or puts the value into the edit field when none does.
  void combo_text(int id, std::string& value);
  // A group of radio buttons that begins at `first_id` and runs, in window order, up to the
  // next control that starts a group: the number of the checked button, counting radio
  // buttons only from 0, or -1 when none is checked.
  void radio(int first_id, int& value);
  // The same group read into a choice of the dialog's own: `choices` lists what each button
  // stands for, in the group's order. Reading with none checked (or with a button past the
  // list) leaves `value` as it was; writing a value not in the list clears the group.
  template <typename Choice>
  void radio(int first_id, Choice& value, std::span<const Choice> choices) {
    const auto listed = std::find(choices.begin(), choices.end(), value);
    int number = listed == choices.end() ? -1 : static_cast<int>(listed - choices.begin());
    radio(first_id, number);
    if (save_ && number >= 0 && number < static_cast<int>(choices.size())) {
      value = choices[static_cast<std::size_t>(number)];
    }
  }

 private:
  void fail(QWidget* control, std::string_view message);

  template_dialog& dialog_;
  bool save_;
  exchange_report report_;
  bool failed_ = false;
};

// Reads a decimal integer as an edit may hold it, blanks around it and a sign allowed:
// parse_integer(" -3 ") == -3; parse_integer("3a") and parse_integer("") are nullopt.
std::optional<int> parse_integer(std::string_view text);

}  // namespace zelkor
