// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog layer: the code page, dialog units and fonts, the data exchange with its
// messages, the window order, and the keyboard and close-box commands of a template dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <array>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/data_exchange.h"
#include "dialog_kit/dialog_units.h"
#include "dialog_kit/template_dialog.h"
#include "support/fake_desktop.h"
#include "support/tab_order.h"

namespace zelkor {
namespace {

// Ids of the test dialog; its radio buttons carry their ids in their names (radio_10 is 10).
constexpr int number_edit_id = 1;
constexpr int tick_box_id = 2;
constexpr int names_box_id = 3;
constexpr int first_button_id = 20;
constexpr int second_button_id = 21;

// Laid out like the Save window: a radio button ahead of the one that starts the group, a
// group box among them, and push buttons around; plus an edit, a check box and a combo box.
constexpr std::array<control_template, 9> test_controls{{
    {control_kind::push_button, first_button_id, "first_button", "First", 5, 80, 40, 14, tab_stop},
    {control_kind::radio_button, 11, "radio_11", "Eleven", 10, 30, 60, 10, plain},
    {control_kind::radio_button, 10, "radio_10", "Ten", 10, 18, 60, 10, group},
    {control_kind::group_box, no_id, "frame", "Frame", 5, 5, 100, 50, plain},
    {control_kind::radio_button, 12, "radio_12", "Twelve", 10, 42, 60, 10, plain},
    {control_kind::push_button, second_button_id, "second_button", "Second", 60, 80, 40, 14,
     tab_stop},
    {control_kind::edit, number_edit_id, "number_edit", "", 110, 5, 30, 14, tab_stop | number},
    {control_kind::check_box, tick_box_id, "tick_box", "Tick", 110, 25, 50, 10, tab_stop},
    {control_kind::combo_box, names_box_id, "names_box", "", 110, 40, 50, 30, tab_stop},
}};

constexpr dialog_template test_template{
    "test_dialog", "Test", 170, 100, {"MS Shell Dlg", 8, 400}, false, test_controls};

// A dialog that exchanges its members with the controls in the order edit, check, combo,
// radio group, as a real one would.
class test_dialog : public template_dialog {
 public:
  test_dialog() : template_dialog(test_template) {
    item_as<QLineEdit>(number_edit_id)->setText("0");
  }
  int number = 0;
  int ticked = 0;
  std::string name = "old";
  int choice = 0;
  using template_dialog::OnOK;

 protected:
  void DoDataExchange(data_exchange& exchange) override {
    exchange.integer(number_edit_id, number, 0, 9);
    exchange.check(tick_box_id, ticked);
    exchange.combo_text(names_box_id, name);
    exchange.radio(10, choice);
  }
};

QStringList names_of(const std::vector<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* w : widgets) names << w->objectName();
  return names;
}

}  // namespace

class platform_test : public QObject {
  Q_OBJECT

 private slots:
  // No test may wait for a person: whatever a test does not catch itself lands here.
  void initTestCase() { guard_.emplace(background_); }
  void cp1251_round_trip();
  void cp1251_agrees_with_qts_converter();
  void cp1251_characters_data();
  void cp1251_characters();
  void validator_refuses_what_the_code_page_cannot_hold();
  void rounding_data();
  void rounding();
  void font_data();
  void font();
  void controls_in_pixels();
  void integer_read_data();
  void integer_read();
  void quiet_read_tells_nobody();
  void combo_write_data();
  void combo_write();
  void radio_group_follows_window_order_data();
  void radio_group_follows_window_order();
  void radio_write_clears_the_others();
  void radio_into_a_choice();
  void moving_to_the_bottom();
  void enter_and_escape();
  void message_box_is_titled_with_the_program();

 private:
  fake_desktop background_;
  std::optional<desktop_override> guard_;
};

void platform_test::cp1251_round_trip() {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;  // unassigned
    const std::string byte(1, static_cast<char>(b));
    QCOMPARE(to_cp1251(from_cp1251(byte)), std::optional<std::string>(byte));
  }
  QCOMPARE(from_cp1251("\x98"), QString(QChar(0xFFFD)));
}

