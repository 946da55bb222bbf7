// SPDX-License-Identifier: GPL-3.0-or-later
// The window against file faults and bad input, on the offscreen platform with a desktop that
// answers at once: the Save window stays open and names the file, the main window reads bad
// controls without losing the chord on screen.
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "construct/fingering_builder.h"
#include "construct/parser.h"
#include "dialog_kit/cp1251.h"
#include "dialog_kit/data_exchange.h"
#include "export/save_file.h"
#include "faults/fault_places.h"
#include "faults/kill_saves.h"
#include "recognize/recognizer.h"
#include "support/fake_desktop.h"
#include "window/board/board_geometry.h"
#include "window/chord_export.h"
#include "window/dialog_templates.h"
#include "window/dlg_chords.h"
#include "window/dlg_save.h"

Q_DECLARE_METATYPE(zelkor::faults::fault)

namespace zelkor::faults {
namespace {

const fingering start_up{{0, 2, 2, 2, 0, 0}};

QString qt_path(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

void click(QWidget* widget) {
  QVERIFY(widget != nullptr);
  QTest::mouseClick(widget, Qt::LeftButton);
}

const message_request* find_message(const fake_desktop& fake, box_icon icon) {
  for (const message_request& m : fake.messages) {
    if (m.icon == icon) return &m;
  }
  return nullptr;
}

// Everything of the chord that the chord on screen and tone cycling depend on.
bool same_chord(const built_chord& a, const built_chord& b) {
  return a.frets == b.frets && a.tone_choice == b.tone_choice && a.tones == b.tones &&
         a.note_names == b.note_names && a.chord_text == b.chord_text;
}

// Pastes into a line edit as a user does: select all, then the clipboard's text, which the
// edit's own filter may refuse.
void paste_over(QLineEdit* edit, const QString& text) {
  QApplication::clipboard()->setText(text);
  edit->selectAll();
  edit->paste();
}

// Types text key by key, as a keyboard delivers characters that no key code names.
void type_text(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// The main window shown and painted once (its first paint lays out the controls), with a
// desktop that answers at once and remembers what it was asked.
struct painted_window {
  fake_desktop fake;
  desktop_override use{fake};
  dlg_chords window;
  painted_window() {
    window.show();
    window.grab();
  }
};

}  // namespace

class window_faults : public QObject {
  Q_OBJECT

 private:
  // The Save window over one fault: a message naming the file, the window still open, then a
  // second try into a good file that saves and closes it.
  void save_into(fault kind) {
    scratch dir;
    std::string why;
    const std::optional<fault_place> place = prepare(kind, dir, why);
    if (!place)
      QSKIP(
          qPrintable(QStringLiteral("not tried on this machine: ") + QString::fromStdString(why)));
    const auto before = folder_entries(place->watched_folder);
    const std::string good = dir / "good.txt";
    const std::string saved = render_layout(layout::text, "A", start_up);

    fake_desktop fake;
    desktop_override use(fake);
    fake.files_to_choose = {qt_path(place->path), qt_path(good)};
    fake.answers = {box_answer::yes};  // "replace it?" for a path that exists

    dlg_save save("A", start_up);
    save.show();
    save.grab();
    // The press as the row sets it up: standard output, working folder, user.
    const std::optional<std::string> piped = run_in_place(
        *place, [&] { click(save.item(save_file_button_id)); }, why);
    QVERIFY2(piped.has_value(), why.c_str());
    const std::string problems =
        problems_after_save(*place, before, saved, output_seen(*place, *piped));
    QVERIFY2(problems.empty(), problems.c_str());

    if (place->error_code == 0) {
      QVERIFY2(find_message(fake, box_icon::stop) == nullptr, "an error message for a good save");
      QVERIFY2(!save.isVisible(), "the Save window stayed open after saving");
      QCOMPARE(save.result(), int(QDialog::Accepted));
      return;
    }
    const message_request* error = find_message(fake, box_icon::stop);
    QVERIFY2(error != nullptr, "no error message");
    QVERIFY2(error->text.contains(qt_path(place->named_path())), qPrintable(error->text));
    QVERIFY2(error->text.contains(from_cp1251(describe_error_code(place->error_code))),
             qPrintable(error->text));
    QVERIFY2(save.isVisible(), "the Save window closed after a failed save");
    QCOMPARE(save.result(), 0);
    if (place->old_bytes)
      QVERIFY2(file_bytes(place->path) == place->old_bytes, "the old file changed");
    if (!place->watched_folder.empty()) {
      QVERIFY2(folder_entries(place->watched_folder) == before, "a stray file was left");
    }

    // The window still works: the next try saves and closes it.
    click(save.item(save_file_button_id));
    QVERIFY(file_bytes(good) == render_layout(layout::text, "A", start_up));
    QVERIFY(!save.isVisible());
    QCOMPARE(save.result(), int(QDialog::Accepted));
  }

  void fault_rows(bool as_user) {
    QTest::addColumn<fault>("kind");
    for (fault kind : every_fault()) {
      if (needs_ordinary_user(kind) == as_user) QTest::newRow(fault_name(kind)) << kind;
    }
  }

 private slots:
  void initTestCase() {
    // Every box the program opens goes to the fake desktop of each test; none may wait.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  }

  void save_window_file_fault_data() { fault_rows(false); }
  void save_window_file_fault() {
    QFETCH(fault, kind);
    save_into(kind);
  }

  // Root may write anywhere: these rows run as an ordinary user (see the test's CMake entry).
  void save_window_permission_fault_data() { fault_rows(true); }
  void save_window_permission_fault() {
    QFETCH(fault, kind);
    if (geteuid() == 0) QSKIP("root ignores permission bits; window_faults_as_user runs this");
    save_into(kind);
  }

  // A settings folder that cannot be made for want of permission says so, and the choice holds.
  void settings_permission_fault() {
    if (geteuid() == 0) QSKIP("root ignores permission bits; window_faults_as_user runs this");
    scratch dir;
    const std::string config = dir / "config";
    make_folder(config, 0555);
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config));
    painted_window painted;
    QAction* standard = painted.window.findChild<QAction*>("standard_action");
    QVERIFY(standard != nullptr);
    standard->trigger();
    qputenv("XDG_CONFIG_HOME", before);
    QCOMPARE(painted.fake.messages.size(), std::size_t{1});
    const QString& text = painted.fake.messages[0].text;
    QVERIFY2(text.contains(qt_path(config + "/zelkor/zelkor.conf")), qPrintable(text));
    QVERIFY2(text.contains(from_cp1251(describe_error_code(EACCES))), qPrintable(text));
    QVERIFY(painted.window.settings().chords == notation::standard);
    QVERIFY(folder_entries(config).empty());
  }

  // The Save window of a chord text of a megabyte, its press made in a copy of this process
  // (fork) that is killed at random moments: the file is the old one or the new one, whole,
  // and nothing is left beside it.
  void a_killed_save_leaves_the_old_or_the_new_file_whole() {
    scratch dir;
    const std::string folder = dir / "killed";
    make_folder(folder, 0755);
    const std::string target = folder + "/chord.txt";
    const std::string chord_text = "A" + std::string(1 << 20, 'x');
    const std::string new_bytes = render_layout(layout::text, chord_text, start_up);
    const std::string old_bytes(1 << 20, 'o');

    fake_desktop fake;
    desktop_override use(fake);
    dlg_save save(chord_text, start_up);
    save.show();
    save.grab();
    const auto start_save = [&] {
      const pid_t child = fork();
      if (child == 0) {
        fake.files_to_choose = {qt_path(target)};
        fake.answers = {box_answer::yes};
        QTest::mouseClick(save.item(save_file_button_id), Qt::LeftButton);
        _exit(save.result() == QDialog::Accepted ? 0 : 1);
      }
      return child;
    };
    const kill_figures figures = kill_saves(folder, target, old_bytes, new_bytes, start_save, 200);
    qInfo("killed saves of the Save window: %s", figures.text().c_str());
    QVERIFY2(figures.kills >= 100, figures.text().c_str());
    QCOMPARE(figures.mixed, 0);
    QCOMPARE(figures.stray, 0);
    QCOMPARE(figures.old + figures.fresh, figures.kills);
  }

  // A pasted chord name, then "Показать аккорд" and a repaint: either the chord of exactly the
  // text the box shows, or the message with the chord on screen unchanged.
  void chord_names_data() {
    QTest::addColumn<QString>("pasted");
    QTest::newRow("empty") << QString();
    QTest::newRow("10,000 characters that read as Am") << "Am" + QString(9998, u'x');
    QTest::newRow("10,000 characters that name nothing") << QString(10000, u'A');
    QTest::newRow("a control character") << QStringLiteral("A\x01m");
    QTest::newRow("a tab after the name") << QStringLiteral("Am\t");
    QTest::newRow("a line feed inside") << QStringLiteral("A\nm");
    QTest::newRow("a NUL inside") << QString::fromUtf16(u"Am\0x", 4);
    QTest::newRow("a sharp sign outside the code page") << QStringLiteral("C\u266F");
    QTest::newRow("a face outside the code page") << QString::fromUtf8("A\xF0\x9F\x98\x80");
    QTest::newRow("Chinese") << QStringLiteral("\u4E2D");
    QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) + "m";
  }
  void chord_names() {
    QFETCH(QString, pasted);
    painted_window painted;
    fake_desktop& fake = painted.fake;
    dlg_chords& window = painted.window;
    auto* box = window.item_as<QComboBox>(chord_box_id);
    paste_over(box->lineEdit(), pasted);
    const built_chord before = window.chord();
    const QString shown = box->currentText();

    click(window.item(show_button_id));
    window.grab();
    const std::optional<std::string> shown_bytes = to_cp1251(shown);
    QVERIFY2(shown_bytes.has_value(), "the chord box shows text that the code page cannot hold");
    if (parse_chord_name(*shown_bytes)) {
      QVERIFY(fake.messages.empty());
      QVERIFY2(window.chord().chord_text == *shown_bytes, "the chord text is not what was shown");
    } else {
      QCOMPARE(fake.messages.size(), std::size_t{1});
      QCOMPARE(fake.messages[0].text, from_cp1251(parse_failure_message));
      QVERIFY2(same_chord(window.chord(), before), "a failed build changed the chord");
    }
    // Exported as a ChordPro song, the chord is written with a name that ChordPro readers take,
    // or refused with one message: never a file whose name makes them crash.
    {
      scratch dir;
      const std::string song = dir / "chord.cho";
      fake.messages.clear();
      fake.files_to_choose = {qt_path(song)};
      for (const export_type& type : export_types) {
        if (type.format == export_format::chordpro)
          fake.filters_to_choose = {from_cp1251(type.filter)};
      }
      export_chord(&window, window.chord().chord_text, window.chord().frets);
      const std::optional<std::string> written = file_bytes(song);
      if (written) {
        const std::string first_line = written->substr(0, written->find('\n'));
        const std::string name = first_line.substr(9, first_line.find(" base-fret") - 9);
        QVERIFY2(name.size() <= 25, first_line.substr(0, 80).c_str());
      } else {
        QCOMPARE(fake.messages.size(), std::size_t{1});
      }
    }
    // The Save window of whatever the chord text became opens and paints its caption.
    dlg_save save(window.chord().chord_text, window.chord().frets);
    save.show();
    save.grab();
    QVERIFY(save.windowTitle().endsWith(from_cp1251(window.chord().chord_text) + ")"));
  }

