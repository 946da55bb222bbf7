// SPDX-License-Identifier: GPL-3.0-or-later
// The real desktop: Qt's message box and file dialog, and the print dialog of the print job.
#include "dialog_kit/desktop.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/translation.h"
#include "model/cp1251_literal.h"

namespace zelkor {
namespace {

// Shows the program's messages and file choices in modal Qt dialogs, and lets another desktop take
// their place. Calls reach the active desktop through current_desktop(), which follows one shared
// pointer; message_box() first picks the window to lie over. desktop_override swaps that pointer
// while it lives, so nested overrides have to end in the reverse order of their making. Both save
// dialogs of the real desktop share one routine.
constexpr std::string_view yes_text = "Да"_cp1251;
constexpr std::string_view no_text = "Нет"_cp1251;
constexpr std::string_view save_as_title = "Сохранить как"_cp1251;

// The suffix a file type names: "Картинка PNG (*.png)" => "png"; empty when it names none.
QString suffix_of(const QString& filter) {
  // The capture ends at a space or a closing bracket, so "Name (*.a *.b)" gives "a", while "(*)"
  // does not match and gives an empty string.
  static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ )]+)"));
  return pattern.match(filter).captured(1);
}

class qt_desktop final : public desktop {
 public:
  box_answer show_message(QWidget* owner, const message_request& request) override {
    QMessageBox box(owner);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setIcon(request.icon == box_icon::stop       ? QMessageBox::Critical
                : request.icon == box_icon::question ? QMessageBox::Question
                                                     : QMessageBox::Warning);
    if (request.buttons == box_buttons::ok) {
      box.setStandardButtons(QMessageBox::Ok);
      box.exec();
      return box_answer::ok;
    }
    // Buttons with their own texts, so that the words come from the program's translations. The
    // box owns them, so the answer is compared while it still exists.
    QPushButton* yes = box.addButton(translated(desktop_context, yes_text), QMessageBox::YesRole);
    QPushButton* no = box.addButton(translated(desktop_context, no_text), QMessageBox::NoRole);
    // A slip of the Enter key keeps the old file.
    box.setDefaultButton(no);
    // Escape and the close box count as this button, so a dismissed question is answered with no.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? box_answer::yes : box_answer::no;
  }

  std::optional<QString> choose_save_file(QWidget* owner,
                                          const save_file_request& request) override {
    const std::optional<chosen_file> chosen = run_file_dialog(owner, request);
    if (!chosen) return std::nullopt;
    return chosen->path;
  }

  std::optional<chosen_file> choose_typed_save_file(QWidget* owner,
                                                    const save_file_request& request) override {
    return run_file_dialog(owner, request);
  }

  bool choose_printer(QWidget* owner, print_job& job) override {
    return job.run_print_dialog(owner);
  }

  std::optional<QString> choose_open_file(QWidget* owner, const QString& title,
                                          const QString& filter) override {
    QFileDialog dialog(owner, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
  }

 private:
  static std::optional<chosen_file> run_file_dialog(QWidget* owner,
                                                    const save_file_request& request) {
    QFileDialog dialog(owner, translated(desktop_context, save_as_title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With one type the dialog completes the name itself. With several no default suffix is set,
    // because the user can still switch the type while the dialog is open.
    if (request.more_filters.isEmpty()) {
      dialog.setDefaultSuffix(request.default_suffix);
      dialog.setNameFilter(request.filter);
    } else {
      // The suffix follows the type selected when the name is accepted, which is added below.
      dialog.setNameFilters(QStringList{request.filter} + request.more_filters);
      if (!request.selected_filter.isEmpty()) dialog.selectNameFilter(request.selected_filter);
    }
    // The program asks itself before it replaces a file, with the same words on every desktop.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.initial_path.isEmpty()) dialog.selectFile(request.initial_path);
    // front() needs a list that is not empty, so acceptance without a file counts as cancelling.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      return std::nullopt;
    }
    if (request.more_filters.isEmpty()) {
      return chosen_file{dialog.selectedFiles().front(), request.filter};
    }
    const QString filter = dialog.selectedNameFilter();
    QString path = dialog.selectedFiles().front();
    // With "(*.png)" selected, "score" becomes "score.png", while "score.jpg" stays as typed. A
    // type that names no suffix leaves the path alone.
    if (QFileInfo(path).suffix().isEmpty()) {
      const QString suffix = suffix_of(filter);
      if (!suffix.isEmpty()) path += '.' + suffix;
    }
    return chosen_file{path, filter};
  }
};

// Returns a reference to the pointer itself, so that desktop_override can both read and replace
// it. The statics are made at the first call, `real` before `current`, which takes its address.
desktop*& installed_desktop() {
  static qt_desktop real;
  static desktop* current = &real;
  return current;
}

}  // namespace

// Lets a desktop that implements only choose_save_file() answer typed requests too; more_filters
// and selected_filter have no effect on the type reported.
std::optional<chosen_file> desktop::choose_typed_save_file(QWidget* owner,
                                                           const save_file_request& request) {
  const std::optional<QString> path = choose_save_file(owner, request);
  if (!path) return std::nullopt;
  return chosen_file{*path, request.filter};
}

bool desktop::choose_printer(QWidget*, print_job&) { return false; }

std::optional<QString> desktop::choose_open_file(QWidget*, const QString&, const QString&) {
  return std::nullopt;
}

desktop& current_desktop() { return *installed_desktop(); }

// The old pointer is saved before the body overwrites it. Only the replacement's address is kept,
// so it has to outlive its use here.
desktop_override::desktop_override(desktop& replacement) : previous_(installed_desktop()) {
  installed_desktop() = &replacement;
}

desktop_override::~desktop_override() { installed_desktop() = previous_; }

QString program_name() {
  // Qt names the application after its executable unless told otherwise.
  const QString name = QCoreApplication::applicationName();
  // Only the last suffix is dropped: "zelkor.exe" gives "zelkor".
  return name.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                        : name;
}

box_answer message_box(const QString& text, box_icon icon, box_buttons buttons) {
  // A modal dialog goes first, since it blocks input to the windows beneath it. With no active
  // window either, the owner stays null and the box has no parent.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = QApplication::activeWindow();
  return current_desktop().show_message(owner, {program_name(), text, icon, buttons});
}

box_answer message_box(std::string_view cp1251_text, box_icon icon, box_buttons buttons) {
  return message_box(from_cp1251(cp1251_text), icon, buttons);
}

}  // namespace zelkor