// The program's table against Qt's own converter: every byte read, every UTF-16 unit written
// (the unassigned byte aside, which Qt passes through as U+0098 and the program does not).
void platform_test::cp1251_agrees_with_qts_converter() {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    QStringDecoder decode("windows-1251");
    QString expected = decode(QByteArrayView(byte.data(), 1));
    if (b == 0x98) expected = QString(QChar(0xFFFD));
    QCOMPARE(from_cp1251(byte), expected);
  }
  QCOMPARE(from_cp1251("A\xC0\xFF\x98z"), QString::fromUtf8("AАя\uFFFDz"));
  for (int unit = 0; unit < 0x10000; ++unit) {
    const QString character(QChar(static_cast<char16_t>(unit)));
    if (QChar::isSurrogate(static_cast<char32_t>(unit))) {
      // Qt's encoder keeps a lone high surrogate back, waiting for its pair, and writes
      // nothing for it; a half character is no character of the code page.
      QCOMPARE(to_cp1251(character), std::nullopt);
      continue;
    }
    QStringEncoder encode("windows-1251");
    const QByteArray bytes = encode(character);
    const bool qt_writes = !encode.hasError() && unit != 0x98;
    const std::optional<std::string> ours = to_cp1251(character);
    QVERIFY2(ours.has_value() == qt_writes, qPrintable(QString::number(unit, 16)));
    if (ours) QCOMPARE(QByteArray::fromStdString(*ours), bytes);
  }
  QCOMPARE(to_cp1251(QString::fromUtf8("Ля#")), std::optional<std::string>("\xCB\xFF#"));
  QCOMPARE(to_cp1251(QString::fromUtf8("Ля😀")), std::nullopt);
}

void platform_test::cp1251_characters_data() {
  QTest::addColumn<QString>("character");
  QTest::addColumn<int>("byte");  // -1: not in the code page

  QTest::newRow("А") << QString::fromUtf8("А") << 0xC0;
  QTest::newRow("я") << QString::fromUtf8("я") << 0xFF;
  QTest::newRow("Ё") << QString::fromUtf8("Ё") << 0xA8;
  QTest::newRow("ё") << QString::fromUtf8("ё") << 0xB8;
  QTest::newRow("№") << QString::fromUtf8("№") << 0xB9;
  QTest::newRow("euro") << QString::fromUtf8("€") << 0x88;
  QTest::newRow("left double quote") << QString::fromUtf8("“") << 0x93;
  QTest::newRow("guillemet") << QString::fromUtf8("«") << 0xAB;
  QTest::newRow("Latin H") << QStringLiteral("H") << 0x48;
  QTest::newRow("C1 control U+0098") << QString(QChar(0x98)) << -1;
  QTest::newRow("CJK") << QString::fromUtf8("中") << -1;
  QTest::newRow("emoji, two UTF-16 units") << QString::fromUtf8("😀") << -1;
  QTest::newRow("Ukrainian ґ") << QString::fromUtf8("ґ") << 0xB4;
  QTest::newRow("Greek alpha") << QString::fromUtf8("α") << -1;
}

void platform_test::cp1251_characters() {
  QFETCH(QString, character);
  QFETCH(int, byte);
  const std::optional<std::string> bytes = to_cp1251(character);
  if (byte < 0) {
    QVERIFY(!bytes);
  } else {
    QCOMPARE(bytes, std::optional<std::string>(std::string(1, static_cast<char>(byte))));
  }
}

void platform_test::validator_refuses_what_the_code_page_cannot_hold() {
  QLineEdit edit;
  edit.setValidator(new cp1251_validator(&edit));
  edit.insert(QString::fromUtf8("Аm7"));
  QCOMPARE(edit.text(), QString::fromUtf8("Аm7"));
  edit.insert(QString::fromUtf8("中"));  // a paste that the code page cannot hold is refused whole
  QCOMPARE(edit.text(), QString::fromUtf8("Аm7"));
}

void platform_test::rounding_data() {
  QTest::addColumn<int>("a");
  QTest::addColumn<int>("b");
  QTest::addColumn<int>("c");
  QTest::addColumn<int>("result");

  QTest::newRow("exact") << 290 << 8 << 4 << 580;
  QTest::newRow("a half rounds up") << 156 << 15 << 8 << 293;
  QTest::newRow("below a half rounds down") << 14 << 15 << 8 << 26;
  QTest::newRow("above a half rounds up") << 10 << 15 << 8 << 19;
  QTest::newRow("negative half rounds away from zero") << -1 << 6 << 4 << -2;
  QTest::newRow("points to pixels") << 10 << 96 << 72 << 13;
}

