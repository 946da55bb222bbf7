// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a user meets it: start-up, clicks on both sides of every zone boundary,
// the keyboard, the chord box, leaving, the picture's pixels, and the windows it opens.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "construct/parser.h"
#include "dialog_kit/cp1251.h"
#include "model/cp1251_literal.h"
#include "support/fake_desktop.h"
#include "support/tab_order.h"
#include "window/board/board_geometry.h"
#include "window/board/board_painter.h"
#include "window/dlg_chords.h"

namespace zelkor {
namespace {

QString shown(const std::string& cp1251) { return from_cp1251(cp1251); }

QList<int> frets_of(const built_chord& chord) {
  return QList<int>(chord.frets.frets.begin(), chord.frets.frets.end());
}

QRgb rgb_of(rgb c) { return qRgb(c.red, c.green, c.blue); }

// Shows the window and waits for its first paint, which lays out the controls.
void show_painted(dlg_chords& window) {
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(!window.need_layout());
}

// The same cycle, read from one of its stops.
QStringList from(QStringList cycle, const QString& first) {
  const qsizetype at = cycle.indexOf(first);
  if (at > 0) cycle = cycle.mid(at) + cycle.mid(0, at);
  return cycle;
}

// Runs `check` on the modal window that `open` brings up, then closes that window.
void with_modal(const char* what, const std::function<void()>& open,
                const std::function<void(QWidget*)>& check) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr) {
      seen = true;
      check(modal);
      modal->close();
    }
  });
  open();
  QVERIFY2(seen, what);
}

}  // namespace

class main_window_test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { guard_.emplace(background_); }
  void start_up();
  void chord_box_entries_data();
  void chord_box_entries();
  void tab_order_follows_the_layout();
  void picture_and_controls_fit_the_window();
  void clicks_data();
  void clicks();
  void clicks_name_the_chord();
  void cycling_keeps_to_the_built_chord();
  void show_incomplete_names_again();
  void a_right_click_beside_the_board_settles_the_text();
  void picking_an_entry_builds_at_the_next_paint();
  void typing_an_entry_is_no_pick_data();
  void typing_an_entry_is_no_pick();
  void opening_the_list_shows_the_typed_entry_data();
  void opening_the_list_shows_the_typed_entry();
  void enter_builds_data();
  void enter_builds();
  void escape_does_nothing();
  void a_name_that_does_not_parse();
  void leaving_data();
  void leaving();
  void one_message_per_click_and_none_while_painting();
  void a_click_beneath_the_start_fret_message_data();
  void a_click_beneath_the_start_fret_message();
  void chord_box_takes_only_windows_1251();
  void start_fret_takes_one_digit();
  void pixels_data();
  void pixels();
  void help_about_and_save_open();

 private:
  fake_desktop background_;
  std::optional<desktop_override> guard_;
};