  // A line break pasted after a chord name would go into the chord text and so into the saved
  // file's header line, which a line feed splits and a carriage return must never stand in:
  // the box keeps what stands before the break, as one-line edits do.
  void a_pasted_line_break_never_reaches_the_chord_text_data() {
    QTest::addColumn<QString>("pasted");
    QTest::newRow("line feed") << QStringLiteral("Am\nfoo");
    QTest::newRow("carriage return and line feed") << QStringLiteral("Am\r\nfoo");
    QTest::newRow("carriage return") << QStringLiteral("Am\rfoo");
  }
  void a_pasted_line_break_never_reaches_the_chord_text() {
    QFETCH(QString, pasted);
    painted_window painted;
    dlg_chords& window = painted.window;
    paste_over(window.item_as<QComboBox>(chord_box_id)->lineEdit(), pasted);
    click(window.item(show_button_id));
    const std::string& text = window.chord().chord_text;
    QCOMPARE(QString::fromStdString(text), QStringLiteral("Am"));
    QVERIFY2(text.find_first_of("\r\n") == std::string::npos, text.c_str());
    const std::string saved = render_layout(layout::text, text, window.chord().frets);
    QVERIFY2(
        std::count(saved.begin(), saved.end(), '\n') == 1 && saved.find('\r') == std::string::npos,
        "the saved text layout is not one line without carriage returns");
  }

