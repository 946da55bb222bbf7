// The window program: one modal main window; the program ends when it closes.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "window/dlg_chords.h"

namespace {

// Qt cannot open a window without a display and would say so in several lines of its own.
bool has_display() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform != nullptr && *platform != '\0') return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
  if (!has_display()) {
    std::fputs(
        "zelkor: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset).\n",
        stderr);
    return 1;
  }
  QApplication app(argc, argv);
  // Lets the desktop match the running window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.zelkor.Zelkor"));
  // The window speaks Russian; so do Qt's own dialogs, where its translations are installed.
  QTranslator qt_texts;
  if (qt_texts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    app.installTranslator(&qt_texts);
  }
  zelkor::dlg_chords dialog;
  dialog.exec();
  return 0;
}