void main_window_test::start_up() {
  dlg_chords window;
  // Before the first paint: the control values of a fresh window, the layout still to come.
  QCOMPARE(window.start_fret(), 0);
  QCOMPARE(window.show_incomplete(), false);
  QCOMPARE(shown(window.chord_name()), QString());
  QVERIFY(window.need_layout());
  QVERIFY(!window.rebuild_pending());
  show_painted(window);
  const built_chord& s = window.chord();
  QCOMPARE(window.windowTitle(), QString("Zelkor"));
  QCOMPARE(frets_of(s), QList<int>({0, 2, 2, 2, 0, 0}));
  QCOMPARE(shown(s.chord_text), QString("A"));
  QCOMPARE(shown(window.chord_name()), QString("A"));
  QCOMPARE(window.start_fret(), 0);
  QCOMPARE(window.show_incomplete(), false);
  QVERIFY(!window.rebuild_pending());
  auto* edit = window.findChild<QLineEdit*>("fret_edit");
  QCOMPARE(edit->text(), QString("0"));
  QCOMPARE(edit->maxLength(), 1);
  QVERIFY(!window.findChild<QCheckBox*>("incomplete_box")->isChecked());
  auto* box = window.findChild<QComboBox*>("chord_box");
  QCOMPARE(box->currentText(), QString("A"));
  QCOMPARE(box->currentIndex(), -1);
  QCOMPARE(box->count(), 192);
  QCOMPARE(window.focusWidget(), window.findChild<QWidget*>("show_button"));
  QVERIFY(window.windowIcon().availableSizes().contains(QSize(32, 32)));
  // Shown and painted, the window has loaded none of the libraries behind its modules: they
  // wait for the first picture, the first strum and the first print.
  QFile maps(QStringLiteral("/proc/self/maps"));
  QVERIFY(maps.open(QIODevice::ReadOnly));
  const QByteArray mapped = maps.readAll();
  QVERIFY(mapped.contains("libQt6Widgets"));
  for (const char* library : {"libQt6Svg", "libQt6Multimedia", "libQt6PrintSupport"}) {
    QVERIFY2(!mapped.contains(library), library);
  }
  // The icon's pixels are the PNG's, whichever reader took it.
  QCOMPARE(
      window.windowIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
      QImage(":/icons/zelkor-32.png").convertToFormat(QImage::Format_ARGB32));
}

void main_window_test::chord_box_entries_data() {
  QTest::addColumn<int>("entry");  // counted from 1
  QTest::addColumn<QString>("text");
  QTest::newRow("first") << 1 << "C";
  QTest::newRow("C minor") << 2 << "Cm";
  QTest::newRow("maj7 before +7") << 7 << "Cmaj7";
  QTest::newRow("+7 too") << 8 << "C+7";
  QTest::newRow("16") << 16 << "C7sus4";
  QTest::newRow("17") << 17 << "C#";
  QTest::newRow("161") << 161 << "H";
  QTest::newRow("last") << 192 << "B7sus4";
}

void main_window_test::chord_box_entries() {
  QFETCH(int, entry);
  QFETCH(QString, text);
  dlg_chords window;
  show_painted(window);
  QCOMPARE(window.findChild<QComboBox*>("chord_box")->itemText(entry - 1), text);
}

void main_window_test::tab_order_follows_the_layout() {
  dlg_chords window;
  // Before the first paint: the template's order.
  QCOMPARE(from(tab_order(window), "show_button"),
           QStringList({"show_button", "fret_edit", "help_button", "exit_button", "save_button",
                        "incomplete_box", "chord_box", "board"}));
  show_painted(window);
  QCOMPARE(from(tab_order(window), "fret_edit"),
           QStringList({"fret_edit", "show_button", "exit_button", "help_button", "save_button",
                        "incomplete_box", "chord_box", "board"}));
}

void main_window_test::picture_and_controls_fit_the_window() {
  dlg_chords window;
  show_painted(window);
  const QRect client = window.rect();
  // The board and the widest note name right of it, the fret numbers and the buttons.
  const QFontMetrics metrics(window.font());
  QVERIFY(client.contains(
      QRect(0, 0, board::note_name_at(1).x + metrics.horizontalAdvance(from_cp1251("Соль#"_cp1251)),
            board::bottom + 15)));
  const struct {
    const char* name;
    QPoint at;
  } laid_out[] = {{"fret_edit", {100, 15}},    {"show_button", {150, 21}},
                  {"exit_button", {125, 260}}, {"help_button", {345, 260}},
                  {"save_button", {230, 260}}, {"incomplete_box", {190, 0}},
                  {"chord_box", {5, 15}}};
  const QRect board_area(board::left - 1, board::top - 1, board::right - board::left + 3,
                         board::bottom - board::top + 3);
  const QRect menu = window.findChild<QToolButton*>("menu_button")->geometry();
  QVERIFY(client.contains(menu));
  QVERIFY(!menu.intersects(board_area));
  QVERIFY(menu.top() > board::bottom + 15);  // below the fret numbers
  for (const auto& control : laid_out) {
    const QRect geometry = window.findChild<QWidget*>(control.name)->geometry();
    QVERIFY2(geometry.topLeft() == control.at, control.name);
    QVERIFY2(client.contains(geometry), control.name);
    QVERIFY2(!geometry.intersects(board_area), control.name);
    QVERIFY2(!geometry.intersects(menu), control.name);
  }
}