  // Every character of the code page's upper half after a chord name is a leftover that stays
  // in the chord text byte for byte; before one it names nothing.
  void every_upper_half_character() {
    painted_window painted;
    fake_desktop& fake = painted.fake;
    dlg_chords& window = painted.window;
    auto* edit = window.item_as<QComboBox>(chord_box_id)->lineEdit();
    for (int b = 0x80; b <= 0xFF; ++b) {
      if (b == 0x98) continue;  // the code page leaves it unassigned
      const std::string byte(1, static_cast<char>(b));
      const QString c = from_cp1251(byte);
      paste_over(edit, "Am" + c);
      fake.messages.clear();
      click(window.item(show_button_id));
      QVERIFY2(fake.messages.empty(), qPrintable(QStringLiteral("byte %1").arg(b)));
      QVERIFY2(window.chord().chord_text == "Am" + byte,
               qPrintable(QStringLiteral("byte %1").arg(b)));
      window.grab();

      paste_over(edit, c + "Am");
      click(window.item(show_button_id));
      QCOMPARE(fake.messages.size(), std::size_t{1});
      QVERIFY(window.chord().chord_text == "Am" + byte);
    }
    // 98 has no character: the box refuses what would stand for it.
    const QString before = edit->text();
    paste_over(edit, QString(QChar(0xFFFD)));
    QCOMPARE(edit->text(), before);
  }

