// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of a data exchange.
#include "dialog_kit/data_exchange.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <charconv>
#include <climits>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/desktop.h"

namespace zelkor {

std::optional<int> parse_integer(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  // The sign is taken by hand because std::from_chars accepts no leading '+'.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A digit must follow the sign. Without this test from_chars would take a second minus itself,
  // and "--3" would read as 3.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  // The wider type holds 2147483648, the magnitude of INT_MIN, which an int could not hold before
  // the sign is applied.
  long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // Digits too many even for long long come back as an error; an end short of the text means
  // leftovers, as in "3a".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const long long value = negative ? -magnitude : magnitude;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

data_exchange::data_exchange(template_dialog& dialog, bool save_and_validate,
                             exchange_report report)
    : dialog_(dialog), save_(save_and_validate), report_(report) {}

void data_exchange::fail(QWidget* control, std::string_view message) {
  // Set before the quiet return, so a silent exchange also stops its later steps and reports
  // failure through failed().
  failed_ = true;
  if (report_ == exchange_report::quiet) return;
  message_box(message, box_icon::exclamation);
  control->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

void data_exchange::integer(int id, int& value, int min, int max) {
  auto* edit = dialog_.item_as<QLineEdit>(id);
  // An earlier failure or a missing control leaves both the value and the control untouched; the
  // other steps begin with the same guard.
  if (failed_ || edit == nullptr) return;
  if (!save_) {
    edit->setText(QString::number(value));
    return;
  }
  const std::optional<int> read = parse_integer(edit->text().toStdString());
  if (!read) {
    fail(edit, parse_int_message);
    return;
  }
  if (*read < min || *read > max) {
    // The bounds fill %1 and then %2, so the order of the two calls matters: 0 and 9 give "between
    // 0 and 9".
    const std::string message =
        QString::fromLatin1(parse_int_range_message.data(),
                            static_cast<qsizetype>(parse_int_range_message.size()))
            .arg(min)
            .arg(max)
            .toStdString();
    fail(edit, message);
    return;
  }
  // Reached only when the text was read and lies in range, so the member never holds a refused
  // number.
  value = *read;
}

void data_exchange::check(int id, int& value) {
  auto* box = dialog_.item_as<QCheckBox>(id);
  if (failed_ || box == nullptr) return;
  if (save_) {
    // Reading stores exactly 1 or 0, while writing ticks the box for any nonzero value.
    value = box->isChecked() ? 1 : 0;
  } else {
    box->setChecked(value != 0);
  }
}

void data_exchange::combo_text(int id, std::string& value) {
  auto* combo = dialog_.item_as<QComboBox>(id);
  if (failed_ || combo == nullptr) return;
  if (save_) {
    // The chord box's validator lets in only what the code page holds.
    if (std::optional<std::string> bytes = to_cp1251(combo->currentText())) value = *bytes;
    return;
  }
  const QString text = from_cp1251(value);
  for (int i = 0; i < combo->count(); ++i) {
    // List order decides: with "Am7" listed before "Am", the value "Am" selects "Am7". An empty
    // value begins every entry and so selects the first.
    if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
      combo->setCurrentIndex(i);
      return;
    }
  }
  combo->setEditText(text);
}

void data_exchange::radio(int first_id, int& value) {
  if (failed_) return;
  const std::vector<QWidget*> order = dialog_.window_order();
  const QWidget* first = dialog_.item(first_id);
  auto it = std::find(order.begin(), order.end(), first);
  if (it == order.end()) return;
  // Set only once the group's first control has been found, so a missing group keeps the old
  // value; -1 then stands unless the loop meets a checked button.
  if (save_) value = -1;
  int number = 0;
  for (auto control = it; control != order.end(); ++control) {
    // The first control is exempt because it normally carries the group style itself, which would
    // end the loop at once. Every control walked here must have a template row, as the result of
    // row_of is used unchecked.
    if (control != it && (dialog_.row_of(*control)->styles & group) != 0) break;
    auto* button = qobject_cast<QRadioButton*>(*control);
    // Labels, edits and other controls between the buttons take no number: radio, label, radio
    // count as 0 and 1.
    if (button == nullptr) continue;
    if (save_) {
      if (button->isChecked()) value = number;
    } else if (number == value) {
      // When writing, a value of -1 matches no number, so this branch is never taken and the
      // checked button is cleared below.
      button->setChecked(true);
    } else if (button->isChecked()) {
      // An exclusive button refuses to be cleared on its own.
      button->setAutoExclusive(false);
      button->setChecked(false);
      // Turned back on after clearing, so that the button again excludes its neighbours when the
      // user clicks.
      button->setAutoExclusive(true);
    }
    ++number;
  }
}

}  // namespace zelkor