void main_window_test::clicks_data() {
  QTest::addColumn<int>("button");  // Qt::MouseButton
  QTest::addColumn<QPoint>("at");
  QTest::addColumn<QList<int>>("frets");

  const QList<int> start{0, 2, 2, 2, 0, 0};
  const int left = Qt::LeftButton;
  const int right = Qt::RightButton;
  QTest::newRow("left of the nut opens") << left << QPoint(24, 100) << QList<int>{0, 0, 2, 2, 0, 0};
  QTest::newRow("the nut presses fret 1")
      << left << QPoint(25, 100) << QList<int>{0, 1, 2, 2, 0, 0};
  QTest::newRow("fret 1 to x 54") << left << QPoint(54, 100) << QList<int>{0, 1, 2, 2, 0, 0};
  QTest::newRow("fret 8 at x 249") << left << QPoint(249, 100) << QList<int>{0, 8, 2, 2, 0, 0};
  QTest::newRow("fret 8 at x 250 too") << left << QPoint(250, 100) << QList<int>{0, 8, 2, 2, 0, 0};
  QTest::newRow("fret 14 at x 444") << left << QPoint(444, 100) << QList<int>{0, 14, 2, 2, 0, 0};
  QTest::newRow("right edge x 445") << left << QPoint(445, 100) << start;
  QTest::newRow("string 2 from y 80") << left << QPoint(100, 80) << QList<int>{0, 3, 2, 2, 0, 0};
  QTest::newRow("string 1 to y 79") << left << QPoint(100, 79) << QList<int>{3, 2, 2, 2, 0, 0};
  QTest::newRow("above the board") << left << QPoint(100, 50) << start;
  QTest::newRow("string 6 to y 229") << left << QPoint(100, 229) << QList<int>{0, 2, 2, 2, 0, 3};
  QTest::newRow("below the board") << left << QPoint(100, 230) << start;
  QTest::newRow("cycle string 1 at x 446")
      << left << QPoint(446, 51) << QList<int>{5, 2, 2, 2, 0, 0};
  QTest::newRow("cycle needs a row") << left << QPoint(446, 50) << start;
  QTest::newRow("cycle, not at y 230") << left << QPoint(446, 230) << start;
  QTest::newRow("mute left of the nut")
      << right << QPoint(10, 215) << QList<int>{0, 2, 2, 2, 0, -1};
  QTest::newRow("mute at x 0") << right << QPoint(0, 100) << QList<int>{0, -1, 2, 2, 0, 0};
  QTest::newRow("mute on the board") << right << QPoint(300, 100) << QList<int>{0, -1, 2, 2, 0, 0};
  QTest::newRow("mute at x 444") << right << QPoint(444, 100) << QList<int>{0, -1, 2, 2, 0, 0};
  QTest::newRow("no mute at x 445") << right << QPoint(445, 100) << start;
  QTest::newRow("no mute below") << right << QPoint(100, 230) << start;
}

void main_window_test::clicks() {
  QFETCH(int, button);
  QFETCH(QPoint, at);
  QFETCH(QList<int>, frets);
  dlg_chords window;
  show_painted(window);
  QTest::mouseClick(&window, static_cast<Qt::MouseButton>(button), {}, at);
  QCOMPARE(frets_of(window.chord()), frets);
}