void platform_test::rounding() {
  QFETCH(int, a);
  QFETCH(int, b);
  QFETCH(int, c);
  QFETCH(int, result);
  QCOMPARE(zelkor::mul_div(a, b, c), result);
}

void platform_test::font_data() {
  QTest::addColumn<QString>("face");
  QTest::addColumn<int>("points");
  QTest::addColumn<int>("weight");
  QTest::addColumn<int>("pixels");

  QTest::newRow("main window") << "Microsoft Sans Serif" << 10 << 700 << 13;
  QTest::newRow("Help window") << "Microsoft Sans Serif" << 12 << 400 << 16;
  QTest::newRow("Save window") << "MS Shell Dlg" << 8 << 400 << 11;
  QTest::newRow("About box") << "System" << 10 << 700 << 13;
}

void platform_test::font() {
  QFETCH(QString, face);
  QFETCH(int, points);
  QFETCH(int, weight);
  QFETCH(int, pixels);
  const std::string face_bytes = face.toStdString();
  const QFont font = zelkor::dialog_font({face_bytes, points, weight});
  QCOMPARE(font.pixelSize(), pixels);
  QCOMPARE(font.bold(), weight >= 700);
  // A face that is not installed gives way to the first fallback family that is.
  const QStringList families = QFontDatabase::families();
  QString expected = face;
  if (!families.contains(face, Qt::CaseInsensitive)) {
    for (std::string_view fallback : fallback_faces) {
      const QString candidate = QString::fromStdString(std::string(fallback));
      if (families.contains(candidate, Qt::CaseInsensitive)) {
        expected = candidate;
        break;
      }
    }
  }
  QCOMPARE(QFontInfo(font).family(), expected);
}

void platform_test::controls_in_pixels() {
  const test_dialog dialog;
  const base_units units = dialog.units();
  QVERIFY(units.x > 0 && units.y > 0);
  QCOMPARE(dialog.size(), QSize(mul_div(170, units.x, 4), mul_div(100, units.y, 8)));
  // A control's rectangle follows from its dialog units; a combo box is one line high.
  QCOMPARE(dialog.item(second_button_id)->geometry(),
           QRect(mul_div(60, units.x, 4), mul_div(80, units.y, 8), mul_div(40, units.x, 4),
                 mul_div(14, units.y, 8)));
  QWidget* combo = dialog.item(names_box_id);
  QCOMPARE(combo->pos(), QPoint(mul_div(110, units.x, 4), mul_div(40, units.y, 8)));
  QVERIFY(combo->height() < mul_div(30, units.y, 8));
}

void platform_test::integer_read_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("reads");
  QTest::addColumn<int>("number");  // the member afterwards
  QTest::addColumn<QString>("message");

  const QString not_integer = "Please enter an integer.";
  const QString out_of_range = "Please enter an integer between 0 and 9.";
  QTest::newRow("a digit") << "7" << true << 7 << "";
  QTest::newRow("lowest") << "0" << true << 0 << "";
  QTest::newRow("highest") << "9" << true << 9 << "";
  QTest::newRow("blanks around") << " 3 " << true << 3 << "";
  QTest::newRow("empty") << "" << false << 5 << not_integer;
  QTest::newRow("a letter") << "x" << false << 5 << not_integer;
  QTest::newRow("a digit and a letter") << "3x" << false << 5 << not_integer;
  QTest::newRow("a sign alone") << "-" << false << 5 << not_integer;
  QTest::newRow("beyond int") << "99999999999" << false << 5 << not_integer;
  QTest::newRow("just above the range") << "10" << false << 5 << out_of_range;
  QTest::newRow("just below the range") << "-1" << false << 5 << out_of_range;
}

