// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's start: its command line, the display check and the window's place on
// a screen, without a window.
#include "window/start_up.h"

#include <QTest>

#include "zelkor/version.h"

namespace zelkor {

class start_up_test : public QObject {
  Q_OBJECT

 private slots:
  void command_line_data();
  void command_line();
  void qt_options_are_passed_on();
  void display_problem_data();
  void display_problem();
  void place_on_screen_data();
  void place_on_screen();
};

void start_up_test::command_line_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("action");
  QTest::addColumn<QString>("output");  // its beginning
  const QString version = QStringLiteral("zelkor " ZELKOR_VERSION "\n");
  QTest::newRow("none") << QStringList{} << int(start_action::open_window) << QString();
  QTest::newRow("--help") << QStringList{"--help"} << int(start_action::show_help)
                          << "Usage: zelkor";
  QTest::newRow("-h") << QStringList{"-h"} << int(start_action::show_help) << "Usage: zelkor";
  QTest::newRow("--version") << QStringList{"--version"} << int(start_action::show_version)
                             << version;
  QTest::newRow("-v") << QStringList{"-v"} << int(start_action::show_version) << version;
  QTest::newRow("unknown long") << QStringList{"--frobnicate"} << int(start_action::refuse)
                                << "zelkor: unknown option '--frobnicate'; see zelkor --help\n";
  QTest::newRow("unknown with a value") << QStringList{"--colour=red"} << int(start_action::refuse)
                                        << "zelkor: unknown option '--colour'; see zelkor --help\n";
  QTest::newRow("unknown single dash") << QStringList{"-x"} << int(start_action::refuse)
                                       << "zelkor: unknown option '-x'; see zelkor --help\n";
  QTest::newRow("an argument") << QStringList{"am7"} << int(start_action::refuse)
                               << "zelkor: unexpected argument 'am7'; see zelkor --help\n";
  QTest::newRow("Qt's option without its value")
      << QStringList{"-platform"} << int(start_action::refuse) << "zelkor: ";
}

void start_up_test::command_line() {
  QFETCH(QStringList, arguments);
  QFETCH(int, action);
  QFETCH(QString, output);
  const start_request request = read_command_line(QStringList{"zelkor"} + arguments);
  QCOMPARE(int(request.action), action);
  if (output.isEmpty()) {
    QVERIFY(request.output.isEmpty());
  } else {
    QVERIFY2(request.output.startsWith(output), qPrintable(request.output));
  }
  // A complaint is one line.
  if (request.action == start_action::refuse) QCOMPARE(request.output.count('\n'), 1);
}

void start_up_test::qt_options_are_passed_on() {
  const start_request request = read_command_line(
      {"zelkor", "-platform", "offscreen", "-display", ":7", "-style", "fusion", "-reverse"});
  QCOMPARE(int(request.action), int(start_action::open_window));
  QCOMPARE(request.platform, QStringLiteral("offscreen"));
  QCOMPARE(request.display, QStringLiteral(":7"));
}

void start_up_test::display_problem_data() {
  QTest::addColumn<QString>("platform_env");
  QTest::addColumn<QString>("display_env");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("problem");  // empty: none
  const QString none;
  QTest::newRow("offscreen needs no display") << "offscreen"
                                              << "" << QStringList{} << none;
  QTest::newRow("no DISPLAY") << ""
                              << "" << QStringList{}
                              << "zelkor: cannot open the display: DISPLAY is not set";
  // Display 97 of this machine has no server: no socket to connect to.
  QTest::newRow("a DISPLAY no server answers")
      << ""
      << ":97" << QStringList{} << "zelkor: cannot open the display :97: no X server answers there";
  QTest::newRow("xcb by name, -display") << "xcb"
                                         << "" << QStringList{"-display", ":98"}
                                         << "zelkor: cannot open the display :98: no X server "
                                            "answers there";
  QTest::newRow("-platform offscreen") << ""
                                       << "" << QStringList{"-platform", "offscreen"} << none;
}

void start_up_test::display_problem() {
  QFETCH(QString, platform_env);
  QFETCH(QString, display_env);
  QFETCH(QStringList, arguments);
  QFETCH(QString, problem);
  const QByteArray saved_platform = qgetenv("QT_QPA_PLATFORM");
  const QByteArray saved_display = qgetenv("DISPLAY");
  const QByteArray saved_wayland = qgetenv("WAYLAND_DISPLAY");
  qputenv("QT_QPA_PLATFORM", platform_env.toLatin1());
  qputenv("DISPLAY", display_env.toLatin1());
  qunsetenv("WAYLAND_DISPLAY");
  const std::optional<QString> found =
      zelkor::display_problem(read_command_line(QStringList{"zelkor"} + arguments));
  qputenv("QT_QPA_PLATFORM", saved_platform);
  qputenv("DISPLAY", saved_display);
  if (!saved_wayland.isEmpty()) qputenv("WAYLAND_DISPLAY", saved_wayland);
  QCOMPARE(found.value_or(QString()), problem);
}

void start_up_test::place_on_screen_data() {
  QTest::addColumn<QSize>("frame");
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QPoint>("corner");
  QTest::newRow("centred") << QSize(600, 300) << QRect(0, 0, 1280, 1024) << QPoint(340, 362);
  QTest::newRow("below a panel") << QSize(600, 300) << QRect(0, 40, 1280, 984) << QPoint(340, 382);
  QTest::newRow("exactly the screen") << QSize(640, 300) << QRect(0, 0, 640, 300) << QPoint(0, 0);
  QTest::newRow("too wide: left edge in")
      << QSize(700, 300) << QRect(0, 0, 640, 480) << QPoint(0, 90);
  // Too low for the whole window: its bottom, where the buttons are, stays on the screen.
  QTest::newRow("too low: buttons in")
      << QSize(600, 320) << QRect(0, 30, 800, 270) << QPoint(100, -20);
  QTest::newRow("a second screen")
      << QSize(600, 300) << QRect(1280, 0, 1024, 768) << QPoint(1492, 234);
}

void start_up_test::place_on_screen() {
  QFETCH(QSize, frame);
  QFETCH(QRect, available);
  QFETCH(QPoint, corner);
  const QPoint placed = zelkor::place_on_screen(frame, available);
  QCOMPARE(placed, corner);
  const QRect window(placed, frame);
  // The bottom edge with the buttons is always in the free area.
  QVERIFY(window.bottom() <= available.bottom());
  QVERIFY(window.left() >= available.left());
}

}  // namespace zelkor

QTEST_MAIN(zelkor::start_up_test)
#include "start_up_test.moc"
