// SPDX-License-Identifier: GPL-3.0-or-later
// The fretboard from the keyboard and for screen readers: the cursor at every edge, each key
// doing what its click does, the focus rectangle only while focused, the accessible board,
// its cells and the chord line, and the spoken names of the controls and the Help texts.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "dialog_kit/translation.h"
#include "support/fake_desktop.h"
#include "window/board/board_geometry.h"
#include "window/board/board_view.h"
#include "window/board/voicing_row.h"
#include "window/dlg_chords.h"
#include "window/dlg_help.h"

namespace zelkor {
namespace {

using cell = board_view::cell;

void show_painted(dlg_chords& window) {
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(!window.need_layout());
}

board_view* board_of(dlg_chords& window) { return window.findChild<board_view*>("board"); }

// The board with the keyboard's focus and its cursor on a cell.
board_view* focused_board(dlg_chords& window, cell at) {
  board_view* board = board_of(window);
  window.activateWindow();
  board->setFocus(Qt::TabFocusReason);
  board->set_cursor(at);
  return board;
}

QList<int> frets_of(const built_chord& chord) {
  return QList<int>(chord.frets.frets.begin(), chord.frets.frets.end());
}

// The windows made while this lives read `text` as their settings file, in a scratch folder of
// its own that XDG_CONFIG_HOME points at.
class scratch_settings {
 public:
  explicit scratch_settings(const char* text) : before_(qgetenv("XDG_CONFIG_HOME")) {
    const QString config = folder_.filePath(QStringLiteral("config"));
    QDir().mkpath(config + QStringLiteral("/zelkor"));
    QFile file(config + QStringLiteral("/zelkor/zelkor.conf"));
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
  }
  ~scratch_settings() { qputenv("XDG_CONFIG_HOME", before_); }
  scratch_settings(const scratch_settings&) = delete;
  scratch_settings& operator=(const scratch_settings&) = delete;

 private:
  QTemporaryDir folder_;
  QByteArray before_;
};

// The windows made while this lives draw the board for the left hand.
struct left_handed_settings : scratch_settings {
  left_handed_settings() : scratch_settings("left_handed=true\n") {}
};

QPoint at(board::point p) { return QPoint(p.x, p.y); }

// What the accessibility layer was told, kept by the update handler.
struct heard {
  QAccessible::Event type;
  QObject* object;
  int child;
};
std::vector<heard>& events() {
  static std::vector<heard> all;
  return all;
}
void record(QAccessibleEvent* event) {
  events().push_back({event->type(), event->object(), event->child()});
}

}  // namespace

class board_test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    guard_.emplace(background_);
    QAccessible::installUpdateHandler(record);
    // As when a screen reader listens: the platform's accessibility is switched on, so that
    // the window's events reach the handler. (Only the platform layer, private to Qt, can.)
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    QVERIFY(QAccessible::isActive());
  }
  void cursor_keys_data();
  void cursor_keys();
  void keys_do_what_clicks_do_data();
  void keys_do_what_clicks_do();
  void left_handed_keys_do_what_mirrored_clicks_do_data();
  void left_handed_keys_do_what_mirrored_clicks_do();
  void left_handed_cursor_keys_follow_the_screen_data();
  void left_handed_cursor_keys_follow_the_screen();
  void other_keys_go_on_to_the_window();
  void focus_rectangle_only_while_focused();
  void accessible_board();
  void cursor_cell_is_the_focused_child();
  void chord_line_announces_changes();
  void row_of_boxes_is_a_list();
  void controls_are_named();
  void help_texts_are_named_for_speech_data();
  void help_texts_are_named_for_speech();

 private:
  fake_desktop background_;
  std::optional<desktop_override> guard_;
};

