// SPDX-License-Identifier: GPL-3.0-or-later
// The window program: one modal main window; the program ends when it closes.
#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "window/dlg_chords.h"
#include "window/notation_settings.h"
#include "window/start_up.h"
#include "window/translations.h"

namespace {

void print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int k = 0; k < argc; ++k) arguments << QString::fromLocal8Bit(argv[k]);
  const zelkor::start_request request = zelkor::read_command_line(arguments);
  switch (request.action) {
    case zelkor::start_action::show_help:
    case zelkor::start_action::show_version:
      print(stdout, request.output);
      return 0;
    case zelkor::start_action::refuse:
      print(stderr, request.output);
      return zelkor::exit_bad_usage;
    case zelkor::start_action::open_window:
      break;
  }
  // Qt cannot open a window on a platform it lacks, nor without a display, and would abort
  // with advice of its own.
  if (const std::optional<QString> problem = zelkor::platform_problem(request)) {
    print(stderr, *problem + QLatin1Char('\n'));
    return zelkor::exit_bad_usage;
  }
  if (const std::optional<QString> problem = zelkor::display_problem(request)) {
    print(stderr, *problem + QLatin1Char('\n'));
    return zelkor::exit_no_display;
  }

  QApplication app(argc, argv);
  // Qt holds its own connection to the display now.
  zelkor::release_display_check();
  // Lets the desktop match the running window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.zelkor.Zelkor"));
  // Russian, the program's own language, unless the locale asks for English; Qt's own dialogs
  // follow.
  const auto translators =
      zelkor::install_language(app, zelkor::choose_language(QLocale::system().uiLanguages()));

  zelkor::choose_for_this_run({request.standard, request.left_handed});
  zelkor::dlg_chords dialog;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    dialog.move(
        zelkor::place_on_screen(dialog.frameGeometry().size(), screen->availableGeometry()));
  }
  dialog.exec();
  return 0;
}
