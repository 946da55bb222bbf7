// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop that answers at once and remembers what it was asked, so that no test waits for a
// message box, a file dialog or a print dialog.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "dialog_kit/desktop.h"

class QPrinter;

namespace zelkor {

class fake_desktop final : public desktop {
 public:
  std::vector<message_request> messages;
  std::vector<save_file_request> file_requests;
  std::deque<QString> files_to_choose;       // an empty one, or none left: the dialog is cancelled
  std::deque<box_answer> answers;            // none left: "no"
  std::function<void()> while_message_open;  // runs as each message box opens
  // The file type each typed save-file dialog answers with; none left: the one it selected.
  std::deque<QString> filters_to_choose;
  // Sets up the printer as the print dialog would and says whether to print; unset: cancelled.
  std::function<bool(QPrinter&)> on_print;
  int print_requests = 0;
  std::deque<QString> files_to_open;  // none left: the open-file dialog is cancelled
  std::vector<QString> open_filters;  // the file types each open-file dialog offered

  box_answer show_message(QWidget*, const message_request& request) override {
    messages.push_back(request);
    if (while_message_open) while_message_open();
    if (request.buttons == box_buttons::ok) return box_answer::ok;
    if (answers.empty()) return box_answer::no;
    const box_answer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::optional<QString> choose_save_file(QWidget*, const save_file_request& request) override {
    file_requests.push_back(request);
    if (files_to_choose.empty()) return std::nullopt;
    const QString file = files_to_choose.front();
    files_to_choose.pop_front();
    if (file.isEmpty()) return std::nullopt;
    return file;
  }

  std::optional<chosen_file> choose_typed_save_file(QWidget* owner,
                                                    const save_file_request& request) override {
    const std::optional<QString> path = choose_save_file(owner, request);
    QString filter = request.selected_filter.isEmpty() ? request.filter : request.selected_filter;
    if (!filters_to_choose.empty()) {
      filter = filters_to_choose.front();
      filters_to_choose.pop_front();
    }
    if (!path) return std::nullopt;
    return chosen_file{*path, filter};
  }

  bool choose_printer(QWidget*, print_job& job) override {
    ++print_requests;
    return on_print && on_print(job.printer());
  }

  std::optional<QString> choose_open_file(QWidget*, const QString&,
                                          const QString& filter) override {
    open_filters.push_back(filter);
    if (files_to_open.empty()) return std::nullopt;
    const QString file = files_to_open.front();
    files_to_open.pop_front();
    return file;
  }
};

}  // namespace zelkor
