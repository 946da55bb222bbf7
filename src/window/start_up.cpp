// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line, its display check and the window's place.
#include "window/start_up.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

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
      "Usage: zelkor [--help | --version] [--standard] [--left-handed] [Qt options]\n"
      "Opens the Zelkor window: builds a guitar chord from its name and names the chord\n"
      "of a fingering set on the fretboard.\n"
      "\n"
      "Options:\n"
      "  -h, --help     Show this help and exit.\n"
      "  -v, --version  Show the version and exit.\n"
      "  --standard     Name chords with the international symbols (Am7, Bb, D/F#) for\n"
      "                 this run, whatever the window menu last chose.\n"
      "  --left-handed  Draw the fretboard for a left-handed player for this run.\n"
      "\n"
      "Qt's own options, such as -platform NAME and -display DISPLAY, are passed on to Qt.\n"
      "The window speaks English where the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)\n"
      "asks for English, and Russian otherwise.\n"
      "\n"
      "Exit status: 0 when the window was closed or the help or version shown; 1 when no\n"
      "display could be opened; 2 for an unknown option or platform.\n");
}

QString environment(const char* name) { return qEnvironmentVariable(name); }

// Text from outside (an argument, a display name, a path) as a message shows it on the
// terminal: each control, format or separator character (a line feed, CSI U+009B, the
// override U+202E) spelled out as the \xHH of its UTF-8 bytes, so that none can break the
// line, drive the terminal or reorder what it shows: "a\nb" => a\x0Ab.
QString printable(const QString& text) {
  QString shown;
  for (const char32_t c : text.toUcs4()) {
    switch (QChar::category(c)) {
      case QChar::Other_Control:
      case QChar::Other_Format:
      case QChar::Separator_Line:
      case QChar::Separator_Paragraph:
        for (const char byte : QString::fromUcs4(&c, 1).toUtf8()) {
          const auto b = static_cast<unsigned char>(byte);
          shown += QLatin1String("\\x");
          shown += QLatin1Char("0123456789ABCDEF"[b >> 4]);
          shown += QLatin1Char("0123456789ABCDEF"[b & 0xF]);
        }
        break;
      default:
        shown += QString::fromUcs4(&c, 1);
    }
  }
  return shown;
}

// QCommandLineParser's complaint as a clause of ours: "Missing value after '-platform'." reads
// "missing value after '-platform'".
QString as_clause(QString text) {
  while (text.endsWith(QLatin1Char('.'))) text.chop(1);
  if (!text.isEmpty()) text[0] = text[0].toLower();
  return text;
}

// The platform named by -platform, else by QT_QPA_PLATFORM, and which of the two named it;
// an empty name when neither did.
struct named_platform {
  QString value;
  const char* source = nullptr;
};

named_platform chosen_platform(const start_request& request) {
  if (request.platform_given) return {request.platform, "-platform"};
  const QString from_environment = environment("QT_QPA_PLATFORM");
  if (!from_environment.isEmpty()) return {from_environment, "QT_QPA_PLATFORM"};
  return {};
}

// The plugins Qt would try, in order, for a platform value: "wayland;xcb:nograb" gives
// {"wayland", "xcb"} (after a colon come the plugin's own arguments).
QStringList plugin_names(const QString& value) {
  QStringList names;
  for (const QString& entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
    if (!name.isEmpty()) names << name.toLower();
  }
  return names;
}

// What Qt tries without a platform named: Wayland first in a Wayland session, then X11.
QStringList default_plugin_names() {
  if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
      environment("XDG_SESSION_TYPE") == QLatin1String("wayland")) {
    return {QStringLiteral("wayland"), QStringLiteral("xcb")};
  }
  return {QStringLiteral("xcb")};
}

// The keys of the platform plugins Qt can load here, lower case and sorted: those in the
// folder of -platformpluginpath and QT_QPA_PLATFORM_PLUGIN_PATH, those in the "platforms"
// folder of Qt's plugin paths, and any built in. Reading a plugin's keys loads no code.
QStringList platform_plugin_keys(const start_request& request) {
  const QLatin1String platform_interface("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");
  QStringList keys;
  const auto add_keys = [&](const QJsonObject& meta) {
    if (!meta.value(QLatin1String("IID")).toString().startsWith(platform_interface)) return;
    const QJsonArray plugin_keys =
        meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
    for (const QJsonValue& key : plugin_keys) keys << key.toString().toLower();
  };
  QStringList folders{request.platform_plugin_path, environment("QT_QPA_PLATFORM_PLUGIN_PATH")};
  for (const QString& path : QCoreApplication::libraryPaths())
    folders << path + QLatin1String("/platforms");
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
      if (QLibrary::isLibrary(file.fileName()))
        add_keys(QPluginLoader(file.absoluteFilePath()).metaData());
    }
  }
  for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins()) add_keys(plugin.metaData());
  keys.removeAll(QString());
  keys.sort();
  keys.removeDuplicates();
  return keys;
}

