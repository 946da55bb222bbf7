// The real desktop: Qt's message box and file dialog.
#include "dialog_kit/desktop.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/translation.h"
#include "model/cp1251_literal.h"

namespace zelkor {
namespace {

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
    QPushButton* yes = box.addButton(translated(desktop_context, yes_text), QMessageBox::YesRole);
    QPushButton* no = box.addButton(translated(desktop_context, no_text), QMessageBox::NoRole);
    // A slip of the Enter key keeps the old file.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? box_answer::yes : box_answer::no;
  }

  std::optional<QString> choose_save_file(QWidget* owner,
                                          const save_file_request& request) override {
    QFileDialog dialog(owner, translated(desktop_context, save_as_title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.default_suffix);
    dialog.setNameFilter(request.filter);
    // The program asks itself before it replaces a file, with the same words on every desktop.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.initial_path.isEmpty()) dialog.selectFile(request.initial_path);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      return std::nullopt;
    }
    return dialog.selectedFiles().front();
  }
};

desktop*& installed_desktop() {
  static qt_desktop real;
  static desktop* current = &real;
  return current;
}

}  // namespace

desktop& current_desktop() { return *installed_desktop(); }

desktop_override::desktop_override(desktop& replacement) : previous_(installed_desktop()) {
  installed_desktop() = &replacement;
}

desktop_override::~desktop_override() { installed_desktop() = previous_; }

QString program_name() {
  // Qt names the application after its executable unless told otherwise.
  const QString name = QCoreApplication::applicationName();
  return name.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                        : name;
}

box_answer message_box(const QString& text, box_icon icon, box_buttons buttons) {
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = QApplication::activeWindow();
  return current_desktop().show_message(owner, {program_name(), text, icon, buttons});
}

box_answer message_box(std::string_view cp1251_text, box_icon icon, box_buttons buttons) {
  return message_box(from_cp1251(cp1251_text), icon, buttons);
}

}  // namespace zelkor