void main_window_test::clicks_name_the_chord() {
  dlg_chords window;
  show_painted(window);
  const built_chord& s = window.chord();
  // String 2 at fret 1 turns A into Am, and the string's note name follows.
  QTest::mouseClick(&window, Qt::LeftButton, {}, {40, 95});
  QCOMPARE(shown(s.chord_text), QString("Am"));
  QCOMPARE(shown(s.note_names[1]), QString::fromUtf8("До"));
  // Muting keeps the name of the note the string sounded.
  QTest::mouseClick(&window, Qt::RightButton, {}, {300, 95});
  QCOMPARE(shown(s.note_names[1]), QString::fromUtf8("До"));
  QCOMPARE(shown(s.chord_text), QString::fromUtf8("неизвестен"));  // E, A, E: two pitches
  // Five pitches name nothing either.
  for (const QPoint at : {QPoint(40, 95), QPoint(100, 125), QPoint(130, 155), QPoint(160, 185)}) {
    QTest::mouseClick(&window, Qt::LeftButton, {}, at);
  }
  QCOMPARE(shown(s.chord_text), QString::fromUtf8("неизвестен"));
}

void main_window_test::cycling_keeps_to_the_built_chord() {
  dlg_chords window;
  show_painted(window);
  const built_chord& s = window.chord();
  // After a click makes Am of the fingering, string 3 still moves among A, C#, E of the built
  // A major: from the root at fret 2 to the third at fret 6; the chord text stays.
  QTest::mouseClick(&window, Qt::LeftButton, {}, {40, 95});
  QTest::mouseClick(&window, Qt::LeftButton, {}, {500, 125});
  QCOMPARE(s.frets[3], 6);
  QCOMPARE(shown(s.note_names[2]), QString::fromUtf8("До#"));
  QCOMPARE(shown(s.chord_text), QString("Am"));
  // A muted string sounds again.
  QTest::mouseClick(&window, Qt::RightButton, {}, {10, 215});
  QTest::mouseClick(&window, Qt::LeftButton, {}, {500, 215});
  QCOMPARE(s.frets[6], 5);  // from tone 3 (E, open) to tone 1: A on the low E string
  QCOMPARE(shown(s.note_names[5]), QString::fromUtf8("Ля"));
}

void main_window_test::show_incomplete_names_again() {
  dlg_chords window;
  show_painted(window);
  QTest::mouseClick(window.findChild<QCheckBox*>("incomplete_box"), Qt::LeftButton);
  QCOMPARE(shown(window.chord().chord_text), QString("F#m7,A,A6,Amaj7,A+7,A7"));
  QTest::mouseClick(window.findChild<QCheckBox*>("incomplete_box"), Qt::LeftButton);
  QCOMPARE(shown(window.chord().chord_text), QString("A"));
}

// A name typed with a final comma builds as it is; a right click that mutes nothing takes the
// comma away, and one that mutes names the chord.
void main_window_test::a_right_click_beside_the_board_settles_the_text() {
  dlg_chords window;
  show_painted(window);
  QLineEdit* field = window.findChild<QComboBox*>("chord_box")->lineEdit();
  field->selectAll();
  QTest::keyClicks(field, "Am,");
  QTest::keyClick(field, Qt::Key_Return);
  QCOMPARE(shown(window.chord().chord_text), QString("Am,"));
  QTest::mouseClick(&window, Qt::RightButton, {}, {445, 100});
  QCOMPARE(frets_of(window.chord()), QList<int>({0, 1, 2, 2, 0, 0}));
  QCOMPARE(shown(window.chord().chord_text), QString("Am"));
  QTest::mouseClick(&window, Qt::RightButton, {}, {10, 60});
  QCOMPARE(frets_of(window.chord()), QList<int>({-1, 1, 2, 2, 0, 0}));
  QCOMPARE(shown(window.chord().chord_text), QString("Am"));
}

void main_window_test::picking_an_entry_builds_at_the_next_paint() {
  dlg_chords window;
  show_painted(window);
  auto* box = window.findChild<QComboBox*>("chord_box");
  box->setFocus();
  QTest::keyClick(box->lineEdit(), Qt::Key_Down);  // the first entry, "C"
  QCOMPARE(box->currentText(), QString("C"));
  QVERIFY(window.rebuild_pending());
  QCOMPARE(shown(window.chord().chord_text), QString("A"));  // not before the paint
  QTRY_VERIFY(!window.rebuild_pending());
  QCOMPARE(shown(window.chord().chord_text), QString("C"));
  QCOMPARE(frets_of(window.chord()), QList<int>({0, 1, 0, 2, 3, 0}));
}