// The check's connection to the X server, kept open until release_display_check(): an X
// server that loses its last client resets itself, and while it does it refuses the next
// connection, which would be Qt's.
xcb_connection_t* held_connection = nullptr;

// Connects to the X server of `name` within the deadline: 0 with the connection held, the
// xcb error of a refused connection, or nullopt for silence. The connection is made on a
// thread of its own, which a silent server leaves waiting: it is let go, and closes the
// connection itself should the server ever answer.
std::optional<int> connect_x_within(const QByteArray& name, std::chrono::milliseconds deadline) {
  struct shared_answer {
    std::mutex mutex;
    std::condition_variable given;
    std::optional<int> error;
    xcb_connection_t* connection = nullptr;
    bool abandoned = false;
  };
  const auto shared = std::make_shared<shared_answer>();
  std::thread([shared, name] {
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const int error = xcb_connection_has_error(connection);
    const std::lock_guard lock(shared->mutex);
    if (error != 0 || shared->abandoned) {
      xcb_disconnect(connection);
    } else {
      shared->connection = connection;
    }
    shared->error = error;
    shared->given.notify_one();
  }).detach();
  std::unique_lock lock(shared->mutex);
  shared->given.wait_for(lock, deadline, [&] { return shared->error.has_value(); });
  if (!shared->error) {
    shared->abandoned = true;
    return std::nullopt;
  }
  if (shared->connection != nullptr) {
    release_display_check();
    held_connection = shared->connection;
  }
  return shared->error;
}

QString seconds_text(std::chrono::milliseconds deadline) {
  const double seconds = static_cast<double>(deadline.count()) / 1000.0;
  return seconds == 1.0 ? QStringLiteral("1 second")
                        : QStringLiteral("%1 seconds").arg(seconds, 0, 'g', 3);
}

// Why the X server of the display cannot be used: the display ("" when DISPLAY is not set)
// and what is wrong there.
struct x_failure {
  QString display;
  QString why;
  QString clause;  // the same as one clause of a longer message
};

std::optional<x_failure> x_problem(const start_request& request,
                                   std::chrono::milliseconds deadline) {
  const QString display = request.display.isEmpty() ? environment("DISPLAY") : request.display;
  if (display.isEmpty()) return x_failure{{}, {}, QStringLiteral("DISPLAY is not set")};
  const QByteArray name = display.toLocal8Bit();
  const std::optional<int> error = connect_x_within(name, deadline);
  if (!error) {
    const QString seconds = seconds_text(deadline);
    return x_failure{
        display, QStringLiteral("the X server there has not answered in %1").arg(seconds),
        QStringLiteral("the X server at %1 has not answered in %2").arg(printable(display), seconds)};
  }
  if (*error == 0) return std::nullopt;
  return x_failure{display, QStringLiteral("no X server answers there"),
                   QStringLiteral("no X server answers at %1").arg(printable(display))};
}

// Connects to a Unix socket within the deadline: 0, or the errno of the failure (ETIMEDOUT
// for silence).
int connect_unix(const QByteArray& path, std::chrono::milliseconds deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return ENAMETOOLONG;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return errno;
  int error = 0;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    error = errno;
    if (error == EINPROGRESS || error == EAGAIN) {
      pollfd ready{fd, POLLOUT, 0};
      if (poll(&ready, 1, static_cast<int>(deadline.count())) == 1) {
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
      } else {
        error = ETIMEDOUT;
      }
    }
  }
  close(fd);
  return error;
}