  // The start-fret edit holds no number when the controls are read, at each place that reads
  // them. Where a person acted, one message says so; inside a paint none may open; the start
  // fret keeps its last good value, and Exit does not leave.
  void start_fret_at_every_read_data() {
    QTest::addColumn<QString>("fret_text");
    QTest::addColumn<QString>("point");
    const QString texts[] = {QString(), QStringLiteral("a")};
    const char* points[] = {"build",        "enter",   "left click", "right click", "check box",
                            "combo choice", "repaint", "exit",       "close box"};
    for (const QString& text : texts) {
      for (const char* point : points) {
        const QString name =
            QStringLiteral("%1, %2").arg(text.isEmpty() ? "emptied" : "non-digit", point);
        QTest::newRow(qPrintable(name)) << text << QString::fromLatin1(point);
      }
    }
  }
  void start_fret_at_every_read() {
    QFETCH(QString, fret_text);
    QFETCH(QString, point);
    painted_window painted;
    fake_desktop& fake = painted.fake;
    dlg_chords& window = painted.window;
    auto* edit = window.item_as<QLineEdit>(fret_edit_id);
    // Start fret 3 read once, so that "its last good value" is not the default.
    paste_over(edit, QStringLiteral("3"));
    window.grab();
    QCOMPARE(window.start_fret(), 3);
    if (fret_text.isEmpty()) {
      edit->setFocus();
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
      // The edit's filter refuses a typed or pasted non-digit (see the next test); this stands
      // for one that got in anyway.
      edit->setText(fret_text);
    }
    QCOMPARE(edit->text(), fret_text);

    const QString integer_message =
        QString::fromLatin1(parse_int_message.data(), parse_int_message.size());
    bool a_person_acted = true;
    if (point == "build") {
      click(window.item(show_button_id));
    } else if (point == "enter") {
      QTest::keyClick(window.item(chord_box_id), Qt::Key_Return);
    } else if (point == "left click") {
      QTest::mouseClick(&window, Qt::LeftButton, {},
                        QPoint(board::fret_line_x(3) - 15, board::string_line_y(1)));
      QCOMPARE(window.chord().frets[1], 3);
      QVERIFY(window.chord().chord_text ==
              name_chord(window.chord().frets, window.show_incomplete()));
    } else if (point == "right click") {
      QTest::mouseClick(&window, Qt::RightButton, {},
                        QPoint(board::fret_line_x(2), board::string_line_y(6)));
      QCOMPARE(window.chord().frets[6], muted);
      QVERIFY(window.chord().chord_text ==
              name_chord(window.chord().frets, window.show_incomplete()));
    } else if (point == "check box") {
      click(window.item(incomplete_box_id));
    } else if (point == "combo choice") {
      // The build waits for the paint, which must not open a box while it paints; the user is
      // told once the paint is over.
      auto* box = window.item_as<QComboBox>(chord_box_id);
      box->setFocus();
      QTest::keyClick(box, Qt::Key_Down);
      window.grab();
      QVERIFY2(fake.messages.empty(), "a message box opened inside the paint");
    } else if (point == "repaint") {
      a_person_acted = false;
      window.repaint();
      window.grab();
    } else if (point == "exit") {
      click(window.item(exit_button_id));
      QVERIFY2(window.isVisible(), "Exit left although the controls did not read");
    } else if (point == "close box") {
      window.close();
      QVERIFY2(window.isVisible(), "the close box left although the controls did not read");
    }
    window.grab();
    QCoreApplication::processEvents();

    if (point == "build" || point == "enter" || point == "combo choice") {
      // The read stopped at the start fret: the chord name and start fret of the last good
      // read were built, "A" from fret 3.
      const auto a = parse_chord_name("A");
      QVERIFY(window.chord().frets == build_fingering(a->tones, 3).frets);
    }
    if (point == "check box") {
      // Nor was the box read: the names are still those of a clear box.
      QVERIFY(window.chord().chord_text == name_chord(window.chord().frets, false));
    }

    std::size_t integer_messages = 0;
    for (const message_request& m : fake.messages) integer_messages += m.text == integer_message;
    // Enter in the chord box also reaches the box as a choice of its entry, so the chord is
    // built twice and the user is told twice.
    QCOMPARE(integer_messages, a_person_acted ? std::size_t{1} : std::size_t{0});
    QCOMPARE(window.start_fret(), 3);
    if (a_person_acted) QVERIFY2(edit->hasFocus(), "the focus did not go to the start fret");
    for (int s = 1; s <= string_count; ++s) {
      QVERIFY(window.chord().frets[s] >= muted && window.chord().frets[s] <= 14);
    }

    // Mended, the same window reads again and leaves on Exit.
    paste_over(edit, QStringLiteral("5"));
    fake.messages.clear();
    click(window.item(exit_button_id));
    QVERIFY(fake.messages.empty());
    QCOMPARE(window.start_fret(), 5);
    QVERIFY(!window.isVisible());
  }