void main_window_test::typing_an_entry_is_no_pick_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("chord");  // the chord text once the window has painted again
  QTest::newRow("Enter builds, once") << int(Qt::Key_Return) << "G";
  QTest::newRow("Tab away builds nothing") << int(Qt::Key_Tab) << "A";
}

// Text typed into the chord box that equals an entry is not a pick from the list: Enter builds
// it once, and moving on builds nothing.
void main_window_test::typing_an_entry_is_no_pick() {
  QFETCH(int, key);
  QFETCH(QString, chord);
  fake_desktop fake;
  desktop_override use(fake);
  dlg_chords window;
  show_painted(window);
  auto* box = window.findChild<QComboBox*>("chord_box");
  box->setFocus();
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), "G");
  QTest::keyClick(box->lineEdit(), Qt::Key(key));
  QVERIFY(!window.rebuild_pending());
  window.grab();
  QCOMPARE(shown(window.chord().chord_text), chord);
  QVERIFY(fake.messages.empty());
}

void main_window_test::opening_the_list_shows_the_typed_entry_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("current");             // the list's current row once it opens, -1 for none
  QTest::newRow("start-up text") << "" << 144;  // "A", as the first paint leaves it
  QTest::newRow("other case, prefix") << "am" << 145;
  QTest::newRow("two-letter root") << "C#m7" << 26;
  QTest::newRow("no entry begins so") << "X" << -1;
}

void main_window_test::opening_the_list_shows_the_typed_entry() {
  QFETCH(QString, typed);
  QFETCH(int, current);
  dlg_chords window;
  show_painted(window);
  auto* box = window.findChild<QComboBox*>("chord_box");
  if (!typed.isEmpty()) box->setEditText(typed);
  const QString text = box->currentText();
  box->showPopup();
  QCOMPARE(box->view()->currentIndex().row(), current);
  box->hidePopup();
  QCOMPARE(box->currentText(), text);  // opening the list changes no typed text
  QVERIFY(!window.rebuild_pending());
}

void main_window_test::enter_builds_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<QString>("start_fret");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QList<int>>("frets");

  QTest::newRow("in the chord box") << "chord_box"
                                    << "0"
                                    << "am7" << QList<int>{0, 1, 0, 2, 0, 0};
  QTest::newRow("in the start fret") << "fret_edit"
                                     << "5"
                                     << "C" << QList<int>{8, 5, 5, 5, 7, 8};
  QTest::newRow("on the check box") << "incomplete_box"
                                    << "0"
                                    << "Am" << QList<int>{0, 1, 2, 2, 0, 0};
}

void main_window_test::enter_builds() {
  QFETCH(QString, focus);
  QFETCH(QString, start_fret);
  QFETCH(QString, name);
  QFETCH(QList<int>, frets);
  dlg_chords window;
  show_painted(window);
  auto* box = window.findChild<QComboBox*>("chord_box");
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), name);
  auto* edit = window.findChild<QLineEdit*>("fret_edit");
  edit->selectAll();
  QTest::keyClicks(edit, start_fret);
  QWidget* target = window.findChild<QWidget*>(focus);
  if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
  target->setFocus();
  QTest::keyClick(target, Qt::Key_Return);
  QCOMPARE(shown(window.chord().chord_text), name);  // as typed
  QCOMPARE(frets_of(window.chord()), frets);
  QCOMPARE(box->count(), 192);  // nothing typed joins the list
  QVERIFY(window.isVisible());
}

void main_window_test::escape_does_nothing() {
  dlg_chords window;
  show_painted(window);
  for (const char* name : {"chord_box", "fret_edit", "show_button"}) {
    QWidget* target = window.findChild<QWidget*>(name);
    if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(window.isVisible());
  }
  QCOMPARE(frets_of(window.chord()), QList<int>({0, 2, 2, 2, 0, 0}));
}

