// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's start: its command line, the display check and the window's place on
// a screen, without a window.
#include "window/start_up.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTest>

#include "zelkor/version.h"

namespace zelkor {

// Feeds tables of command lines, environment values and screen rectangles to the start-up
// functions and compares what comes back, with no widget made. Qt Test runs a slot ending in _data
// first, then the slot without that ending once per row, where QFETCH takes the columns by name.
// The display and platform checks take the request that read_command_line returns, so their tests
// go through the parser too. The tests with a platform_env column change the environment of the
// whole process and put it back before the first check that could leave the function.
class start_up_test : public QObject {
  Q_OBJECT

 private slots:
  void choices_for_the_run_data();
  void choices_for_the_run();
  void command_line_data();
  void command_line();
  void qt_options_are_passed_on();
  void display_problem_data();
  void display_problem();
  void a_silent_x_server_is_given_up_at_the_deadline();
  void platform_problem_data();
  void platform_problem();
  void place_on_screen_data();
  void place_on_screen();
};

// The action column is a plain int, so the enum needs no meta-type declaration to travel through
// the table.
void start_up_test::command_line_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("action");
  QTest::addColumn<QString>("output");  // its beginning
  // The macro is joined to its neighbours by the preprocessor, so it has to be a string literal
  // itself.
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
  // The complaint names the option without its value: '--colour=red' is reported as '--colour'.
  QTest::newRow("unknown with a value") << QStringList{"--colour=red"} << int(start_action::refuse)
                                        << "zelkor: unknown option '--colour'; see zelkor --help\n";
  QTest::newRow("unknown single dash") << QStringList{"-x"} << int(start_action::refuse)
                                       << "zelkor: unknown option '-x'; see zelkor --help\n";
  QTest::newRow("an argument") << QStringList{"am7"} << int(start_action::refuse)
                               << "zelkor: unexpected argument 'am7'; see zelkor --help\n";
  // What would drive the terminal or reorder the line is spelled out as its UTF-8 bytes.
  QTest::newRow("an option that clears the screen")
      << QStringList{"--x\x1B[2J"} << int(start_action::refuse)
      << "zelkor: unknown option '--x\\x1B[2J'; see zelkor --help\n";
  // U+202E is the three bytes E2 80 AE in UTF-8. The doubled backslashes make the expected text
  // hold a visible \xE2, not the byte itself.
  QTest::newRow("an argument with a right-to-left override")
      << QStringList{QStringLiteral("txt.\u202Eexe")} << int(start_action::refuse)
      << "zelkor: unexpected argument 'txt.\\xE2\\x80\\xAEexe'; see zelkor --help\n";
  // C1 controls take two bytes in UTF-8: U+009B becomes C2 9B and U+0085 becomes C2 85. The plain
  // characters between them, "2Jb", come through unchanged.
  QTest::newRow("an argument with a C1 control")
      << QStringList{QStringLiteral("a\u009B2Jb\u0085")} << int(start_action::refuse)
      << "zelkor: unexpected argument 'a\\xC2\\x9B2Jb\\xC2\\x85'; see zelkor --help\n";
  // Just the program's prefix is fixed here, so the words after it may differ; command_line still
  // demands that the complaint is one line.
  QTest::newRow("Qt's option without its value")
      << QStringList{"-platform"} << int(start_action::refuse) << "zelkor: ";
  QTest::newRow("Qt's option without its value, in our words")
      << QStringList{"-display"} << int(start_action::refuse)
      << "zelkor: missing value after '-display'; see zelkor --help\n";
}

void start_up_test::command_line() {
  QFETCH(QStringList, arguments);
  QFETCH(int, action);
  QFETCH(QString, output);
  // The parser gets the whole line with the program's name first, as main receives it, so each row
  // lists just what follows the name.
  const start_request request = read_command_line(QStringList{"zelkor"} + arguments);
  QCOMPARE(int(request.action), action);
  // Every string starts with the empty string, so a row that expects no output needs this stricter
  // check; startsWith would accept any text.
  if (output.isEmpty()) {
    QVERIFY(request.output.isEmpty());
  } else {
    QVERIFY2(request.output.startsWith(output), qPrintable(request.output));
  }
  // A complaint is one line.
  if (request.action == start_action::refuse) QCOMPARE(request.output.count('\n'), 1);
}

void start_up_test::choices_for_the_run_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("standard");
  QTest::addColumn<bool>("left_handed");
  QTest::newRow("none") << QStringList{} << false << false;
  QTest::newRow("--standard") << QStringList{"--standard"} << true << false;
  QTest::newRow("--left-handed") << QStringList{"--left-handed"} << false << true;
  // Qt's option and its value come first: "offscreen" has to be taken as the value of -platform,
  // not refused as a stray argument, and the two choices after it must still be found.
  QTest::newRow("both, with Qt's options")
      << QStringList{"-platform", "offscreen", "--left-handed", "--standard"} << true << true;
}

