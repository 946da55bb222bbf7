// SPDX-License-Identifier: GPL-3.0-or-later
// The Save window: its caption, the three choices and their group, the save through the file
// dialog (a test double here), the question before replacing a file, and a save that fails.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>

#include "dialog_kit/cp1251.h"
#include "support/fake_desktop.h"
#include "window/dlg_save.h"

namespace zelkor {
namespace {

// Drives the Save dialog with real clicks and keys, then checks its caption, its layout, the bytes
// on disk and what it asked of the desktop. A test that saves first loads a fake_desktop with the
// paths and answers to hand out, then installs it through desktop_override, shows the window until
// it has painted, and clicks. The fake also records the file requests and message boxes, which the
// test reads afterwards. Tests that install no desktop of their own run over the shared one that
// initTestCase sets up.
const fingering start_up{{0, 2, 2, 2, 0, 0}};
// Kept as CP1251 escapes because the expected file is compared byte for byte, while this source is
// UTF-8.
const QByteArray chord_prefix("\xC0\xEA\xEA\xEE\xF0\xE4: ");  // "Аккорд: "

// A file that cannot be opened gives a marker text, so a comparison fails showing "(no file)" and
// is not mistaken for an empty file.
QByteArray contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(no file)";
  return file.readAll();
}

// The QFile closes as it leaves scope, so the bytes are on disk before the window under test looks
// at the path.
void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Shows the window and waits for its first paint, which places the choices.
void show_painted(dlg_save& window) {
  // The caption serves as the signal: it is "Dialog" until the paint replaces it, so polling it
  // covers a paint that comes after the window is exposed. A failed check returns from this
  // helper, not from the test that called it.
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(window.windowTitle() != "Dialog");
}

// The choice k from the top once laid out: 0 text, 1 reduced, 2 full.
QRadioButton* choice(dlg_save& window, int k) {
  constexpr std::array<int, 3> ids{choice_text_id, choice_reduced_id, choice_full_id};
  return window.item_as<QRadioButton>(ids[static_cast<std::size_t>(k)]);
}

}  // namespace

class save_window_test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { guard_.emplace(background_); }
  // Qt Test pairs the slots by name: caption_data fills the rows, and caption runs once for each.
  // The other _data slots work the same way.
  void caption_data();
  void caption();
  void choices_after_the_first_paint();
  void saves_the_chosen_layout_data();
  void saves_the_chosen_layout();
  void cancelled_file_dialog_closes_without_writing();
  void a_failing_save_keeps_the_window_open();
  void asks_before_replacing_data();
  void asks_before_replacing();
  void enter_and_escape_close_without_saving_data();
  void enter_and_escape_close_without_saving();

 private:
  fake_desktop background_;
  // Optional so that the override starts in initTestCase and not with the object; declared after
  // background_, so it is destroyed before the desktop it was given.
  std::optional<desktop_override> guard_;
};

void save_window_test::caption_data() {
  QTest::addColumn<QString>("chord");
  QTest::addColumn<QString>("caption");
  QTest::newRow("start-up") << "A"
                            << QString::fromUtf8("Сохранение вида аккорда в файл (аккорд A)");
  QTest::newRow("unknown") << QString::fromUtf8("неизвестен")
                           << QString::fromUtf8(
                                  "Сохранение вида аккорда в файл (аккорд неизвестен)");
  QTest::newRow("recognized names")
      << "C6,Am7" << QString::fromUtf8("Сохранение вида аккорда в файл (аккорд C6,Am7)");
}

void save_window_test::caption() {
  QFETCH(QString, chord);
  QFETCH(QString, caption);
  // The window takes the chord as CP1251 bytes. The conversion is dereferenced unchecked, so a new
  // row must hold text that CP1251 can express.
  dlg_save window(*to_cp1251(chord), start_up);
  QCOMPARE(window.windowTitle(), QString("Dialog"));
  show_painted(window);
  QCOMPARE(window.windowTitle(), caption);
}