void main_window_test::a_name_that_does_not_parse() {
  fake_desktop desk;
  desktop_override use(desk);
  dlg_chords window;
  show_painted(window);
  QTest::mouseClick(&window, Qt::LeftButton, {}, {40, 95});  // Am from clicks
  auto* box = window.findChild<QComboBox*>("chord_box");
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), "Bb");
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  QCOMPARE(desk.messages.size(), std::size_t{1});
  QCOMPARE(desk.messages[0].text, from_cp1251(parse_failure_message));
  QCOMPARE(desk.messages[0].icon, box_icon::exclamation);
  // The fingering and the chord text on screen stay.
  QCOMPARE(frets_of(window.chord()), QList<int>({0, 1, 2, 2, 0, 0}));
  QCOMPARE(shown(window.chord().chord_text), QString("Am"));
}

void main_window_test::leaving_data() {
  QTest::addColumn<bool>("close_box");
  QTest::newRow("Exit") << false;
  QTest::newRow("the close box") << true;
}

void main_window_test::leaving() {
  QFETCH(bool, close_box);
  fake_desktop desk;
  desktop_override use(desk);
  dlg_chords window;
  show_painted(window);
  auto* edit = window.findChild<QLineEdit*>("fret_edit");
  const auto leave = [&] {
    if (close_box) {
      window.close();
    } else {
      QTest::mouseClick(window.findChild<QPushButton*>("exit_button"), Qt::LeftButton);
    }
  };
  edit->clear();
  leave();
  QVERIFY(window.isVisible());
  QCOMPARE(desk.messages.size(), std::size_t{1});
  QCOMPARE(desk.messages[0].text, QString("Please enter an integer."));
  QCOMPARE(window.focusWidget(), edit);
  QTest::keyClicks(edit, "3");
  leave();
  QVERIFY(!window.isVisible());
  QCOMPARE(window.result(), int(QDialog::Accepted));
  QCOMPARE(desk.messages.size(), std::size_t{1});
}

void main_window_test::a_click_beneath_the_start_fret_message_data() {
  QTest::addColumn<bool>("right_button");
  QTest::addColumn<QList<int>>("frets_while_told");
  QTest::newRow("press") << false << QList<int>({0, 1, 2, 2, 0, 0});
  QTest::newRow("mute") << true << QList<int>({0, -1, 2, 2, 0, 0});
}

// A click reads the controls after the string has changed: while the message about the empty
// start fret is open, the picture beneath it already shows the click, with the old chord text.
void main_window_test::a_click_beneath_the_start_fret_message() {
  QFETCH(bool, right_button);
  QFETCH(QList<int>, frets_while_told);
  fake_desktop desk;
  desktop_override use(desk);
  dlg_chords window;
  QList<int> frets_seen;
  QString text_seen;
  desk.while_message_open = [&] {
    frets_seen = frets_of(window.chord());
    text_seen = shown(window.chord().chord_text);
  };
  show_painted(window);
  window.findChild<QLineEdit*>("fret_edit")->clear();
  QTest::mouseClick(&window, right_button ? Qt::RightButton : Qt::LeftButton, {}, {40, 95});
  QCOMPARE(desk.messages.size(), std::size_t{1});
  QCOMPARE(frets_seen, frets_while_told);
  QCOMPARE(text_seen, QString("A"));
  QCOMPARE(frets_of(window.chord()), frets_while_told);
}