void board_test::cursor_keys_data() {
  QTest::addColumn<int>("string");
  QTest::addColumn<int>("fret");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("to_string");
  QTest::addColumn<int>("to_fret");
  QTest::newRow("string 1, up: stays") << 1 << 3 << int(Qt::Key_Up) << 1 << 3;
  QTest::newRow("string 2, up") << 2 << 3 << int(Qt::Key_Up) << 1 << 3;
  QTest::newRow("string 6, down: stays") << 6 << 3 << int(Qt::Key_Down) << 6 << 3;
  QTest::newRow("string 5, down") << 5 << 3 << int(Qt::Key_Down) << 6 << 3;
  QTest::newRow("fret 0, left: stays") << 4 << 0 << int(Qt::Key_Left) << 4 << 0;
  QTest::newRow("fret 1, left: open") << 4 << 1 << int(Qt::Key_Left) << 4 << 0;
  QTest::newRow("fret 14, right: stays") << 4 << 14 << int(Qt::Key_Right) << 4 << 14;
  QTest::newRow("fret 13, right") << 4 << 13 << int(Qt::Key_Right) << 4 << 14;
}

void board_test::cursor_keys() {
  QFETCH(int, string);
  QFETCH(int, fret);
  QFETCH(int, key);
  QFETCH(int, to_string);
  QFETCH(int, to_fret);
  dlg_chords window;
  show_painted(window);
  board_view* board = focused_board(window, {string, fret});
  const QList<int> before = frets_of(window.chord());
  QTest::keyClick(board, Qt::Key(key));
  QCOMPARE(board->cursor(), (cell{to_string, to_fret}));
  QCOMPARE(frets_of(window.chord()), before);  // moving changes no string
}

void board_test::keys_do_what_clicks_do_data() {
  QTest::addColumn<int>("string");
  QTest::addColumn<int>("fret");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("start_fret");  // in the edit before the key and the click
  QTest::newRow("Space: string 2 at fret 1") << 2 << 1 << int(Qt::Key_Space) << "0";
  QTest::newRow("Enter: string 1 at fret 14") << 1 << 14 << int(Qt::Key_Return) << "0";
  QTest::newRow("keypad Enter: string 3 open") << 3 << 0 << int(Qt::Key_Enter) << "0";
  QTest::newRow("Space: string 6 at fret 3") << 6 << 3 << int(Qt::Key_Space) << "0";
  QTest::newRow("Delete: string 6 muted") << 6 << 5 << int(Qt::Key_Delete) << "0";
  QTest::newRow("X: string 1 muted") << 1 << 0 << int(Qt::Key_X) << "0";
  QTest::newRow("C: string 3 cycles") << 3 << 7 << int(Qt::Key_C) << "0";
  QTest::newRow("C: string 6 cycles") << 6 << 0 << int(Qt::Key_C) << "0";
  // An empty start fret: the press reads the controls and tells of it, as the click does.
  QTest::newRow("Space, empty start fret") << 2 << 1 << int(Qt::Key_Space) << "";
}