void save_window_test::choices_after_the_first_paint() {
  dlg_save window("A", start_up);
  show_painted(window);
  // "Текстовое" starts checked, the focus on "Сохранение"; the three choices sit at x 50,
  // y 30, 50, 70 and exclude each other.
  QVERIFY(choice(window, 0)->isChecked());
  QCOMPARE(window.focusWidget(), window.findChild<QWidget*>("save_button"));
  for (int k = 0; k < 3; ++k) {
    QCOMPARE(choice(window, k)->pos(), QPoint(50, 30 + 20 * k));
    // A radio button reacts to clicks on its indicator and label, not on its whole rectangle, so
    // the click goes near the top left corner; the centre of a wide button could miss.
    QTest::mouseClick(choice(window, k), Qt::LeftButton, {}, QPoint(5, 5));
    for (int other = 0; other < 3; ++other)
      QCOMPARE(choice(window, other)->isChecked(), other == k);
  }
  QStringList order;
  for (const QWidget* w : window.window_order()) order << w->objectName();
  QCOMPARE(order, QStringList({"save_button", "layout_group", "cancel_button", "choice_text",
                               "choice_reduced", "choice_full"}));
}

void save_window_test::saves_the_chosen_layout_data() {
  QTest::addColumn<int>("choose");  // -1: the choices are not touched
  QTest::addColumn<QByteArray>("bytes");

  QTest::newRow("untouched: text") << -1 << chord_prefix + "A (E,B,G,D,A,E): (022200)\n";
  QTest::newRow("text") << 0 << chord_prefix + "A (E,B,G,D,A,E): (022200)\n";
  // One line per fret, one column per string, with the lowest string at the left. That is the
  // reverse of start_up, which begins with the highest: its 2s at indexes 1, 2 and 3 become stars
  // in columns 5, 4 and 3 of the line for fret 2.
  QTest::newRow("reduced") << 1
                           << chord_prefix +
                                  "A (E,B,G,D,A,E): \n"
                                  "    1  | | | | | | \n"
                                  "    2  | | * * * | \n"
                                  "    3  | | | | | | \n";
  // One line per string in start_up's own order, the highest on top. The place in the line is the
  // fret, so fret 2 puts the star second of the 14 characters, and an open string has none.
  QTest::newRow("full") << 2
                        << chord_prefix +
                               "A\n"
                               "E --------------\n"
                               "B -*------------\n"
                               "G -*------------\n"
                               "D -*------------\n"
                               "A --------------\n"
                               "E --------------\n";
}

void save_window_test::saves_the_chosen_layout() {
  QFETCH(int, choose);
  QFETCH(QByteArray, bytes);
  QTemporaryDir dir;
  const QString path = dir.filePath("chord.txt");
  fake_desktop desk;
  desktop_override use(desk);
  // The path names a file that does not exist yet, which is why no question is expected below.
  desk.files_to_choose = {path};
  dlg_save window("A", start_up);
  show_painted(window);
  if (choose >= 0) QTest::mouseClick(choice(window, choose), Qt::LeftButton, {}, QPoint(5, 5));
  // The click is delivered synchronously: the file dialog, the write and the closing are over when
  // it returns, so the checks need no waiting.
  QTest::mouseClick(window.findChild<QPushButton*>("save_button"), Qt::LeftButton);

  QCOMPARE(contents(path), bytes);
  QVERIFY(!window.isVisible());
  QCOMPARE(window.result(), int(QDialog::Accepted));
  QCOMPARE(desk.file_requests.size(), std::size_t{1});
  QCOMPARE(desk.file_requests[0].default_suffix, QString("txt"));
  QCOMPARE(desk.file_requests[0].filter, QString::fromUtf8("Текст (*.txt)"));
  QVERIFY(desk.file_requests[0].initial_path.isEmpty());
  QVERIFY(desk.messages.empty());
}

