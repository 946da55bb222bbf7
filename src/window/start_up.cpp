// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line, its display check and the window's place.
#include "window/start_up.h"

#include <xcb/xcb.h>

#include <QCommandLineParser>
#include <QtGlobal>
#include <algorithm>

#include "zelkor/version.h"

namespace zelkor {
namespace {

// Qt's own options that take a value, and those that take none, which the program passes on.
const char* const qt_value_options[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "display",
    "style",           "stylesheet",         "session",       "widgetcount"};
const char* const qt_flag_options[] = {"reverse", "nograb", "dograb", "sync"};

QString help_text() {
  return QStringLiteral(
      "Usage: zelkor [--help | --version] [Qt options]\n"
      "Opens the Zelkor window: builds a guitar chord from its name and names the chord\n"
      "of a fingering set on the fretboard.\n"
      "\n"
      "Options:\n"
      "  -h, --help     Show this help and exit.\n"
      "  -v, --version  Show the version and exit.\n"
      "\n"
      "Qt's own options, such as -platform NAME and -display DISPLAY, are passed on to Qt.\n"
      "The window speaks English where the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)\n"
      "asks for English, and Russian otherwise.\n"
      "\n"
      "Exit status: 0 when the window was closed or the help or version shown; 1 when no\n"
      "display could be opened; 2 for an unknown option.\n");
}

QString environment(const char* name) { return qEnvironmentVariable(name); }

}  // namespace

start_request read_command_line(const QStringList& arguments) {
  QCommandLineParser parser;
  // Qt's options are single-dash words ("-platform"), not bundles of letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
  parser.addOption(help);
  parser.addOption(version);
  for (const char* name : qt_value_options) {
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("value")));
  }
  for (const char* name : qt_flag_options)
    parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

  start_request request;
  if (!parser.parse(arguments)) {
    QString what = parser.errorText();
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      // As typed: "-foo" or "--foo", without a value given with "=".
      for (const QString& argument : arguments.mid(1)) {
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        QString name = option;
        while (name.startsWith(QLatin1Char('-'))) name.remove(0, 1);
        if (name == unknown.front()) {
          what = QStringLiteral("unknown option '%1'").arg(option);
          break;
        }
      }
    }
    request.action = start_action::refuse;
    request.output = QStringLiteral("zelkor: %1; see zelkor --help\n").arg(what);
    return request;
  }
  if (!parser.positionalArguments().isEmpty()) {
    request.action = start_action::refuse;
    request.output = QStringLiteral("zelkor: unexpected argument '%1'; see zelkor --help\n")
                         .arg(parser.positionalArguments().front());
    return request;
  }
  if (parser.isSet(help)) {
    request.action = start_action::show_help;
    request.output = help_text();
  } else if (parser.isSet(version)) {
    request.action = start_action::show_version;
    request.output = QStringLiteral("zelkor " ZELKOR_VERSION "\n");
  }
  request.display = parser.value(QStringLiteral("display"));
  request.platform = parser.value(QStringLiteral("platform"));
  return request;
}

std::optional<QString> display_problem(const start_request& request) {
  QString platform = request.platform.isEmpty() ? environment("QT_QPA_PLATFORM") : request.platform;
  if (platform.isEmpty() && !environment("WAYLAND_DISPLAY").isEmpty()) return std::nullopt;
  // "xcb", or a list of platforms to try that begins with it; any other is Qt's to open.
  if (!platform.isEmpty() &&
      platform.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0) !=
          QLatin1String("xcb")) {
    return std::nullopt;
  }
  const QString display = request.display.isEmpty() ? environment("DISPLAY") : request.display;
  if (display.isEmpty()) {
    return QStringLiteral("zelkor: cannot open the display: DISPLAY is not set");
  }
  const QByteArray name = display.toLocal8Bit();
  xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  if (error == 0) return std::nullopt;
  return QStringLiteral("zelkor: cannot open the display %1: no X server answers there")
      .arg(display);
}

QPoint place_on_screen(QSize frame, const QRect& available) {
  QPoint corner = available.topLeft() + QPoint((available.width() - frame.width()) / 2,
                                               (available.height() - frame.height()) / 2);
  // Into the free area; where the window is larger, its left and bottom edges stay in it.
  corner.setX(std::clamp(corner.x(), available.left(),
                         std::max(available.left(), available.right() + 1 - frame.width())));
  const int lowest_top = available.bottom() + 1 - frame.height();
  corner.setY(lowest_top < available.top() ? lowest_top
                                           : std::clamp(corner.y(), available.top(), lowest_top));
  return corner;
}

}  // namespace zelkor