// --standard and --left-handed open the window, in that choice.
void start_up_test::choices_for_the_run() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, standard);
  QFETCH(bool, left_handed);
  const start_request request = read_command_line(QStringList{"zelkor"} + arguments);
  QCOMPARE(int(request.action), int(start_action::open_window));
  QCOMPARE(request.standard, standard);
  QCOMPARE(request.left_handed, left_handed);
  // Whatever the row, the help text has to name both options, so that neither can be dropped from
  // it unnoticed.
  const start_request help = read_command_line({"zelkor", "--help"});
  QVERIFY(help.output.contains("--standard") && help.output.contains("--left-handed"));
}

void start_up_test::qt_options_are_passed_on() {
  // -style with its value and -reverse have no field compared below. What counts for them is that
  // the action stays open_window, where an unknown option would give refuse.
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
  // DISPLAY is empty here as in the next row; the platform alone makes the difference between no
  // problem and a complaint.
  QTest::newRow("offscreen needs no display") << "offscreen"
                                              << "" << QStringList{} << none;
  QTest::newRow("no DISPLAY") << ""
                              << "" << QStringList{}
                              << "zelkor: cannot open the display: DISPLAY is not set";
  // Display 97 of this machine has no server: no socket to connect to.
  QTest::newRow("a DISPLAY no server answers")
      << ""
      << ":97" << QStringList{} << "zelkor: cannot open the display :97: no X server answers there";
  // DISPLAY is empty, so the :98 in the complaint can come from nowhere but the command line.
  QTest::newRow("xcb by name, -display") << "xcb"
                                         << "" << QStringList{"-display", ":98"}
                                         << "zelkor: cannot open the display :98: no X server "
                                            "answers there";
  // Without its arguments this row would equal "no DISPLAY" and end in a complaint, so it shows
  // that -platform is taken into account.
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
  const QByteArray saved_session = qgetenv("XDG_SESSION_TYPE");
  qputenv("QT_QPA_PLATFORM", platform_env.toLatin1());
  qputenv("DISPLAY", display_env.toLatin1());
  // A desktop running the test may have a Wayland session, which these two variables would reveal.
  // With them gone the row depends on its own columns and not on the machine.
  qunsetenv("WAYLAND_DISPLAY");
  qunsetenv("XDG_SESSION_TYPE");
  // The namespace is spelled out because the test slot has the same name and would hide the
  // function under test.
  const std::optional<QString> found =
      zelkor::display_problem(read_command_line(QStringList{"zelkor"} + arguments));
  // The environment is put back before the comparison, since a failing QCOMPARE returns at once
  // and would leave the row's values to the tests that follow.
  qputenv("QT_QPA_PLATFORM", saved_platform);
  qputenv("DISPLAY", saved_display);
  // qgetenv gives an empty array for a variable that is not set, so an empty one stays unset.
  if (!saved_wayland.isEmpty()) qputenv("WAYLAND_DISPLAY", saved_wayland);
  if (!saved_session.isEmpty()) qputenv("XDG_SESSION_TYPE", saved_session);
  // No problem is an optional without a value; it is compared as an empty string, the way the rows
  // write it.
  QCOMPARE(found.value_or(QString()), problem);
}

// A server on the loopback that takes the connection and never answers, as a hung X server
// does: the check gives up at its deadline and says so.
void start_up_test::a_silent_x_server_is_given_up_at_the_deadline() {
  // The result needs no check of its own: with an invalid socket every bind fails, display stays
  // empty and the check after the loop reports it.
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  QString display;
  for (int number = 40; number < 100 && display.isEmpty(); ++number) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<quint16>(6000 + number));
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
      display = QStringLiteral("127.0.0.1:%1").arg(number);
  }
  // Listening without ever calling accept is enough: the kernel completes the connection from the
  // backlog, so the client connects and then waits for a reply that does not come.
  QVERIFY2(!display.isEmpty() && listen(listener, 4) == 0, "no free port on the loopback");
  QElapsedTimer timer;
  timer.start();
  const std::optional<QString> found = zelkor::display_problem(
      read_command_line({"zelkor", "-platform", "xcb", "-display", display}),
      std::chrono::milliseconds(400));
  // Read before anything else is done, so that the time covers the check alone.
  const qint64 took = timer.elapsed();
  close(listener);
  QCOMPARE(found.value_or(QString()),
           QStringLiteral("zelkor: cannot open the display %1: the X server there has not "
                          "answered in 0.4 seconds")
               .arg(display));
  // The lower bound shows that the check really waited and was not turned away at once; the upper
  // one leaves a slow machine some room but catches a deadline that was not applied.
  QVERIFY2(took >= 400 && took < 2000, qPrintable(QString::number(took)));
}