void board_test::keys_do_what_clicks_do() {
  QFETCH(int, string);
  QFETCH(int, fret);
  QFETCH(int, key);
  QFETCH(QString, start_fret);
  const bool mutes = key == Qt::Key_Delete || key == Qt::Key_X;
  const bool cycles = key == Qt::Key_C;

  fake_desktop by_click;
  std::optional<desktop_override> click_guard(by_click);
  dlg_chords clicked;
  show_painted(clicked);
  clicked.findChild<QLineEdit*>("fret_edit")->setText(start_fret);
  const board::point p = cycles ? board::cycle_point(string) : board::cell_point(string, fret);
  QTest::mouseClick(&clicked, mutes ? Qt::RightButton : Qt::LeftButton, {}, QPoint(p.x, p.y));
  click_guard.reset();

  fake_desktop by_key;
  desktop_override key_guard(by_key);
  dlg_chords keyed;
  show_painted(keyed);
  keyed.findChild<QLineEdit*>("fret_edit")->setText(start_fret);
  QTest::keyClick(focused_board(keyed, {string, fret}), Qt::Key(key),
                  key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

  QVERIFY(keyed.chord() == clicked.chord());
  QCOMPARE(frets_of(keyed.chord()), frets_of(clicked.chord()));
  QCOMPARE(by_key.messages.size(), by_click.messages.size());
  if (!start_fret.isEmpty()) QCOMPARE(by_key.messages.size(), std::size_t{0});
  if (!cycles) QCOMPARE(keyed.chord().frets[string], mutes ? muted : fret);
}

void board_test::left_handed_keys_do_what_mirrored_clicks_do_data() {
  QTest::addColumn<int>("string");
  QTest::addColumn<int>("fret");
  QTest::addColumn<int>("key");
  QTest::newRow("Space: string 2 at fret 1") << 2 << 1 << int(Qt::Key_Space);
  QTest::newRow("Enter: string 1 at fret 14") << 1 << 14 << int(Qt::Key_Return);
  QTest::newRow("Space: string 3 open") << 3 << 0 << int(Qt::Key_Space);
  QTest::newRow("Delete: string 6 muted") << 6 << 5 << int(Qt::Key_Delete);
  QTest::newRow("C: string 3 cycles") << 3 << 7 << int(Qt::Key_C);
}

// On the mirrored board a key on the cursor's cell does what a click on that cell, where it is
// drawn, does; and the cursor is drawn on that cell.
void board_test::left_handed_keys_do_what_mirrored_clicks_do() {
  QFETCH(int, string);
  QFETCH(int, fret);
  QFETCH(int, key);
  const bool mutes = key == Qt::Key_Delete;
  const bool cycles = key == Qt::Key_C;
  const left_handed_settings left_handed;
  // Where the cell is drawn: string 2 at fret 1 just left of the nut, at x 460.
  const board::point p = board::placed(
      board::hand::left, cycles ? board::cycle_point(string) : board::cell_point(string, fret));

  dlg_chords clicked;
  show_painted(clicked);
  QVERIFY(clicked.settings().left_handed);
  QTest::mouseClick(&clicked, mutes ? Qt::RightButton : Qt::LeftButton, {}, at(p));

  dlg_chords keyed;
  show_painted(keyed);
  board_view* board = focused_board(keyed, {string, fret});
  QTRY_VERIFY(board->hasFocus());
  const board::box drawn = board->cell_rect(board->cursor());
  QVERIFY(cycles ||
          QRect(QPoint(drawn.left, drawn.top), QPoint(drawn.right, drawn.bottom)).contains(at(p)));
  QTest::keyClick(board, Qt::Key(key));

  QCOMPARE(frets_of(keyed.chord()), frets_of(clicked.chord()));
  QVERIFY(keyed.chord() == clicked.chord());
  QCOMPARE(background_.messages.size(), std::size_t{0});
  if (!cycles) QCOMPARE(keyed.chord().frets[string], mutes ? muted : fret);
  if (string == 2 && fret == 1) QCOMPARE(frets_of(keyed.chord()), (QList<int>{0, 1, 2, 2, 0, 0}));

  if (cycles) return;
  // The focus rectangle, 3 pixels inside the mirrored cell, in the highlight colour.
  const QImage picture = keyed.grab().toImage();
  const QColor highlight = board->palette().color(QPalette::Highlight);
  QCOMPARE(picture.pixelColor(drawn.left + 3, drawn.top + 8), highlight);
  QCOMPARE(picture.pixelColor(drawn.right - 3, drawn.top + 8), highlight);
}

void board_test::left_handed_cursor_keys_follow_the_screen_data() {
  QTest::addColumn<int>("fret");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("to_fret");
  // Fret 14 is at the left end of the mirrored board, the nut at the right.
  QTest::newRow("fret 3, right: toward the nut") << 3 << int(Qt::Key_Right) << 2;
  QTest::newRow("fret 3, left: up the neck") << 3 << int(Qt::Key_Left) << 4;
  QTest::newRow("fret 1, right: open") << 1 << int(Qt::Key_Right) << 0;
  QTest::newRow("fret 0, right: stays") << 0 << int(Qt::Key_Right) << 0;
  QTest::newRow("fret 14, left: stays") << 14 << int(Qt::Key_Left) << 14;
}

// The arrows move the cursor the way they point on the screen.
void board_test::left_handed_cursor_keys_follow_the_screen() {
  QFETCH(int, fret);
  QFETCH(int, key);
  QFETCH(int, to_fret);
  const left_handed_settings left_handed;
  dlg_chords window;
  show_painted(window);
  board_view* board = focused_board(window, {4, fret});
  const int before = board->cell_rect(board->cursor()).left;
  QTest::keyClick(board, Qt::Key(key));
  QCOMPARE(board->cursor(), (cell{4, to_fret}));
  const int after = board->cell_rect(board->cursor()).left;
  if (to_fret != fret) QCOMPARE(after > before, key == Qt::Key_Right);
}

void board_test::other_keys_go_on_to_the_window() {
  dlg_chords window;
  show_painted(window);
  board_view* board = focused_board(window, {2, 1});
  const QList<int> before = frets_of(window.chord());
  QTest::keyClick(board, Qt::Key_Escape);  // Escape does nothing in the main window
  QTest::keyClick(board, Qt::Key_Space, Qt::ControlModifier);
  QVERIFY(window.isVisible());
  QCOMPARE(frets_of(window.chord()), before);
  QTest::keyClick(board, Qt::Key_Tab);
  QCOMPARE(window.focusWidget(), window.findChild<QWidget*>("fret_edit"));
}

void board_test::focus_rectangle_only_while_focused() {
  dlg_chords window;
  show_painted(window);
  board_view* board = board_of(window);
  board->set_cursor({3, 4});
  // The window as it is drawn before the board ever had the focus: no cursor anywhere.
  const QImage bare = window.grab().toImage();

  focused_board(window, {3, 4});
  QTRY_VERIFY(board->hasFocus());
  const QImage focused = window.grab().toImage();
  const board::box b = board::cell_box(3, 4);
  const QRect cell_area(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
  int changed = 0;
  for (int y = 0; y < bare.height(); ++y) {
    for (int x = 0; x < bare.width(); ++x) {
      if (focused.pixel(x, y) == bare.pixel(x, y)) continue;
      // Only the cursor's cell changes, and the focus moving off the button that had it.
      const QRect focus_owner = window.findChild<QWidget*>("show_button")->geometry();
      QVERIFY2(cell_area.contains(x, y) || focus_owner.contains(x, y),
               qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
      if (cell_area.contains(x, y)) ++changed;
    }
  }
  QVERIFY(changed >= 4 * 20);  // a rectangle round the cell
  // Its left edge, 3 pixels inside the cell, in the highlight colour.
  QCOMPARE(focused.pixelColor(b.left + 3, b.top + 8), board->palette().color(QPalette::Highlight));

  // The focus back on the button that had it: the cursor is gone, nothing else is left.
  window.findChild<QWidget*>("show_button")->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(!board->hasFocus());
  const QImage unfocused = window.grab().toImage();
  QCOMPARE(unfocused, bare);
}

void board_test::accessible_board() {
  dlg_chords window;
  show_painted(window);
  QAccessibleInterface* board = QAccessible::queryAccessibleInterface(board_of(window));
  QVERIFY(board != nullptr);
  QCOMPARE(board->text(QAccessible::Name), QString::fromUtf8("Гриф"));
  QCOMPARE(board->role(), QAccessible::Table);
  QCOMPARE(board->childCount(), 6 * 15);
  QCOMPARE(
      board->text(QAccessible::Description),
      QString::fromUtf8("1 струна: Ми, открытая; 2 струна: лад 2, До#; 3 струна: лад 2, Ля; "
                        "4 струна: лад 2, Ми; 5 струна: Ля, открытая; 6 струна: Ми, открытая"));
  // Down, Right, Space: string 2 at fret 1, A minor; then string 6 muted.
  events().clear();
  board_view* view = focused_board(window, {1, 0});
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Right);
  QTest::keyClick(view, Qt::Key_Space);
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_X);
  QTRY_COMPARE(board->text(QAccessible::Description),
               QString::fromUtf8("1 струна: Ми, открытая; 2 струна: лад 1, До; 3 струна: лад 2, "
                                 "Ля; 4 струна: лад 2, Ми; 5 струна: Ля, открытая; 6 струна: "
                                 "заглушена"));
  const bool told = std::any_of(events().begin(), events().end(), [&](const heard& h) {
    return h.type == QAccessible::DescriptionChanged && h.object == view;
  });
  QVERIFY(told);
  // The cells: the one of string 2 at fret 1 is checked, the one at fret 2 no longer.
  QAccessibleInterface* pressed = board->child(cell_index({2, 1}));
  QCOMPARE(pressed->text(QAccessible::Name), QString::fromUtf8("2 струна, лад 1"));
  QCOMPARE(pressed->role(), QAccessible::Cell);
  QVERIFY(pressed->state().checked);
  QVERIFY(!board->child(cell_index({2, 2}))->state().checked);
  QCOMPARE(board->child(cell_index({5, 0}))->text(QAccessible::Name),
           QString::fromUtf8("5 струна, открытая"));
  QCOMPARE(board->indexOfChild(pressed), cell_index({2, 1}));
  QCOMPARE(pressed->parent(), board);
}

void board_test::cursor_cell_is_the_focused_child() {
  dlg_chords window;
  show_painted(window);
  QAccessibleInterface* board = QAccessible::queryAccessibleInterface(board_of(window));
  QVERIFY(board->focusChild() == nullptr);  // no focus, no cursor
  board_view* view = focused_board(window, {1, 0});
  QTRY_VERIFY(view->hasFocus());
  events().clear();
  QTest::keyClick(view, Qt::Key_Down);
  QTest::keyClick(view, Qt::Key_Right);
  QAccessibleInterface* focused = board->focusChild();
  QVERIFY(focused != nullptr);
  QCOMPARE(focused->text(QAccessible::Name), QString::fromUtf8("2 струна, лад 1"));
  QVERIFY(focused->state().focused);
  QCOMPARE(focused->rect().size(), QSize(30, 30));
  // Each move was told as the focus on a child of the board.
  std::vector<int> children;
  for (const heard& h : events()) {
    if (h.type == QAccessible::Focus && h.object == view) children.push_back(h.child);
  }
  QCOMPARE(children, (std::vector<int>{cell_index({2, 0}), cell_index({2, 1})}));
}

void board_test::chord_line_announces_changes() {
  dlg_chords window;
  show_painted(window);
  QLabel* line = board_of(window)->chord_line_label();
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(line);
  QCOMPARE(label->role(), QAccessible::StaticText);
  QCOMPARE(label->text(QAccessible::Name), QString::fromUtf8("Аккорд: A"));
  QVERIFY(line->text().isEmpty());  // the window paints the line; the label shows nothing
  events().clear();
  QTest::keyClick(focused_board(window, {2, 1}), Qt::Key_Space);
  QTRY_COMPARE(label->text(QAccessible::Name), QString::fromUtf8("Аккорд: Am"));
  const bool told = std::any_of(events().begin(), events().end(), [&](const heard& h) {
    return h.type == QAccessible::NameChanged && h.object == line;
  });
  QVERIFY(told);
  // A fingering that forms no chord: 1 1 1 2 0 0.
  QTest::keyClick(focused_board(window, {1, 1}), Qt::Key_Space);
  QTest::keyClick(focused_board(window, {3, 1}), Qt::Key_Space);
  QTRY_COMPARE(label->text(QAccessible::Name), QString::fromUtf8("Аккорд: неизвестен"));
}

void board_test::row_of_boxes_is_a_list() {
  const scratch_settings standard("notation=standard\n");
  dlg_chords window;
  show_painted(window);
  auto* row = window.findChild<voicing_row*>("voicing_row");
  QVERIFY(row != nullptr);
  QTRY_VERIFY(row->isVisible());
  // C: its list holds shapes away from the nut and partial ones (fewer than four strings).
  auto* field = window.findChild<QComboBox*>("chord_box")->lineEdit();
  field->selectAll();
  field->del();
  field->insert(QStringLiteral("C"));
  QTest::keyClick(field, Qt::Key_Return);
  QTRY_COMPARE(QString::fromStdString(window.chord().chord_text), QStringLiteral("C"));
  QTRY_COMPARE(row->count(), window.standard().voicings().size());
  QVERIFY(row->count() > static_cast<std::size_t>(row->boxes_in_view()));
  QTRY_COMPARE(row->shown(), std::optional<std::size_t>(0));

  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(row);
  QVERIFY(list != nullptr);
  QCOMPARE(list->role(), QAccessible::List);
  QCOMPARE(list->text(QAccessible::Name), QString::fromUtf8("Варианты"));
  const int in_view = row->boxes_in_view();
  QCOMPARE(list->childCount(), in_view);
  QVERIFY(list->focusChild() == nullptr);  // the row has no focus yet

  // Each item: its place, "partial" and position in the name, the board's reading of the
  // fingering as its description, the first one (on the board) selected.
  const QString count = QString::number(row->count());
  bool seen_partial = false;
  bool seen_position = false;
  const auto check_items = [&] {
    const std::size_t first = row->first_in_view();
    QCOMPARE(list->childCount(),
             static_cast<int>(std::min(row->count() - first, std::size_t(in_view))));
    for (int k = 0; k < list->childCount(); ++k) {
      const std::size_t index = first + static_cast<std::size_t>(k);
      QAccessibleInterface* item = list->child(k);
      QVERIFY(item != nullptr);
      QCOMPARE(item->role(), QAccessible::ListItem);
      QCOMPARE(item->parent(), list);
      QCOMPARE(list->indexOfChild(item), k);
      const voicing_row::box& box = row->box_at(index);
      QString name =
          QString::fromUtf8(box.partial ? "Неполный вариант %1 из %2" : "Вариант %1 из %2")
              .arg(index + 1)
              .arg(count);
      if (box.base_fret > 1) name += QString::fromUtf8(", %1 лад").arg(box.base_fret);
      QCOMPARE(item->text(QAccessible::Name), name);
      seen_partial = seen_partial || box.partial;
      seen_position = seen_position || box.base_fret > 1;
      QCOMPARE(item->text(QAccessible::Description), box.description);
      QVERIFY(item->text(QAccessible::Description).startsWith(QString::fromUtf8("1 струна: ")));
      QCOMPARE(item->state().selected, row->shown() == index);
      QCOMPARE(item->state().focused, row->hasFocus() && row->cursor() == index);
      QVERIFY(row->rect().contains(row->mapFromGlobal(item->rect().center())));
      QCOMPARE(list->childAt(item->rect().center().x(), item->rect().center().y()), item);
    }
  };
  check_items();
  QVERIFY(list->child(0)->state().selected);
  // The box on the board reads as the board reads its fingering.
  QCOMPARE(list->child(0)->text(QAccessible::Description),
           QAccessible::queryAccessibleInterface(board_of(window))
               ->text(QAccessible::Description));

  // With the focus on the row, the cursor's box is the focused item and each move is told.
  window.activateWindow();
  row->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(row->hasFocus());
  events().clear();
  QTest::keyClick(row, Qt::Key_Right);
  QTest::keyClick(row, Qt::Key_Right);
  QCOMPARE(list->focusChild(), list->child(2));
  QVERIFY(list->child(2)->state().focused);
  QVERIFY(!list->child(0)->state().focused);
  QVERIFY(list->child(0)->state().selected);  // the board still shows the first
  // Page Down shows the next voicing on the board: the cursor and the selection go with it.
  QTest::keyClick(row, Qt::Key_PageDown);
  QTRY_COMPARE(row->shown(), std::optional<std::size_t>(1));
  QTRY_COMPARE(list->focusChild(), list->child(1));
  QVERIFY(list->child(1)->state().selected);
  QVERIFY(!list->child(0)->state().selected);
  std::vector<int> children;
  for (const heard& h : events()) {
    if (h.type == QAccessible::Focus && h.object == row) children.push_back(h.child);
  }
  QCOMPARE(children, (std::vector<int>{1, 2, 1}));
  // Past the last box in view the next page comes in: its first box is item 0, named by its
  // place in the whole list, and the change of items is told before the focus.
  events().clear();
  for (int k = 1; k < in_view; ++k) QTest::keyClick(row, Qt::Key_Right);
  QCOMPARE(row->cursor(), static_cast<std::size_t>(in_view));
  QCOMPARE(list->focusChild(), list->child(0));
  QVERIFY(list->child(0)->text(QAccessible::Name).contains(
      QString::fromUtf8(" %1 из %2").arg(in_view + 1).arg(count)));
  QVERIFY(!list->child(0)->state().selected);  // the board's box is on the page before
  QVERIFY(events().size() >= 2);
  QCOMPARE(events()[events().size() - 2].type, QAccessible::ObjectReorder);
  QCOMPARE(events().back().type, QAccessible::Focus);
  QCOMPARE(events().back().child, 0);
  // The last page holds what is left of the list.
  QTest::keyClick(row, Qt::Key_End);
  QCOMPARE(list->childCount(),
           static_cast<int>(row->count() - row->first_in_view()));
  QVERIFY(list->focusChild()->text(QAccessible::Name).section(QLatin1Char(','), 0, 0)
              .endsWith(QString::fromUtf8("%1 из %1").arg(count)));
  check_items();
  // Some page between shows a box away from the nut and a partial one, named so.
  for (std::size_t page = 0; page < row->count() && !(seen_partial && seen_position);
       page += static_cast<std::size_t>(in_view)) {
    row->set_cursor(page);
    check_items();
  }
  QVERIFY(seen_partial);
  QVERIFY(seen_position);
}

void board_test::controls_are_named() {
  dlg_chords window;
  const struct {
    const char* control;
    const char* name;
  } rows[] = {{"chord_box", "Аккорд"}, {"fret_edit", "На ладу"}};
  show_painted(window);  // the chord box then holds "A", which its name on the desktop is
  for (const auto& row : rows) {
    QAccessibleInterface* control =
        QAccessible::queryAccessibleInterface(window.findChild<QWidget*>(row.control));
    // A screen reader names a control by the label it is labelled by.
    QStringList labels;
    for (const auto& relation : control->relations(QAccessible::Label))
      labels << relation.first->text(QAccessible::Name);
    QCOMPARE(labels, QStringList{QString::fromUtf8(row.name)});
  }
  QCOMPARE(QAccessible::queryAccessibleInterface(window.findChild<QWidget*>("fret_edit"))
               ->text(QAccessible::Name),
           QString::fromUtf8("На ладу"));
}

void board_test::help_texts_are_named_for_speech_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("spoken");
  QTest::newRow("text 3: Cyrillic letters, chord names kept")
      << "help_text_3"
      << QString::fromUtf8(
             "Построение аккорда: в первом поле вам необходимо ввести название аккорда. На текущий "
             "момент программа понимает 12 основных аккордов:A,B,C,D,E,F,G,H,C#(Db),D#(Eb),F#(Gb) "
             "и G#(Ab).");
  QTest::newRow("text 4: Latin suffixes kept")
      << "help_text_4"
      << QString::fromUtf8(
             "А так-же 14 вариаций с ними. m,6,m6,+5,m-5,maj7(+7),7,m+7, m7,dim,sus2, sus4, "
             "7sus2,7sus4. В конце названия можно ставить знак #. При вводе названия регистр букв "
             "не имеет значения.");
  QTest::newRow("text 8") << "help_text_8"
                          << QString::fromUtf8(
                                 "Правая кнопка мышки - струна глушится. Нажатие левее картинки - "
                                 "струна не зажимается.");
  // A text with no look-alike letters needs no name of its own.
  QTest::newRow("text 2") << "help_text_2" << QString::fromUtf8("Использование:");
}

void board_test::help_texts_are_named_for_speech() {
  QFETCH(QString, control);
  QFETCH(QString, spoken);
  dlg_help help;
  auto* label = help.findChild<QLabel*>(control);
  QAccessibleInterface* text = QAccessible::queryAccessibleInterface(label);
  QCOMPARE(text->text(QAccessible::Name), spoken);
  // On screen the text keeps its own letters.
  QCOMPARE(spoken_form(label->text()), spoken);
  if (control != "help_text_2") QVERIFY(label->text() != spoken);
}

}  // namespace zelkor

QTEST_MAIN(zelkor::board_test)
#include "board_test.moc"