// Why the Wayland compositor cannot be used, as a clause; nullopt when its socket takes a
// connection and Qt has the plugin to speak to it. The socket is found as the Wayland client library finds it: WAYLAND_DISPLAY
// (wayland-0 when unset), a path of its own when it begins with "/", else a name in
// XDG_RUNTIME_DIR; a socket handed down in WAYLAND_SOCKET is taken as it is.
std::optional<QString> wayland_problem(const QStringList& plugin_keys,
                                       std::chrono::milliseconds deadline) {
  const bool plugin = plugin_keys.contains(QLatin1String("wayland"));
  const QString no_plugin = QStringLiteral("Qt has no Wayland platform plugin here");
  if (!environment("WAYLAND_SOCKET").isEmpty()) return plugin ? std::nullopt : std::optional(no_plugin);
  QString name = environment("WAYLAND_DISPLAY");
  if (name.isEmpty()) name = QStringLiteral("wayland-0");
  QString path = name;
  if (!name.startsWith(QLatin1Char('/'))) {
    const QString runtime = environment("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
      return QStringLiteral("the Wayland display %1 is not found: XDG_RUNTIME_DIR is not set")
          .arg(printable(name));
    path = runtime + QLatin1Char('/') + name;
  }
  const int error = connect_unix(QFile::encodeName(path), deadline);
  if (error == 0) return plugin ? std::nullopt : std::optional(no_plugin);
  if (error == ETIMEDOUT) {
    return QStringLiteral("the Wayland compositor at %1 has not answered in %2")
        .arg(printable(path), seconds_text(deadline));
  }
  return QStringLiteral("no Wayland compositor answers at %1 (%2)")
      .arg(printable(path), QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace

start_request read_command_line(const QStringList& arguments) {
  QCommandLineParser parser;
  // Qt's options are single-dash words ("-platform"), not bundles of letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
  const QCommandLineOption standard(QStringLiteral("standard"));
  const QCommandLineOption left_handed(QStringLiteral("left-handed"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(standard);
  parser.addOption(left_handed);
  for (const char* name : qt_value_options) {
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("value")));
  }
  for (const char* name : qt_flag_options)
    parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

  start_request request;
  if (!parser.parse(arguments)) {
    QString what = as_clause(parser.errorText());
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      // As typed: "-foo" or "--foo", without a value given with "=".
      for (const QString& argument : arguments.mid(1)) {
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        QString name = option;
        while (name.startsWith(QLatin1Char('-'))) name.remove(0, 1);
        if (name == unknown.front()) {
          what = QStringLiteral("unknown option '%1'").arg(printable(option));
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
                         .arg(printable(parser.positionalArguments().front()));
    return request;
  }
  if (parser.isSet(help)) {
    request.action = start_action::show_help;
    request.output = help_text();
  } else if (parser.isSet(version)) {
    request.action = start_action::show_version;
    request.output = QStringLiteral("zelkor " ZELKOR_VERSION "\n");
  }
  request.standard = parser.isSet(standard);
  request.left_handed = parser.isSet(left_handed);
  request.display = parser.value(QStringLiteral("display"));
  request.platform = parser.value(QStringLiteral("platform"));
  request.platform_given = parser.isSet(QStringLiteral("platform"));
  request.platform_plugin_path = parser.value(QStringLiteral("platformpluginpath"));
  return request;
}

std::optional<QString> platform_problem(const start_request& request) {
  const named_platform named = chosen_platform(request);
  if (named.source == nullptr) return std::nullopt;
  const QStringList keys = platform_plugin_keys(request);
  const QStringList names = plugin_names(named.value);
  // Qt tries each plugin of a list in turn: one that it has is enough to go on.
  if (std::any_of(names.begin(), names.end(), [&](const QString& n) { return keys.contains(n); }))
    return std::nullopt;
  const QString where = named.source == QLatin1String("-platform")
                            ? QString()
                            : QStringLiteral(" in %1").arg(QLatin1String(named.source));
  return QStringLiteral("zelkor: unknown platform '%1'%2; the platforms here are %3")
      .arg(printable(named.value), where,
           keys.isEmpty() ? QStringLiteral("none") : keys.join(QLatin1String(", ")));
}

std::optional<QString> display_problem(const start_request& request,
                                       std::chrono::milliseconds deadline) {
  const named_platform named = chosen_platform(request);
  const QStringList names =
      named.source == nullptr ? default_plugin_names() : plugin_names(named.value);
  const QStringList keys = platform_plugin_keys(request);
  // The reason each display platform of the list fails; the window opens on the first that
  // does not.
  QStringList reasons;
  std::optional<x_failure> x_only;
  for (const QString& name : names) {
    if (name == QLatin1String("xcb")) {
      const std::optional<x_failure> problem = x_problem(request, deadline);
      if (!problem) return std::nullopt;
      x_only = problem;
      reasons << problem->clause;
    } else if (name.startsWith(QLatin1String("wayland"))) {
      const std::optional<QString> problem = wayland_problem(keys, deadline);
      if (!problem) return std::nullopt;
      reasons << *problem;
    } else if (keys.contains(name)) {
      // offscreen, vnc, eglfs...: Qt's own to open.
      return std::nullopt;
    }
  }
  if (reasons.isEmpty()) return std::nullopt;  // no plugin at all: platform_problem tells
  if (reasons.size() == 1 && x_only) {
    if (x_only->display.isEmpty())
      return QStringLiteral("zelkor: cannot open the display: DISPLAY is not set");
    return QStringLiteral("zelkor: cannot open the display %1: %2").arg(printable(x_only->display), x_only->why);
  }
  return QStringLiteral("zelkor: cannot open the display: ") +
         reasons.join(QLatin1String(", and "));
}

void release_display_check() {
  if (held_connection != nullptr) xcb_disconnect(held_connection);
  held_connection = nullptr;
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