void start_up_test::platform_problem_data() {
  QTest::addColumn<QString>("platform_env");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("problem");  // its beginning; empty: none
  const QString none;
  QTest::newRow("no platform named") << "" << QStringList{} << none;
  QTest::newRow("-platform offscreen") << "" << QStringList{"-platform", "offscreen"} << none;
  QTest::newRow("Qt matches the name in any case")
      << "" << QStringList{"-platform", "OffScreen"} << none;
  // What follows the colon is for the plugin, so "xcb" is the name to look up.
  QTest::newRow("with the plugin's arguments")
      << "" << QStringList{"-platform", "xcb:nograb"} << none;
  QTest::newRow("a list of which Qt has one")
      << "" << QStringList{"-platform", "nosuch;offscreen"} << none;
  // The expected text stops where the list of platforms begins, because that list depends on the
  // Qt installed.
  QTest::newRow("-platform nosuch")
      << "" << QStringList{"-platform", "nosuch"}
      << "zelkor: unknown platform 'nosuch'; the platforms here are ";
  QTest::newRow("QT_QPA_PLATFORM=nosuch")
      << "nosuch" << QStringList{}
      << "zelkor: unknown platform 'nosuch' in QT_QPA_PLATFORM; the platforms here are ";
  QTest::newRow("-platform with an empty value")
      << "" << QStringList{"-platform", ""}
      << "zelkor: unknown platform ''; the platforms here are ";
  // Split at the semicolon this gives nothing but empty names, which must count as unknown and not
  // as no choice at all.
  QTest::newRow("-platform with only separators")
      << "" << QStringList{"-platform", ";"}
      << "zelkor: unknown platform ';'; the platforms here are ";
  // The variable's "nosuch" is refused when it stands alone, as a row above shows, so no complaint
  // here means that the command line wins.
  QTest::newRow("-platform before QT_QPA_PLATFORM")
      << "nosuch" << QStringList{"-platform", "offscreen"} << none;
}

void start_up_test::platform_problem() {
  QFETCH(QString, platform_env);
  QFETCH(QStringList, arguments);
  QFETCH(QString, problem);
  const QByteArray saved_platform = qgetenv("QT_QPA_PLATFORM");
  qputenv("QT_QPA_PLATFORM", platform_env.toLatin1());
  const std::optional<QString> found =
      zelkor::platform_problem(read_command_line(QStringList{"zelkor"} + arguments));
  qputenv("QT_QPA_PLATFORM", saved_platform);
  // No problem has to be an optional without a value. An empty message would pass startsWith, so
  // this case is settled first.
  if (problem.isEmpty()) {
    QVERIFY2(!found, qPrintable(found.value_or(QString())));
    return;
  }
  QVERIFY(found.has_value());
  QVERIFY2(found->startsWith(problem), qPrintable(*found));
  // The list names the platforms Qt has here, the one this test runs on among them.
  QVERIFY2(found->contains(QLatin1String("offscreen")), qPrintable(*found));
  QVERIFY(!found->contains(QLatin1Char('\n')));
}

void start_up_test::place_on_screen_data() {
  QTest::addColumn<QSize>("frame");
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QPoint>("corner");
  // The free space is halved on each axis: (1280 - 600) / 2 = 340 and (1024 - 300) / 2 = 362.
  QTest::newRow("centred") << QSize(600, 300) << QRect(0, 0, 1280, 1024) << QPoint(340, 362);
  // The offset of the free area is added after halving: 40 + (984 - 300) / 2 = 382.
  QTest::newRow("below a panel") << QSize(600, 300) << QRect(0, 40, 1280, 984) << QPoint(340, 382);
  QTest::newRow("exactly the screen") << QSize(640, 300) << QRect(0, 0, 640, 300) << QPoint(0, 0);
  // Centring would put the left edge at (640 - 700) / 2 = -30; it is held at 0 and the surplus
  // hangs over on the right.
  QTest::newRow("too wide: left edge in")
      << QSize(700, 300) << QRect(0, 0, 640, 480) << QPoint(0, 90);
  // Too low for the whole window: its bottom, where the buttons are, stays on the screen.
  QTest::newRow("too low: buttons in")
      << QSize(600, 320) << QRect(0, 30, 800, 270) << QPoint(100, -20);
  // The screen's own origin counts: 1280 + (1024 - 600) / 2 = 1492.
  QTest::newRow("a second screen")
      << QSize(600, 300) << QRect(1280, 0, 1024, 768) << QPoint(1492, 234);
}

void start_up_test::place_on_screen() {
  QFETCH(QSize, frame);
  QFETCH(QRect, available);
  QFETCH(QPoint, corner);
  const QPoint placed = zelkor::place_on_screen(frame, available);
  QCOMPARE(placed, corner);
  // QRect's bottom is top + height - 1. In the "too low" row that is -20 + 320 - 1 = 299 for the
  // window and 30 + 270 - 1 = 299 for the free area, so they just meet.
  const QRect window(placed, frame);
  // The bottom edge with the buttons is always in the free area.
  QVERIFY(window.bottom() <= available.bottom());
  QVERIFY(window.left() >= available.left());
}

}  // namespace zelkor

// The moc output is included below because a Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(zelkor::start_up_test)
#include "start_up_test.moc"