void platform_test::integer_read() {
  QFETCH(QString, text);
  QFETCH(bool, reads);
  QFETCH(int, number);
  QFETCH(QString, message);

  fake_desktop desk;
  desktop_override use(desk);
  test_dialog dialog;
  dialog.number = 5;
  dialog.show();  // writes the members into the controls
  auto* edit = dialog.item_as<QLineEdit>(number_edit_id);
  edit->setText(text);  // as a paste would, past the digits-only check
  dialog.item_as<QCheckBox>(tick_box_id)->setChecked(true);
  dialog.item_as<QComboBox>(names_box_id)->setEditText("new");

  QCOMPARE(dialog.update_data(true), reads);
  QCOMPARE(dialog.number, number);
  if (reads) {
    QVERIFY(desk.messages.empty());
    QCOMPARE(dialog.ticked, 1);
    QCOMPARE(dialog.name, std::string("new"));
    return;
  }
  // One box with an exclamation; the edit takes the focus with its text selected; the members
  // after it are left as they were.
  QCOMPARE(desk.messages.size(), std::size_t{1});
  QCOMPARE(desk.messages[0].text, message);
  QCOMPARE(desk.messages[0].icon, box_icon::exclamation);
  QCOMPARE(dialog.focusWidget(), edit);
  QCOMPARE(edit->selectedText(), edit->text());
  QCOMPARE(dialog.ticked, 0);
  QCOMPARE(dialog.name, std::string("old"));
}

void platform_test::quiet_read_tells_nobody() {
  fake_desktop desk;
  desktop_override use(desk);
  test_dialog dialog;
  dialog.show();
  dialog.item(second_button_id)->setFocus();
  dialog.item_as<QLineEdit>(number_edit_id)->clear();
  QVERIFY(!dialog.update_data(true, exchange_report::quiet));
  QVERIFY(desk.messages.empty());
  QCOMPARE(dialog.focusWidget(), dialog.item(second_button_id));
}

void platform_test::combo_write_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("text");

  QTest::newRow("an entry, other case") << "c" << 0 << "C";
  QTest::newRow("the first entry it begins") << "cM" << 1 << "Cm";
  QTest::newRow("a prefix of a later entry") << "C#" << 2 << "C#m";
  QTest::newRow("Cyrillic, other case") << QString::fromUtf8("ля") << 3 << QString::fromUtf8("Ля#");
  QTest::newRow("no entry begins it") << "Q7" << -1 << "Q7";
}

void platform_test::combo_write() {
  QFETCH(QString, value);
  QFETCH(int, index);
  QFETCH(QString, text);

  test_dialog dialog;
  auto* combo = dialog.item_as<QComboBox>(names_box_id);
  combo->addItems({"C", "Cm", "C#m", QString::fromUtf8("Ля#")});
  combo->setCurrentIndex(-1);
  dialog.name = *to_cp1251(value);
  dialog.update_data(false);
  QCOMPARE(combo->currentIndex(), index);
  QCOMPARE(combo->currentText(), text);
}

void platform_test::radio_group_follows_window_order_data() {
  QTest::addColumn<bool>("moved");
  QTest::addColumn<QString>("checked");
  QTest::addColumn<int>("choice");

  // In template order the group starting at 10 holds 10 and 12 (11 stands before it, the
  // group box is skipped); moved to the bottom in turn, 10, 11 and 12 make the whole group.
  QTest::newRow("template order, 10") << false << "radio_10" << 0;
  QTest::newRow("template order, 12") << false << "radio_12" << 1;
  QTest::newRow("template order, 11 is outside") << false << "radio_11" << -1;
  QTest::newRow("moved, 10") << true << "radio_10" << 0;
  QTest::newRow("moved, 11") << true << "radio_11" << 1;
  QTest::newRow("moved, 12") << true << "radio_12" << 2;
}

void platform_test::radio_group_follows_window_order() {
  QFETCH(bool, moved);
  QFETCH(QString, checked);
  QFETCH(int, choice);

  test_dialog dialog;
  if (moved) {
    for (int id = 10; id <= 12; ++id) dialog.move_to_bottom(id, {0, 0});
  }
  dialog.findChild<QRadioButton*>(checked)->setChecked(true);
  dialog.choice = 7;
  dialog.update_data(true);
  QCOMPARE(dialog.choice, choice);
}