  // A pasted or typed character that is no digit never gets into the start-fret edit, nor does
  // a second digit.
  void start_fret_refuses_what_is_no_digit_data() {
    QTest::addColumn<QString>("pasted");
    QTest::newRow("a letter") << QStringLiteral("a");
    QTest::newRow("a minus") << QStringLiteral("-");
    QTest::newRow("a blank") << QStringLiteral(" ");
    QTest::newRow("an Arabic-Indic three") << QStringLiteral("\u0663");
    QTest::newRow("a fullwidth three") << QStringLiteral("\uFF13");
    QTest::newRow("two digits") << QStringLiteral("12");
    QTest::newRow("a digit and a letter") << QStringLiteral("4x");
  }
  void start_fret_refuses_what_is_no_digit() {
    QFETCH(QString, pasted);
    painted_window painted;
    dlg_chords& window = painted.window;
    auto* edit = window.item_as<QLineEdit>(fret_edit_id);
    paste_over(edit, pasted);
    const QString after_paste = edit->text();
    edit->selectAll();
    type_text(edit, pasted);
    for (const QString& text : {after_paste, edit->text()}) {
      QVERIFY2(text.size() <= 1, qPrintable(text));
      QVERIFY2(text.isEmpty() || (text[0] >= u'0' && text[0] <= u'9'), qPrintable(text));
    }
    click(window.item(show_button_id));
    window.grab();
    QVERIFY(window.start_fret() >= 0 && window.start_fret() <= 9);
  }
};

}  // namespace zelkor::faults

QTEST_MAIN(zelkor::faults::window_faults)
#include "window_faults_test.moc"