void save_window_test::cancelled_file_dialog_closes_without_writing() {
  QTemporaryDir dir;
  fake_desktop desk;
  desktop_override use(desk);
  // files_to_choose stays empty, which the fake treats as the user cancelling the file dialog.
  dlg_save window("A", start_up);
  show_painted(window);
  QTest::mouseClick(choice(window, 2), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(window.findChild<QPushButton*>("save_button"), Qt::LeftButton);
  QCOMPARE(desk.file_requests.size(), std::size_t{1});
  QVERIFY(!window.isVisible());
  QCOMPARE(window.chosen_layout(), layout::full);
  QVERIFY(QDir(dir.path()).isEmpty());
}

void save_window_test::a_failing_save_keeps_the_window_open() {
  QTemporaryDir dir;
  // The folder is missing, so the file cannot be created there and the save fails on any platform.
  const QString path = dir.filePath("no such folder/chord.txt");
  fake_desktop desk;
  desktop_override use(desk);
  desk.files_to_choose = {path};
  dlg_save window("A", start_up);
  show_painted(window);
  // A choice other than the default, so that the later check can tell a kept choice from one reset
  // to text.
  QTest::mouseClick(choice(window, 1), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(window.findChild<QPushButton*>("save_button"), Qt::LeftButton);

  // One stop box that names the file by its full path; the window stays with its choice.
  QCOMPARE(desk.messages.size(), std::size_t{1});
  QCOMPARE(desk.messages[0].icon, box_icon::stop);
  QVERIFY2(desk.messages[0].text.contains(path), qPrintable(desk.messages[0].text));
  QVERIFY(window.isVisible());
  QVERIFY(choice(window, 1)->isChecked());
  QVERIFY(!QFile::exists(path));
  QTest::mouseClick(window.findChild<QPushButton*>("cancel_button"), Qt::LeftButton);
  QVERIFY(!window.isVisible());
  QCOMPARE(window.result(), int(QDialog::Rejected));
}

void save_window_test::asks_before_replacing_data() {
  QTest::addColumn<bool>("replace");
  QTest::newRow("yes replaces") << true;
  QTest::newRow("no keeps the old file") << false;
}

void save_window_test::asks_before_replacing() {
  QFETCH(bool, replace);
  QTemporaryDir dir;
  const QString path = dir.filePath("old.txt");
  write(path, "old\n");
  fake_desktop desk;
  desktop_override use(desk);
  desk.files_to_choose = {path};  // after a "no", the file dialog is cancelled
  // With "no" the run goes: path handed out, question, refusal, second file dialog, no path left,
  // window closed. That makes two file requests but still one message.
  desk.answers = {replace ? box_answer::yes : box_answer::no};
  dlg_save window("A", start_up);
  show_painted(window);
  QTest::mouseClick(window.findChild<QPushButton*>("save_button"), Qt::LeftButton);

  QCOMPARE(desk.messages.size(), std::size_t{1});
  QCOMPARE(desk.messages[0].icon, box_icon::question);
  QCOMPARE(desk.messages[0].buttons, box_buttons::yes_no);
  QVERIFY(desk.messages[0].text.contains(path));
  if (replace) {
    QCOMPARE(contents(path), chord_prefix + "A (E,B,G,D,A,E): (022200)\n");
    QCOMPARE(desk.file_requests.size(), std::size_t{1});
  } else {
    QCOMPARE(contents(path), QByteArray("old\n"));
    // Back to the file dialog, on the same name.
    QCOMPARE(desk.file_requests.size(), std::size_t{2});
    QCOMPARE(desk.file_requests[1].initial_path, path);
  }
  QVERIFY(!window.isVisible());
}

void save_window_test::enter_and_escape_close_without_saving_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("result");
  QTest::newRow("Enter on a choice") << int(Qt::Key_Return) << int(QDialog::Accepted);
  QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

// Accepted does not by itself mean that a file was written: Enter on a choice gives that result
// without the file dialog ever being requested.
void save_window_test::enter_and_escape_close_without_saving() {
  QFETCH(int, key);
  QFETCH(int, result);
  fake_desktop desk;
  desktop_override use(desk);
  dlg_save window("A", start_up);
  show_painted(window);
  QTest::mouseClick(choice(window, 1), Qt::LeftButton, {}, QPoint(5, 5));
  // The key goes straight to the radio button, so this covers how the dialog treats a key its
  // choice does not use.
  QTest::keyClick(choice(window, 1), static_cast<Qt::Key>(key));
  QVERIFY(!window.isVisible());
  QCOMPARE(window.result(), result);
  QVERIFY(desk.file_requests.empty());
}

}  // namespace zelkor

// Supplies main with a QApplication, which widgets need, and runs the slots. The .moc include
// after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(zelkor::save_window_test)
#include "save_window_test.moc"
