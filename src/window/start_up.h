// SPDX-License-Identifier: GPL-3.0-or-later
// What the window program settles before it opens a window: its command line, whether there
// is a display to open it on, and where on the screen the window goes.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace zelkor {

enum class start_action { open_window, show_help, show_version, refuse };

struct start_request {
  start_action action = start_action::open_window;
  QString output;    // what to print: the help, the version, or the one-line complaint
  QString display;   // the value of -display, if given
  QString platform;  // the value of -platform, if given
  bool platform_given = false;  // -platform was given, even with an empty value
  QString platform_plugin_path;  // the value of -platformpluginpath, if given
  bool standard = false;     // --standard: the standard notation for this run
  bool left_handed = false;  // --left-handed: the left-handed board for this run
};

// Exit statuses of the window program.
inline constexpr int exit_no_display = 1;
inline constexpr int exit_bad_usage = 2;

// The command line, the program's name first. --help and --version answer on the terminal;
// --standard and --left-handed choose the standard notation and the left-handed board for the
// run, whatever the settings say, without changing them;
// Qt's own options (-platform NAME, -display DISPLAY, -style NAME, ...) are left for Qt; any
// other option or argument is refused in one line:
// read_command_line({"zelkor", "--frobnicate"}).output == "zelkor: unknown option
// '--frobnicate'; see zelkor --help".
start_request read_command_line(const QStringList& arguments);

// How long the display check waits for a display server's answer: a server on this machine
// answers in milliseconds, one across a slow network in well under a second.
inline constexpr std::chrono::milliseconds display_deadline{5000};

// A platform named by -platform or QT_QPA_PLATFORM that Qt has no plugin for, in one line, or
// nullopt: read_command_line({"zelkor", "-platform", "nosuch"}) gives "zelkor: unknown
// platform 'nosuch'; the platforms here are eglfs, ..., xcb". Qt itself would abort.
std::optional<QString> platform_problem(const start_request& request);

// Why no window can be opened, in one line, or nullopt when it can be. Each platform Qt would
// try in turn is tried first the way Qt will: the Wayland compositor (where WAYLAND_DISPLAY or
// XDG_SESSION_TYPE=wayland put Wayland first) and the X server (Qt's choice otherwise) are
// asked for a connection, so that a missing, dead or silent server is told in one line,
// within `deadline`, instead of a hang or Qt's abort.
std::optional<QString> display_problem(const start_request& request,
                                       std::chrono::milliseconds deadline = display_deadline);

// Closes the display check's connection to the X server, which display_problem keeps open
// when the server answers: call it once Qt has made its own. An X server resets itself when
// its last client leaves, and refuses connections while it does; with the check's
// connection closed first, Qt's would meet that reset now and then (3 starts in 40 on an
// Xvfb of its own).
void release_display_check();

// The top-left corner for a window of `frame` size on a screen whose free area is
// `available`: centred, and moved wholly into the free area; a window larger than the area
// keeps its left edge and its bottom (where the buttons are) in it.
QPoint place_on_screen(QSize frame, const QRect& available);

}  // namespace zelkor
