// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks of the desktop: message boxes, the save-file dialog and the print
// dialog. Tests put a double in place of the real desktop, so that nothing waits for a person.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string_view>

#include "dialog_kit/print_job.h"
#include "model/cp1251_literal.h"

class QWidget;

namespace zelkor {

// The real desktop's own texts: the answers of a question and the file dialog's title,
// translated in desktop_context (Windows-1251).
inline constexpr const char* desktop_context = "desktop";
inline constexpr std::string_view yes_text = "Да"_cp1251;
inline constexpr std::string_view no_text = "Нет"_cp1251;
inline constexpr std::string_view save_as_title = "Сохранить как"_cp1251;
inline constexpr std::array<std::string_view, 3> desktop_texts{yes_text, no_text, save_as_title};

enum class box_icon { exclamation, stop, question };
enum class box_buttons { ok, yes_no };
enum class box_answer { ok, yes, no };

struct message_request {
  QString title;  // the executable's name
  QString text;
  box_icon icon;
  box_buttons buttons;
};

struct save_file_request {
  QString default_suffix;  // appended to a name typed without one
  QString filter;          // one file type, "Name (*.ext)"
  QString initial_path;    // empty: no name filled in
  // Further file types offered after `filter`. With them, a name given without a suffix gets
  // the one of the type selected ("Картинка PNG (*.png)": ".png") instead of default_suffix.
  QStringList more_filters = {};
  QString selected_filter = {};  // the type selected when the dialog opens; empty: `filter`
};

// The file that a save-file dialog of several types chose, and the type selected in it.
struct chosen_file {
  QString path;
  QString filter;
};

class desktop {
 public:
  virtual ~desktop() = default;
  virtual box_answer show_message(QWidget* owner, const message_request& request) = 0;
  // The full path that the user chose, or nullopt when the dialog was cancelled.
  virtual std::optional<QString> choose_save_file(QWidget* owner,
                                                  const save_file_request& request) = 0;
  // The save-file dialog offering `filter` and `more_filters`; the path and the type chosen,
  // or nullopt when cancelled. A desktop that offers one type only answers with `filter`.
  virtual std::optional<chosen_file> choose_typed_save_file(QWidget* owner,
                                                            const save_file_request& request);
  // The system's print dialog on `job`: true when the user asked to print, with the printer
  // set as chosen. A desktop without one prints nothing.
  virtual bool choose_printer(QWidget* owner, print_job& job);
  // The open-file dialog titled `title`, offering the file types of `filter` ("Name (*.a *.b)");
  // the path chosen, or nullopt when cancelled. A desktop without one opens nothing.
  virtual std::optional<QString> choose_open_file(QWidget* owner, const QString& title,
                                                  const QString& filter);
};

// The real desktop, unless a desktop_override is alive.
desktop& current_desktop();

// Puts another desktop in place for as long as it lives, then restores the one before.
class desktop_override {
 public:
  explicit desktop_override(desktop& replacement);
  ~desktop_override();
  desktop_override(const desktop_override&) = delete;
  desktop_override& operator=(const desktop_override&) = delete;

 private:
  desktop* previous_;
};

// The name of the running executable, which titles every message box: "zelkor".
QString program_name();

// A message box over the active window, titled with the program's name.
box_answer message_box(const QString& text, box_icon icon, box_buttons buttons = box_buttons::ok);
box_answer message_box(std::string_view cp1251_text, box_icon icon,
                       box_buttons buttons = box_buttons::ok);

}  // namespace zelkor