void platform_test::radio_write_clears_the_others() {
  test_dialog dialog;
  for (int id = 10; id <= 12; ++id) dialog.move_to_bottom(id, {0, 0});
  dialog.item_as<QRadioButton>(10)->setChecked(true);
  dialog.choice = 2;
  dialog.update_data(false);
  QVERIFY(!dialog.item_as<QRadioButton>(10)->isChecked());
  QVERIFY(!dialog.item_as<QRadioButton>(11)->isChecked());
  QVERIFY(dialog.item_as<QRadioButton>(12)->isChecked());
  dialog.choice = -1;
  dialog.update_data(false);
  QVERIFY(!dialog.item_as<QRadioButton>(12)->isChecked());
}

// The Save window's way: the group read into a choice of its own, three buttons for two choices.
void platform_test::radio_into_a_choice() {
  enum class side { left, right, none };
  constexpr std::array<side, 2> sides{side::left, side::right};
  test_dialog dialog;
  for (int id = 10; id <= 12; ++id) dialog.move_to_bottom(id, {0, 0});
  const auto exchange = [&](bool read, side& value) {
    data_exchange step(dialog, read, exchange_report::quiet);
    step.radio(10, value, std::span<const side>(sides));
  };
  side value = side::right;
  exchange(false, value);
  QVERIFY(dialog.item_as<QRadioButton>(11)->isChecked());
  dialog.item_as<QRadioButton>(10)->setChecked(true);
  exchange(true, value);
  QCOMPARE(value, side::left);
  // A button past the list, and then none at all, leave the choice as it was.
  dialog.item_as<QRadioButton>(12)->setChecked(true);
  exchange(true, value);
  QCOMPARE(value, side::left);
  side unlisted = side::none;
  exchange(false, unlisted);
  for (int id = 10; id <= 12; ++id) QVERIFY(!dialog.item_as<QRadioButton>(id)->isChecked());
  exchange(true, value);
  QCOMPARE(value, side::left);
}

void platform_test::moving_to_the_bottom() {
  test_dialog dialog;
  QCOMPARE(tab_order(dialog),
           QStringList({"first_button", "second_button", "number_edit", "tick_box", "names_box"}));
  QWidget* first = dialog.item(first_button_id);
  const QSize size = first->size();
  dialog.move_to_bottom(first_button_id, {7, 9});
  QCOMPARE(first->pos(), QPoint(7, 9));
  QCOMPARE(first->size(), size);
  // Last in the window order and the Tab order, and under every other control.
  QCOMPARE(names_of(dialog.window_order()).last(), QString("first_button"));
  QCOMPARE(tab_order(dialog),
           QStringList({"second_button", "number_edit", "tick_box", "names_box", "first_button"}));
  QCOMPARE(dialog.children().indexOf(first), 0);
}

void platform_test::enter_and_escape() {
  fake_desktop desk;
  desktop_override use(desk);
  {
    // Enter on a push button presses that button.
    test_dialog dialog;
    dialog.show();
    QSignalSpy pressed(dialog.item_as<QPushButton>(second_button_id), &QPushButton::clicked);
    dialog.item(second_button_id)->setFocus();
    QTest::keyClick(dialog.item(second_button_id), Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
    QVERIFY(dialog.isVisible());
  }
  {
    // Enter in an edit is OK: the controls are read, and the dialog stays while they do not.
    test_dialog dialog;
    dialog.show();
    auto* edit = dialog.item_as<QLineEdit>(number_edit_id);
    edit->clear();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(desk.messages.size(), std::size_t{1});
    QTest::keyClicks(edit, "4");
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.number, 4);
  }
  for (const bool close_box : {false, true}) {
    // Escape and the close box cancel.
    test_dialog dialog;
    dialog.show();
    if (close_box) {
      dialog.close();
    } else {
      QTest::keyClick(dialog.item(number_edit_id), Qt::Key_Escape);
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }
}

void platform_test::message_box_is_titled_with_the_program() {
  fake_desktop desk;
  desktop_override use(desk);
  message_box(std::string_view("\xC0"), box_icon::stop);
  QCOMPARE(desk.messages.size(), std::size_t{1});
  QCOMPARE(desk.messages[0].title, QString("ui_platform"));
  QCOMPARE(desk.messages[0].text, QString::fromUtf8("А"));
  QCOMPARE(desk.messages[0].icon, box_icon::stop);
}

}  // namespace zelkor

QTEST_MAIN(zelkor::platform_test)
#include "platform_test.moc"