void main_window_test::one_message_per_click_and_none_while_painting() {
  fake_desktop desk;
  desktop_override use(desk);
  dlg_chords window;
  show_painted(window);
  window.findChild<QLineEdit*>("fret_edit")->clear();
  // Painting refreshes the state from the controls without telling anyone.
  window.grab();
  window.repaint();
  QVERIFY(desk.messages.empty());
  // One recognition reads the controls once: one message, and the chord is still named.
  QTest::mouseClick(&window, Qt::LeftButton, {}, {40, 95});
  QCOMPARE(desk.messages.size(), std::size_t{1});
  QCOMPARE(shown(window.chord().chord_text), QString("Am"));
  // A pick in the chord box builds during the paint, on the name of the last good read, and
  // the failed read is told once the paint is over.
  auto* box = window.findChild<QComboBox*>("chord_box");
  QTest::keyClick(box->lineEdit(), Qt::Key_Down);
  QTRY_VERIFY(!window.rebuild_pending());
  QCOMPARE(shown(window.chord().chord_text), QString("A"));
  QTRY_COMPARE(desk.messages.size(), std::size_t{2});
  QCOMPARE(desk.messages[1].text, QString("Please enter an integer."));
  QCoreApplication::processEvents();
  QCOMPARE(desk.messages.size(), std::size_t{2});
}

void main_window_test::chord_box_takes_only_windows_1251() {
  dlg_chords window;
  show_painted(window);
  QLineEdit* field = window.findChild<QComboBox*>("chord_box")->lineEdit();
  field->clear();
  field->insert(QString::fromUtf8("Am中"));  // pasted: refused whole
  QCOMPARE(field->text(), QString());
  field->insert(QString::fromUtf8("Ля"));
  QCOMPARE(field->text(), QString::fromUtf8("Ля"));
}

void main_window_test::start_fret_takes_one_digit() {
  dlg_chords window;
  show_painted(window);
  auto* edit = window.findChild<QLineEdit*>("fret_edit");
  QTest::keyClicks(edit, "7");  // a second character
  QCOMPARE(edit->text(), QString("0"));
  edit->clear();
  QTest::keyClicks(edit, "x");
  QCOMPARE(edit->text(), QString());
  edit->insert("4");
  QCOMPARE(edit->text(), QString("4"));
}

void main_window_test::pixels_data() {
  QTest::addColumn<QString>("setup");  // what is done before the picture is taken
  QTest::addColumn<QPoint>("at");
  QTest::addColumn<QString>("colour");  // frame, grid, mark, white, text, window

  // The frame's top line, drawn 1 pixel wide, between two fret lines.
  QTest::newRow("frame top") << "" << QPoint(40, 50) << "frame";
  QTest::newRow("inside the frame top") << "" << QPoint(40, 51) << "window";
  QTest::newRow("outside the frame top") << "" << QPoint(40, 49) << "window";
  // String 1 at y 65, 3 pixels wide.
  QTest::newRow("string 1 line") << "" << QPoint(40, 65) << "grid";
  QTest::newRow("string 1 above") << "" << QPoint(40, 64) << "grid";
  QTest::newRow("string 1 below") << "" << QPoint(40, 66) << "grid";
  QTest::newRow("off string 1") << "" << QPoint(40, 62) << "window";
  QTest::newRow("fret line 1") << "" << QPoint(55, 110) << "grid";
  QTest::newRow("beside fret line 1") << "" << QPoint(58, 110) << "window";
  // The frame is drawn after the fret numbers and covers the top of their boxes.
  QTest::newRow("frame over the number 1") << "" << QPoint(41, 230) << "frame";
  QTest::newRow("number 1's box") << "" << QPoint(41, 231) << "text";
  // The start-up marks on strings 2 to 4 at fret 2: white centres, dark rings.
  QTest::newRow("mark centre, string 2") << "" << QPoint(70, 95) << "white";
  QTest::newRow("mark centre, string 4") << "" << QPoint(70, 155) << "white";
  QTest::newRow("mark ring over the string") << "" << QPoint(65, 95) << "mark";
  QTest::newRow("no mark on the open string 1") << "" << QPoint(40, 60) << "window";
  // A muted string 1: the X over the nut.
  QTest::newRow("open string 1, no cross") << "" << QPoint(22, 62) << "window";
  QTest::newRow("cross, one diagonal") << "mute 1" << QPoint(22, 62) << "mark";
  QTest::newRow("cross, other diagonal") << "mute 1" << QPoint(22, 68) << "mark";
  QTest::newRow("cross over the nut") << "mute 1" << QPoint(25, 65) << "mark";
  QTest::newRow("nut without a cross") << "" << QPoint(25, 65) << "grid";
  // The chord line: a second line only after a split.
  QTest::newRow("first chord line") << "" << QPoint(300, 18) << "text";
  QTest::newRow("20 bytes: one line") << "name Csus2,Gsus4,Dsus2,Am" << QPoint(300, 33) << "window";
  QTest::newRow("split: second line")
      << "name C6,Am7,Esus4,Gsus2,Dm-5,F7" << QPoint(300, 33) << "text";
}

void main_window_test::pixels() {
  QFETCH(QString, setup);
  QFETCH(QPoint, at);
  QFETCH(QString, colour);
  dlg_chords window;
  show_painted(window);
  if (setup == "mute 1") QTest::mouseClick(&window, Qt::RightButton, {}, {10, 60});
  if (setup.startsWith("name ")) {
    QLineEdit* field = window.findChild<QComboBox*>("chord_box")->lineEdit();
    field->selectAll();
    QTest::keyClicks(field, setup.mid(5));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(shown(window.chord().chord_text), setup.mid(5));
  }
  const QImage picture = window.grab().toImage();
  const QRgb expected = colour == "frame"   ? rgb_of(frame_colour)
                        : colour == "grid"  ? rgb_of(grid_colour)
                        : colour == "mark"  ? rgb_of(mark_colour)
                        : colour == "white" ? qRgb(255, 255, 255)
                        : colour == "text"  ? rgb_of(text_background)
                                            : window.palette().color(QPalette::Window).rgb();
  QCOMPARE(QColor(picture.pixel(at)).name(), QColor(expected).name());
}

void main_window_test::help_about_and_save_open() {
  dlg_chords window;
  show_painted(window);
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  with_modal(
      "Help button",
      [&] { QTest::mouseClick(window.findChild<QPushButton*>("help_button"), Qt::LeftButton); },
      [](QWidget* modal) { QCOMPARE(modal->objectName(), QString("dlg_help")); });
  const auto activate = [&window] {
    // As the window manager does when a modal window closes.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
  };
  activate();
  with_modal(
      "F1", [&] { QTest::keyClick(&window, Qt::Key_F1); },
      [](QWidget* modal) { QCOMPARE(modal->objectName(), QString("dlg_help")); });
  // The menu that holds the About command opens from the keyboard; it is made on first use.
  activate();
  QTimer::singleShot(0, [&window] {
    auto* menu = window.findChild<QMenu*>("window_menu");
    QVERIFY(menu != nullptr && menu->isVisible());
    QCOMPARE(menu->actions().value(0)->text(), QString("&About Zelkor..."));
    menu->close();
  });
  QTest::keyClick(&window, Qt::Key_F10, Qt::ShiftModifier);
  QVERIFY(window.findChild<QMenu*>("window_menu") != nullptr);
  with_modal(
      "About", [&] { window.findChild<QAction*>("about_action")->trigger(); },
      [](QWidget* modal) { QCOMPARE(modal->objectName(), QString("dlg_about")); });
  activate();
  // Save works on the chord as last recognized, not on a name typed since.
  QTest::mouseClick(&window, Qt::LeftButton, {}, {40, 95});
  QTest::keyClicks(window.findChild<QComboBox*>("chord_box")->lineEdit(), "7");
  with_modal(
      "Save",
      [&] { QTest::mouseClick(window.findChild<QPushButton*>("save_button"), Qt::LeftButton); },
      [](QWidget* modal) {
        QCOMPARE(modal->objectName(), QString("dlg_save"));
        modal->grab();  // its first paint sets the caption
        QVERIFY(modal->windowTitle().endsWith(QString::fromUtf8("(аккорд Am)")));
      });
  QVERIFY(window.isVisible());
}

}  // namespace zelkor

QTEST_MAIN(zelkor::main_window_test)
#include "main_window_test.moc"
