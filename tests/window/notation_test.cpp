// SPDX-License-Identifier: GPL-3.0-or-later
// The window's choices as a user meets them: the settings file and its bad contents, the menu
// entries, the standard notation's chord box, builds, voicing steps, naming and cycling, the
// chord-diagram marks in pixels, the left-handed board, and the way back to today's picture.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <functional>

#include "dialog_kit/cp1251.h"
#include "model/cp1251_literal.h"
#include "standard/namer.h"
#include "support/fake_desktop.h"
#include "window/board/board_geometry.h"
#include "window/board/board_painter.h"
#include "window/board/board_view.h"
#include "window/board/voicing_row.h"
#include "export/chord_box.h"
#include "export/fingered_box.h"
#include "window/dlg_chords.h"
#include "window/notation_settings.h"

namespace zelkor {
namespace {

QString shown(std::string_view cp1251) { return from_cp1251(std::string(cp1251)); }
QString shown(const QString& text) { return text; }  // already in the window's language

QList<int> frets_of(const fingering& frets) {
  return QList<int>(frets.frets.begin(), frets.frets.end());
}

QRgb rgb_of(rgb c) { return qRgb(c.red, c.green, c.blue); }

void show_painted(dlg_chords& window) {
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(!window.need_layout());
}

QLineEdit* chord_field(dlg_chords& window) {
  return window.findChild<QComboBox*>("chord_box")->lineEdit();
}

// Types a name (and a start fret) and presses Enter in the chord box.
void build(dlg_chords& window, const QString& name, int start_fret = 0) {
  auto* edit = window.findChild<QLineEdit*>("fret_edit");
  edit->selectAll();
  QTest::keyClicks(edit, QString::number(start_fret));
  QLineEdit* field = chord_field(window);
  field->selectAll();
  field->del();
  field->insert(name);  // as pasted: the signs beyond the keyboard too
  QTest::keyClick(field, Qt::Key_Return);
}

void trigger(dlg_chords& window, const char* action) {
  QAction* found = window.findChild<QAction*>(action);
  QVERIFY2(found != nullptr, action);
  found->trigger();
}

// The list the window pages through: without the fragments of voicings listed before them,
// unless the whole list is asked for.
std::vector<voicing> list_of(const char* name, fret_range range = board_frets,
                             voicing_list list = voicing_list::without_fragments) {
  return find_voicings(*standard::parse_notes(name), range, list).voicings;
}

}  // namespace

class notation_test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void settings_text_data();
  void settings_text();
  void settings_file_data();
  void settings_file();
  void settings_path_data();
  void settings_path();
  void written_only_when_a_choice_changes();
  void a_settings_file_that_cannot_be_written();
  void a_rewrite_keeps_what_it_does_not_know_data();
  void a_rewrite_keeps_what_it_does_not_know();
  void choices_for_the_run_are_not_kept();
  void folders_kept_beside_the_choices_data();
  void folders_kept_beside_the_choices();
  void settings_kept_only_where_they_are_safe_data();
  void settings_kept_only_where_they_are_safe();
  void menu_entries();
  void standard_chord_box();
  void flats_respell_the_list_and_the_chord();
  void show_and_step_through_the_voicings();
  void the_entry_for_the_start_fret_data();
  void the_entry_for_the_start_fret();
  void names_read_data();
  void names_read();
  void refused_names_data();
  void refused_names();
  void clicks_name_with_the_standard_names();
  void the_start_fret_runs_to_12_in_the_standard_notation();
  void the_chord_box_completes_as_typed();
  void the_row_of_voicings();
  void the_whole_list_and_full_shapes();
  void cycling_keeps_to_the_chord_s_tones();
  void page_keys_do_nothing_in_the_program_s_own_notation();
  void diagram_pixels_data();
  void diagram_pixels();
  void diagram_marks_keep_apart_data();
  void diagram_marks_keep_apart();
  void left_handed_pixels_data();
  void left_handed_pixels();
  void left_handed_clicks();
  void switching_back_restores_today_s_picture_data();
  void switching_back_restores_today_s_picture();
  void saving_takes_the_standard_name();
  void the_whole_list_in_the_settings_file_data();
  void the_whole_list_in_the_settings_file();
  void the_whole_list_on_choice();
  void the_row_marks_the_partial_shapes();

 private:
  void write_settings(const QByteArray& text);
  QString config_file() const { return config_ + "/zelkor/zelkor.conf"; }

  QTemporaryDir scratch_;
  QString config_;
  int round_ = 0;
  fake_desktop desk_;
  std::optional<desktop_override> guard_;
};

void notation_test::initTestCase() {
  QVERIFY(scratch_.isValid());
  guard_.emplace(desk_);
}

// Every test gets a config folder of its own and a home that holds nothing of the user's.
void notation_test::init() {
  config_ = scratch_.filePath(QString("config-%1").arg(++round_));
  qputenv("XDG_CONFIG_HOME", config_.toUtf8());
  qputenv("HOME", scratch_.filePath(QString("home-%1").arg(round_)).toUtf8());
  desk_.messages.clear();
}

void notation_test::write_settings(const QByteArray& text) {
  QVERIFY(QDir().mkpath(config_ + "/zelkor"));
  QFile file(config_file());
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(text);
}

void notation_test::settings_text_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<bool>("standard");
  QTest::addColumn<int>("roots");  // accidentals
  QTest::addColumn<bool>("left_handed");
  const int automatic = int(accidentals::automatic);
  QTest::newRow("empty") << QByteArray() << false << automatic << false;
  QTest::newRow("as written") << QByteArray(
                                     "[General]\nnotation=standard\naccidentals=flats\n"
                                     "left_handed=true\n")
                              << true << int(accidentals::flats) << true;
  QTest::newRow("before any group, blanks, CR LF, case")
      << QByteArray(" notation = Standard \r\naccidentals=SHARPS\r\nleft_handed= TRUE\r\n") << true
      << int(accidentals::sharps) << true;
  QTest::newRow("auto") << QByteArray("accidentals=auto\n") << false << automatic << false;
  QTest::newRow("nonsense values keep the defaults")
      << QByteArray("notation=jazz\naccidentals=both\nleft_handed=1\n") << false << automatic
      << false;
  QTest::newRow("one bad key spoils no other")
      << QByteArray("notation=standard\nleft_handed=maybe\n") << true << automatic << false;
  QTest::newRow("another group is not ours")
      << QByteArray("[Window]\nnotation=standard\n[General]\nleft_handed=true\n") << false
      << automatic << true;
  QTest::newRow("comments and lines without =")
      << QByteArray("; notation=standard\n# left_handed=true\nnotation\n=standard\n") << false
      << automatic << false;
  QTest::newRow("the last of two wins")
      << QByteArray("notation=standard\nnotation=classic\n") << false << automatic << false;
  QTest::newRow("binary junk") << QByteArray("\0\xff\xfe[\n=\n\x01notation=standard", 26) << false
                               << automatic << false;
  QTest::newRow("no final line end")
      << QByteArray("notation=standard") << true << automatic << false;
}

void notation_test::settings_text() {
  QFETCH(QByteArray, text);
  QFETCH(bool, standard);
  QFETCH(int, roots);
  QFETCH(bool, left_handed);
  const window_settings read =
      read_settings_text(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
  QCOMPARE(read.chords == notation::standard, standard);
  QCOMPARE(int(read.roots), roots);
  QCOMPARE(read.left_handed, left_handed);
  // What is written reads back as it was.
  QCOMPARE(read_settings_text(zelkor::settings_text(read)), read);
}

void notation_test::settings_file_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("standard");
  QTest::newRow("no file") << "missing" << false;
  QTest::newRow("a file") << "file" << true;
  QTest::newRow("a folder in its place") << "folder" << false;
  QTest::newRow("a pipe in its place, never opened for long") << "fifo" << false;
  QTest::newRow("a file larger than any settings file") << "huge" << false;
  QTest::newRow("a link to the file") << "link" << true;
}

void notation_test::settings_file() {
  QFETCH(QString, kind);
  QFETCH(bool, standard);
  QVERIFY(QDir().mkpath(config_ + "/zelkor"));
  const QByteArray path = config_file().toUtf8();
  if (kind == "file") write_settings("notation=standard\n");
  if (kind == "folder") QVERIFY(QDir().mkpath(config_file()));
  if (kind == "fifo") QCOMPARE(::mkfifo(path.constData(), 0600), 0);
  if (kind == "huge") write_settings("notation=standard\n" + QByteArray(100 * 1024, '\n'));
  if (kind == "link") {
    QFile real(config_ + "/real.conf");
    QVERIFY(real.open(QIODevice::WriteOnly));
    real.write("notation=standard\n");
    real.close();
    QVERIFY(QFile::link(config_ + "/real.conf", config_file()));
  }
  QCOMPARE(load_settings().chords == notation::standard, standard);
  dlg_chords window;
  show_painted(window);
  QCOMPARE(window.settings().chords == notation::standard, standard);
  QVERIFY(desk_.messages.empty());
}

void notation_test::settings_path_data() {
  QTest::addColumn<QByteArray>("config");  // XDG_CONFIG_HOME; "-" unset
  QTest::addColumn<QByteArray>("home");
  QTest::addColumn<QString>("path");  // "" none
  QTest::newRow("XDG_CONFIG_HOME")
      << QByteArray("/a/b") << QByteArray("/h") << "/a/b/zelkor/zelkor.conf";
  QTest::newRow("unset: ~/.config")
      << QByteArray("-") << QByteArray("/h") << "/h/.config/zelkor/zelkor.conf";
  QTest::newRow("empty: ~/.config")
      << QByteArray("") << QByteArray("/h") << "/h/.config/zelkor/zelkor.conf";
  QTest::newRow("relative: ~/.config")
      << QByteArray("conf") << QByteArray("/h") << "/h/.config/zelkor/zelkor.conf";
  QTest::newRow("neither") << QByteArray("-") << QByteArray("") << "";
}

void notation_test::settings_path() {
  QFETCH(QByteArray, config);
  QFETCH(QByteArray, home);
  QFETCH(QString, path);
  if (config == "-") {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", config);
  }
  qputenv("HOME", home);
  const std::optional<std::string> found = zelkor::settings_path();
  QCOMPARE(found ? QString::fromStdString(*found) : QString(), path);
  // Without a folder for it there are no settings to read, and the window opens as ever.
  if (path.isEmpty()) {
    QCOMPARE(load_settings(), window_settings{});
    dlg_chords window;
    show_painted(window);
    QCOMPARE(window.settings(), window_settings{});
  }
}

void notation_test::written_only_when_a_choice_changes() {
  {
    dlg_chords window;
    show_painted(window);
    build(window, "C");
    QTest::mouseClick(&window, Qt::LeftButton, {}, {40, 95});
  }
  QVERIFY(!QFile::exists(config_file()));
  dlg_chords window;
  show_painted(window);
  const auto file_text = [this] {
    QFile file(config_file());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
  };
  trigger(window, "standard_action");
  QCOMPARE(file_text(),
           QByteArray("[General]\nnotation=standard\naccidentals=auto\nleft_handed=false\n"));
  trigger(window, "flats_action");
  trigger(window, "left_handed_action");
  QCOMPARE(file_text(),
           QByteArray("[General]\nnotation=standard\naccidentals=flats\nleft_handed=true\n"));
  trigger(window, "sharps_action");  // the other spelling gives way
  QVERIFY(!window.findChild<QAction*>("flats_action")->isChecked());
  trigger(window, "sharps_action");  // and none ticked is the automatic one
  trigger(window, "standard_action");
  QCOMPARE(file_text(),
           QByteArray("[General]\nnotation=classic\naccidentals=auto\nleft_handed=true\n"));
  // The next run starts with them.
  dlg_chords next;
  QCOMPARE(next.settings().left_handed, true);
  QVERIFY(desk_.messages.empty());
}

void notation_test::a_settings_file_that_cannot_be_written() {
  // The config folder is a file: no folder can be made in it.
  QFile blocker(config_);
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  dlg_chords window;
  show_painted(window);
  trigger(window, "standard_action");
  QCOMPARE(desk_.messages.size(), std::size_t{1});
  QVERIFY(desk_.messages[0].text.contains(config_file()));
  QCOMPARE(desk_.messages[0].icon, box_icon::exclamation);
  // The choice holds for the run all the same.
  QCOMPARE(window.settings().chords, notation::standard);
  build(window, "Bb");
  QCOMPARE(shown(window.chord().chord_text), QString("Bb"));
}

void notation_test::a_rewrite_keeps_what_it_does_not_know_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QByteArray>("after");
  QTest::newRow("no file") << QByteArray()
                           << QByteArray("[General]\nnotation=standard\naccidentals=flats\n"
                                         "left_handed=true\n");
  QTest::newRow("comments, unknown keys and another section")
      << QByteArray("; chords of mine\n[General]\nnotation=classic\ncolour=blue\n[Window]\n"
                    "geometry=1 2 3\nnotation=not ours\n")
      << QByteArray("; chords of mine\n[General]\naccidentals=flats\nleft_handed=true\n"
                    "notation=standard\ncolour=blue\n[Window]\ngeometry=1 2 3\n"
                    "notation=not ours\n");
  QTest::newRow("keys before any group, CR LF")
      << QByteArray("notation = classic\r\nzoom=2\r\n")
      << QByteArray("[General]\naccidentals=flats\nleft_handed=true\nnotation=standard\r\n"
                    "zoom=2\r\n");
  QTest::newRow("a last line without its line feed")
      << QByteArray("[Other]\nx=1")
      << QByteArray("[General]\nnotation=standard\naccidentals=flats\nleft_handed=true\n"
                    "[Other]\nx=1\n");
  QTest::newRow("every copy of a key, any case of the group")
      << QByteArray("[GENERAL]\nleft_handed=false\nnotation=classic\naccidentals=auto\n"
                    "left_handed=false\n")
      << QByteArray("[GENERAL]\nleft_handed=true\nnotation=standard\naccidentals=flats\n"
                    "left_handed=true\n");
  QTest::newRow("bytes that are no text") << QByteArray("\xFF\xFE\x01junk\n")
                                          << QByteArray("[General]\nnotation=standard\n"
                                                        "accidentals=flats\nleft_handed=true\n"
                                                        "\xFF\xFE\x01junk\n");
}

// zelkor --standard --left-handed: the window starts so, the file keeps its own choices until
// the user makes one, and then only that one changes.
void notation_test::choices_for_the_run_are_not_kept() {
  write_settings("[General]\nnotation=classic\naccidentals=auto\nleft_handed=false\n");
  choose_for_this_run({true, true});
  {
    dlg_chords window;
    show_painted(window);
    QVERIFY(window.findChild<QAction*>("standard_action")->isChecked());
    QVERIFY(window.findChild<QAction*>("left_handed_action")->isChecked());
    QCOMPARE(window.settings(), (window_settings{notation::standard, accidentals::automatic, true}));
    trigger(window, "flats_action");
    QCOMPARE(load_settings(), (window_settings{notation::classic, accidentals::flats, false}));
    trigger(window, "left_handed_action");  // off: the user's choice, kept
    QCOMPARE(load_settings(), (window_settings{notation::classic, accidentals::flats, false}));
    trigger(window, "left_handed_action");  // on again, the user's choice now
    QCOMPARE(load_settings(), (window_settings{notation::classic, accidentals::flats, true}));
  }
  choose_for_this_run({});
  dlg_chords plain;
  show_painted(plain);
  QVERIFY(!plain.findChild<QAction*>("standard_action")->isChecked());
}

// The folders Export and Print start in: any path, percent-encoded in the file, read back as
// it was; only an absolute one; and the choices' rewrite leaves the line as it is.
void notation_test::folders_kept_beside_the_choices_data() {
  QTest::addColumn<QByteArray>("folder");
  QTest::addColumn<QByteArray>("line");
  QTest::newRow("plain") << QByteArray("/home/me/chords") << QByteArray("export_folder=/home/me/chords");
  QTest::newRow("Cyrillic") << QByteArray("/home/me/\xD0\x90") << QByteArray("export_folder=/home/me/%D0%90");
  QTest::newRow("blanks, = ; # and %")
      << QByteArray(" /a b=c;d#e%f ") << QByteArray("export_folder=%20/a%20b%3Dc%3Bd%23e%25f%20");
  QTest::newRow("a line feed") << QByteArray("/a\nb") << QByteArray("export_folder=/a%0Ab");
  QTest::newRow("bytes that are no text") << QByteArray("/\xFF\x01") << QByteArray("export_folder=/%FF%01");
}

void notation_test::folders_kept_beside_the_choices() {
  QFETCH(QByteArray, folder);
  QFETCH(QByteArray, line);
  const std::string before = "[General]\nnotation=standard\n";
  const std::string merged =
      merge_kept_folder(before, kept_folder_kind::exports, folder.toStdString());
  QCOMPARE(QByteArray::fromStdString(merged),
           "[General]\n" + line + "\nnotation=standard\n");
  QCOMPARE(QByteArray::fromStdString(read_kept_folder(merged, kept_folder_kind::exports)),
           folder.startsWith('/') ? folder : QByteArray());
  QCOMPARE(read_kept_folder(merged, kept_folder_kind::prints), std::string());
  // The choices' rewrite keeps the folder; a second folder replaces the first.
  const std::string rewritten = merge_settings_text(merged, window_settings{});
  QCOMPARE(read_kept_folder(rewritten, kept_folder_kind::exports),
           read_kept_folder(merged, kept_folder_kind::exports));
  QCOMPARE(read_kept_folder(merge_kept_folder(rewritten, kept_folder_kind::exports, "/x"),
                            kept_folder_kind::exports),
           std::string("/x"));
  // What no folder is.
  for (const char* value : {"relative/path", "/a%2", "/a%zz", "/a%00b", ""}) {
    const std::string text = std::string("[General]\nexport_folder=") + value + "\n";
    QCOMPARE(read_kept_folder(text, kept_folder_kind::exports), std::string());
  }
}

void notation_test::a_rewrite_keeps_what_it_does_not_know() {
  QFETCH(QByteArray, before);
  QFETCH(QByteArray, after);
  const window_settings choices{notation::standard, accidentals::flats, true};
  const std::string merged = merge_settings_text(before.toStdString(), choices);
  QCOMPARE(QByteArray::fromStdString(merged), after);
  QCOMPARE(read_settings_text(merged), choices);
  // The window writes the same, and only that.
  if (!before.isEmpty()) write_settings(before);
  const window_settings loaded = load_settings();
  dlg_chords window;
  show_painted(window);
  if (loaded.chords != notation::standard) trigger(window, "standard_action");
  if (loaded.roots != accidentals::flats) trigger(window, "flats_action");
  if (!loaded.left_handed) trigger(window, "left_handed_action");
  QFile file(config_file());
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), after);
  QVERIFY(desk_.messages.empty());
}

void notation_test::settings_kept_only_where_they_are_safe_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("named");   // the file or the folder the message names
  QTest::addColumn<QString>("reason");  // the text the message holds beside it
  QTest::newRow("a link to a device")
      << "device" << "file" << shown("это не обычный файл"_cp1251);
  QTest::newRow("a pipe in its place") << "fifo" << "file" << shown("это не обычный файл"_cp1251);
  QTest::newRow("a file over 64 KiB") << "huge" << "file" << shown("больше 64 КБ"_cp1251);
  QTest::newRow("a folder everyone may write to")
      << "shared" << "folder" << shown("в папку могут писать другие пользователи"_cp1251);
  QTest::newRow("a folder its group may write to")
      << "group" << "folder" << shown("в папку могут писать другие пользователи"_cp1251);
  QTest::newRow("a folder of another user's")
      << "foreign" << "folder" << shown("папка принадлежит другому пользователю"_cp1251);
}

void notation_test::settings_kept_only_where_they_are_safe() {
  QFETCH(QString, kind);
  QFETCH(QString, named);
  QFETCH(QString, reason);
  const QString folder = config_ + "/zelkor";
  QVERIFY(QDir().mkpath(folder));
  const QByteArray folder_bytes = folder.toUtf8();
  const QByteArray file_bytes = config_file().toUtf8();
  const QByteArray huge = "notation=classic\n" + QByteArray(100 * 1024, '#');
  if (kind == "device") QVERIFY(QFile::link("/dev/zero", config_file()));
  if (kind == "fifo") QCOMPARE(::mkfifo(file_bytes.constData(), 0600), 0);
  if (kind == "huge") write_settings(huge);
  if (kind == "shared") QCOMPARE(::chmod(folder_bytes.constData(), 0777), 0);
  if (kind == "group") {
    if (::geteuid() != 0) QSKIP("needs root to give the folder to a shared group");
    QCOMPARE(::chown(folder_bytes.constData(), ::geteuid(), 100), 0);
    QCOMPARE(::chmod(folder_bytes.constData(), 0775), 0);
  }
  if (kind == "foreign") {
    if (::geteuid() != 0) QSKIP("needs root to give the folder to another user");
    QCOMPARE(::chown(folder_bytes.constData(), 4242, 4242), 0);
  }
  dlg_chords window;
  show_painted(window);
  trigger(window, "standard_action");
  QCOMPARE(desk_.messages.size(), std::size_t{1});
  const QString& text = desk_.messages[0].text;
  QVERIFY2(text.contains("«" + (named == "file" ? config_file() : folder) + "»"),
           qPrintable(text));
  QVERIFY2(text.contains(reason), qPrintable(text));
  QCOMPARE(desk_.messages[0].icon, box_icon::exclamation);
  // Nothing is written, and the choice holds for the run.
  QCOMPARE(window.settings().chords, notation::standard);
  if (kind == "huge") {
    QFile file(config_file());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == huge);
  }
  if (kind == "device") QCOMPARE(QFile::symLinkTarget(config_file()), QString("/dev/zero"));
  if (kind == "shared" || kind == "group" || kind == "foreign") {
    QVERIFY(!QFile::exists(config_file()));
  }
}

void notation_test::menu_entries() {
  dlg_chords window;
  show_painted(window);
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QStringList texts;
  QList<bool> checkable;
  QList<bool> enabled;
  QTimer::singleShot(0, [&] {
    auto* menu = window.findChild<QMenu*>("window_menu");
    QVERIFY(menu != nullptr && menu->isVisible());
    for (QAction* action : menu->actions()) {
      texts << (action->isSeparator() ? QString("-") : action->text());
      checkable << action->isCheckable();
      enabled << action->isEnabled();
    }
    menu->close();
  });
  QTest::keyClick(&window, Qt::Key_F10, Qt::ShiftModifier);
  // The notation's entries come right after About; the export's follow them.
  texts = texts.mid(0, 11);
  checkable = checkable.mid(0, 11);
  enabled = enabled.mid(0, 11);
  QCOMPARE(
      texts,
      QStringList({"&About Zelkor...", "-", QString::fromUtf8("Международные обозначения аккордов"),
                   QString::fromUtf8("Диезы"), QString::fromUtf8("Бемоли"), "-",
                   QString::fromUtf8("Следующий вариант"), QString::fromUtf8("Предыдущий вариант"),
                   QString::fromUtf8("Все варианты, с частями других"), "-",
                   QString::fromUtf8("Для левши")}));
  QCOMPARE(checkable,
           QList<bool>({false, false, true, true, true, false, false, false, true, false, true}));
  // In the program's own notation the spelling and the steps have nothing to work on.
  QCOMPARE(enabled,
           QList<bool>({true, true, true, false, false, true, false, false, false, true, true}));
  QCOMPARE(window.findChild<QAction*>("next_voicing_action")->shortcut(),
           QKeySequence(Qt::Key_PageDown));
  QCOMPARE(window.findChild<QAction*>("previous_voicing_action")->shortcut(),
           QKeySequence(Qt::Key_PageUp));
  trigger(window, "standard_action");
  for (const char* name :
       {"sharps_action", "flats_action", "next_voicing_action", "previous_voicing_action",
        "whole_list_action"}) {
    QVERIFY2(window.findChild<QAction*>(name)->isEnabled(), name);
  }
  QVERIFY(window.findChild<QAction*>("standard_action")->isChecked());
}

void notation_test::standard_chord_box() {
  write_settings("notation=standard\n");
  dlg_chords window;
  show_painted(window);
  auto* box = window.findChild<QComboBox*>("chord_box");
  QCOMPARE(box->currentText(), QString("A"));
  QCOMPARE(box->count(), 12 * 22);
  const struct {
    int entry;
    const char* text;
  } entries[] = {{0, "C"},   {1, "Cm"},   {3, "C7"},    {21, "Cmaj9"},    {22, "C#"},
                 {66, "Eb"}, {220, "Bb"}, {221, "Bbm"}, {232, "Bb7sus4"}, {263, "Bmaj9"}};
  for (const auto& e : entries) QCOMPARE(box->itemText(e.entry), QString(e.text));
  // The run starts from A as the finder plays it best.
  QCOMPARE(frets_of(window.chord().frets), frets_of(list_of("A").front().frets));
  QCOMPARE(shown(window.chord().chord_text), QString("A"));
  // A pick from the list builds it.
  box->setFocus();
  box->setCurrentIndex(220);
  emit box->activated(220);
  QTRY_VERIFY(!window.rebuild_pending());
  QCOMPARE(shown(window.chord().chord_text), QString("Bb"));
  QCOMPARE(frets_of(window.chord().frets), frets_of(list_of("Bb").front().frets));
}

void notation_test::flats_respell_the_list_and_the_chord() {
  write_settings("notation=standard\naccidentals=flats\n");
  dlg_chords window;
  show_painted(window);
  auto* box = window.findChild<QComboBox*>("chord_box");
  QCOMPARE(box->itemText(22), QString("Db"));
  // A root typed with a sign stays as typed; one written as the list writes it follows the list.
  build(window, "A#m7");
  QCOMPARE(shown(window.chord().chord_text), QString("A#m7"));
  trigger(window, "sharps_action");
  trigger(window, "flats_action");
  QCOMPARE(shown(window.chord().chord_text), QString("A#m7"));
  build(window, "Bbm7");
  QCOMPARE(shown(window.chord().chord_text), QString("Bbm7"));
  trigger(window, "sharps_action");
  QCOMPARE(box->itemText(22), QString("C#"));
  QCOMPARE(box->itemText(220), QString("A#"));
  QCOMPARE(shown(window.chord().chord_text), QString("A#m7"));
  trigger(window, "sharps_action");  // none ticked: the usual spelling
  QCOMPARE(box->itemText(66), QString("Eb"));
  QCOMPARE(shown(window.chord().chord_text), QString("Bbm7"));
}

void notation_test::show_and_step_through_the_voicings() {
  write_settings("notation=standard\n");
  dlg_chords window;
  show_painted(window);
  const std::vector<voicing> list = list_of("Bb");
  const int count = static_cast<int>(list.size());
  QVERIFY(count > 3);
  build(window, "Bb");
  const auto expect_entry = [&](int entry) {
    QCOMPARE(static_cast<int>(window.standard().current()), entry);
    QCOMPARE(frets_of(window.chord().frets), frets_of(list[static_cast<std::size_t>(entry)].frets));
    QCOMPARE(shown(window.chord().chord_text), QString("Bb"));  // the name alone is saved
    QCOMPARE(shown(window.chord_line_note()),
             QString::fromUtf8(" (вариант %1 из %2)").arg(entry + 1).arg(count));
  };
  expect_entry(0);
  QTest::keyClick(chord_field(window), Qt::Key_PageDown);
  QTest::keyClick(chord_field(window), Qt::Key_PageDown);
  expect_entry(2);
  QTest::keyClick(&window, Qt::Key_PageUp);
  QTest::keyClick(&window, Qt::Key_PageUp);
  expect_entry(0);
  QTest::keyClick(&window, Qt::Key_PageUp);  // round to the last
  expect_entry(count - 1);
  trigger(window, "next_voicing_action");  // and on past it to the first
  expect_entry(0);
  trigger(window, "previous_voicing_action");
  expect_entry(count - 1);
  // A click takes the fingering off the list; the next step puts the list's next one back.
  QTest::mouseClick(&window, Qt::LeftButton, {}, {40, 65});
  QCOMPARE(shown(window.chord_line_note()), QString());
  QTest::keyClick(&window, Qt::Key_PageDown);
  expect_entry(0);
}

void notation_test::the_entry_for_the_start_fret_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("start_fret");
  QTest::newRow("Bb from 5") << "Bb" << 5;
  QTest::newRow("C from 3") << "C" << 3;
  QTest::newRow("Am7 from 7") << "Am7" << 7;
  QTest::newRow("D/F# from 0") << "D/F#" << 0;
  QTest::newRow("E from 9") << "E" << 9;
  QTest::newRow("G from 1, open strings ring") << "G" << 1;
}

// The shape shown for a start fret is the list's first entry that the finder would give for
// that fret and up: what zelkor-cli build --standard shows, on the board's frets.
void notation_test::the_entry_for_the_start_fret() {
  QFETCH(QString, name);
  QFETCH(int, start_fret);
  write_settings("notation=standard\n");
  dlg_chords window;
  show_painted(window);
  build(window, name, start_fret);
  const QByteArray utf8 = name.toUtf8();
  const std::vector<voicing> from_start = list_of(utf8.constData(), {start_fret, 14});
  QVERIFY(!from_start.empty());
  QCOMPARE(frets_of(window.chord().frets), frets_of(from_start.front().frets));
  const std::vector<voicing> all = list_of(utf8.constData());
  QCOMPARE(frets_of(all[window.standard().current()].frets), frets_of(from_start.front().frets));
}

void notation_test::names_read_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");  // the chord text it builds
  QTest::newRow("lower-case root") << "bb"
                                   << "Bb";
  QTest::newRow("a pasted flat") << QString::fromUtf8("B♭") << "Bb";
  QTest::newRow("a pasted sharp, lower case") << QString::fromUtf8("c♯m7") << "C#m7";
  QTest::newRow("slash chord") << "D/F#"
                               << "D/F#";
  QTest::newRow("alias") << QString::fromUtf8("CΔ7") << "Cmaj7";
  QTest::newRow("blanks around") << " Em "
                                 << "Em";
  QTest::newRow("H is B") << "H7"
                          << "B7";
}

void notation_test::names_read() {
  QFETCH(QString, typed);
  QFETCH(QString, text);
  write_settings("notation=standard\n");
  dlg_chords window;
  show_painted(window);
  build(window, typed);
  QCOMPARE(chord_field(window)->text(), typed);  // the box keeps what was typed
  QCOMPARE(shown(window.chord().chord_text), text);
  QVERIFY(desk_.messages.empty());
  if (text == "D/F#") QCOMPARE(window.standard().symbol().bass, std::optional<int>(6));
}

void notation_test::refused_names_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");
  QTest::newRow("type") << "Cxyz"
                        << QString::fromUtf8(
                               "«Cxyz» — не обозначение аккорда: не понят вид аккорда «xyz».");
  QTest::newRow("type, with the nearest") << "Cmj7"
                                          << QString::fromUtf8(
                                                 "«Cmj7» — не обозначение аккорда: не понят вид "
                                                 "аккорда «mj7».\nCmj7 — возможно, Cmaj7?");
  QTest::newRow("root") << "H#"
                        << QString::fromUtf8(
                               "«H#» — не обозначение аккорда: не понята основная нота «H#».");
  QTest::newRow("bass") << "C/X"
                        << QString::fromUtf8(
                               "«C/X» — не обозначение аккорда: не понят бас «X» после «/».");
  QTest::newRow("no bass") << "C/"
                           << QString::fromUtf8(
                                  "«C/» — не обозначение аккорда: после «/» нет ноты баса.");
  QTest::newRow("empty") << ""
                         << QString::fromUtf8(
                                "Введите обозначение аккорда, например Am7, Bb или D/F#.");
  QTest::newRow("nothing from the start fret")
      << "Gb9#11/C 9"
      << QString::fromUtf8(
             "Аккорд Gb9#11/C не берётся от 9 лада: все его аппликатуры на ладах 0–14 ниже.");
}

void notation_test::refused_names() {
  QFETCH(QString, typed);
  QFETCH(QString, message);
  write_settings("notation=standard\n");
  dlg_chords window;
  show_painted(window);
  build(window, "Bb");
  QTest::keyClick(&window, Qt::Key_PageDown);
  const fingering before = window.chord().frets;
  build(window, typed.section(' ', 0, 0), typed.section(' ', 1, 1).toInt());
  QCOMPARE(desk_.messages.size(), std::size_t{1});
  QCOMPARE(desk_.messages[0].text, message);
  QCOMPARE(desk_.messages[0].icon, box_icon::exclamation);
  // The chord on screen stays, and so does its list.
  QCOMPARE(frets_of(window.chord().frets), frets_of(before));
  QCOMPARE(shown(window.chord().chord_text), QString("Bb"));
  QCOMPARE(window.standard().current(), std::size_t{1});
  QCOMPARE(chord_field(window)->text(), typed.section(' ', 0, 0));
}

void notation_test::the_start_fret_runs_to_12_in_the_standard_notation() {
  dlg_chords window;
  show_painted(window);
  auto* edit = window.findChild<QLineEdit*>("fret_edit");
  QCOMPARE(edit->maxLength(), 1);  // the program's own: 0..9
  trigger(window, "standard_action");
  QCOMPARE(edit->maxLength(), 2);
  build(window, "C", 12);
  QCOMPARE(desk_.messages.size(), std::size_t{0});
  QCOMPARE(window.start_fret(), 12);
  for (int s = 1; s <= string_count; ++s) {
    const int fret = window.chord().frets[s];
    QVERIFY2(fret <= 0 || fret >= 12, qPrintable(QString::number(fret)));
  }
  QCOMPARE(shown(window.chord().chord_text), QString("C"));
  // 13 is beyond it, and told as the range the edit takes.
  build(window, "C", 13);
  QCOMPARE(desk_.messages.size(), std::size_t{1});
  QVERIFY(desk_.messages[0].text.contains(QStringLiteral("12")));
  // Back in the program's own notation the edit takes one digit again.
  trigger(window, "standard_action");
  QCOMPARE(edit->maxLength(), 1);
}

void notation_test::the_chord_box_completes_as_typed() {
  dlg_chords window;
  show_painted(window);
  auto* box = window.findChild<QComboBox*>("chord_box");
  QVERIFY(box->completer() == nullptr);  // the program's own box completes nothing
  trigger(window, "standard_action");
  QVERIFY(box->completer() != nullptr);
  const struct {
    const char* typed;
    const char* built;
  } rows[] = {
      {"Cma", "Cmaj7"},  // the commonest type that the letters begin
      {"B", "B"},        // a root stays itself, not the Bb that comes before it in the list
      {"E", "E"},
      {"Ebm7", "Ebm7"},
      {"f#m", "F#m"},  // completed in the list's letter case
  };
  for (const auto& row : rows) {
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(row.typed));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(shown(window.chord().chord_text), QString::fromUtf8(row.built));
  }
  QCOMPARE(desk_.messages.size(), std::size_t{0});
  trigger(window, "standard_action");
  QVERIFY(box->completer() == nullptr);
}

void notation_test::the_row_of_voicings() {
  dlg_chords window;
  show_painted(window);
  auto* row = window.findChild<voicing_row*>("voicing_row");
  QVERIFY(row != nullptr);
  QVERIFY(!row->isVisible());  // the program's own window as it was
  const QSize own = window.size();
  QCOMPARE(window.minimumSize(), own);
  QCOMPARE(window.maximumSize(), own);

  trigger(window, "standard_action");
  QTRY_VERIFY(row->isVisible());
  QVERIFY(window.height() >= own.height() + voicing_row::row_height);
  QVERIFY(window.maximumSize().width() > own.width());  // it may be resized now
  build(window, "C");
  QTRY_COMPARE(row->count(), window.standard().voicings().size());
  QCOMPARE(row->cursor(), std::size_t{0});
  const int in_view = row->boxes_in_view();
  QCOMPARE(in_view, row->width() / voicing_row::cell_width);
  QVERIFY(in_view >= 4);

  // Each box is the exported chord box at the row's size, and the one on the board is framed.
  QImage painted = row->grab().toImage();
  for (std::size_t index = 0; index < 2; ++index) {
    const QRect rect = row->box_rect(index);
    QImage expected(rect.size() * painted.devicePixelRatio(), QImage::Format_ARGB32);
    expected.setDevicePixelRatio(painted.devicePixelRatio());
    expected.fill(Qt::white);
    QSvgRenderer renderer(QByteArray::fromStdString(
        chord_box_svg(fingered_chord_box("C", window.standard().voicings()[index].frets)).bytes));
    {
      QPainter painter(&expected);
      painter.setRenderHint(QPainter::Antialiasing);
      QSizeF size = renderer.defaultSize();
      size.scale(rect.width(), rect.height(), Qt::KeepAspectRatio);
      renderer.render(&painter, QRectF(QPointF((rect.width() - size.width()) / 2, 0), size));
    }
    const QRect inside = rect.adjusted(4, 4, -4, -4);  // inside the frame of the shown box
    int differ = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        if (painted.pixel(x, y) != expected.pixel(x - rect.left(), y - rect.top())) ++differ;
      }
    }
    QCOMPARE(differ, 0);
  }
  const QColor highlight = row->palette().color(QPalette::Highlight);
  QCOMPARE(painted.pixelColor(row->box_rect(0).left() - 1, row->box_rect(0).center().y()),
           highlight);
  QVERIFY(painted.pixelColor(row->box_rect(1).left() - 1, row->box_rect(1).center().y()) !=
          highlight);

  // Page Down moves the board and the row alike.
  QTest::keyClick(&window, Qt::Key_PageDown);
  QCOMPARE(window.standard().current(), std::size_t{1});
  QTRY_COMPARE(row->cursor(), std::size_t{1});  // at the paint that shows it
  // On the row, the arrows move its cursor and Enter shows the box on the board.
  row->setFocus();
  QTRY_VERIFY(row->hasFocus());
  QTest::keyClick(row, Qt::Key_Right);
  QTest::keyClick(row, Qt::Key_Right);
  QCOMPARE(row->cursor(), std::size_t{3});
  QCOMPARE(window.standard().current(), std::size_t{1});
  QTest::keyClick(row, Qt::Key_Return);
  QCOMPARE(window.standard().current(), std::size_t{3});
  QCOMPARE(frets_of(window.chord().frets), frets_of(window.standard().voicings()[3].frets));
  QVERIFY(row->accessibleDescription().startsWith(
      QString::fromUtf8("Вариант 4 из %1: 1 струна:").arg(row->count())) ||
          row->accessibleDescription().startsWith(
              QString::fromUtf8("Неполный вариант 4 из %1: 1 струна:").arg(row->count())));
  // Past the last box in view, the next ones come into view.
  QTest::keyClick(row, Qt::Key_End);
  QCOMPARE(row->first_in_view(), (row->count() - 1) / in_view * in_view);
  // A click on a box shows it.
  QTest::keyClick(row, Qt::Key_Home);
  QTest::mouseClick(row, Qt::LeftButton, {}, row->box_rect(2).center());
  QCOMPARE(window.standard().current(), std::size_t{2});
  // A wider window shows more boxes.
  window.resize(window.width() + 2 * voicing_row::cell_width, window.height());
  QTRY_COMPARE(row->boxes_in_view(), in_view + 2);

  // Back in the program's own notation the window has its own size again.
  trigger(window, "standard_action");
  QVERIFY(!row->isVisible());
  QCOMPARE(window.size(), own);
}

void notation_test::the_whole_list_and_full_shapes() {
  write_settings("notation=standard\n");
  dlg_chords window;
  show_painted(window);
  auto* board = window.findChild<board_view*>("board");
  auto* row = window.findChild<voicing_row*>("voicing_row");
  build(window, "Cadd9");
  // The list a guitarist reads: no fragments of shapes listed before them.
  const std::vector<voicing> short_list = list_of("Cadd9");
  const std::vector<voicing> whole = list_of("Cadd9", board_frets, voicing_list::every);
  QVERIFY(short_list.size() < whole.size());
  QCOMPARE(window.standard().voicings().size(), short_list.size());
  QTRY_COMPARE(row->count(), short_list.size());
  // Each voicing says on the chord line whether it is a full shape.
  bool seen_full = false;
  bool seen_partial = false;
  for (std::size_t k = 0; k < short_list.size() && !(seen_full && seen_partial); ++k) {
    const bool full = short_list[window.standard().current()].full;
    const QString line = QString::fromUtf8("Аккорд: Cadd9 (вариант %1 из %2) (%3)")
                             .arg(k + 1)
                             .arg(short_list.size())
                             .arg(QString::fromUtf8(full ? "полная форма" : "неполная форма"));
    QTRY_COMPARE(board->chord_line(), line);
    (full ? seen_full : seen_partial) = true;
    trigger(window, "next_voicing_action");
  }
  QVERIFY(seen_full);
  QVERIFY(seen_partial);
  // The whole list from the menu, the shape on screen kept (the choice is kept in the settings
  // file: the_whole_list_on_choice).
  const fingering on_screen = window.chord().frets;
  trigger(window, "whole_list_action");
  QVERIFY(window.findChild<QAction*>("whole_list_action")->isChecked());
  QCOMPARE(window.standard().voicings().size(), whole.size());
  QTRY_COMPARE(row->count(), whole.size());
  QCOMPARE(frets_of(window.chord().frets), frets_of(on_screen));
  // After an edit the line tells whether a hand can hold the shape, not the list's word.
  QTest::mouseClick(&window, Qt::LeftButton, {}, {40, 65});
  QTRY_VERIFY(!board->chord_line().contains(QString::fromUtf8("форма")));
}

void notation_test::clicks_name_with_the_standard_names() {
  write_settings("notation=standard\n");
  dlg_chords window;
  show_painted(window);
  build(window, "C");
  QCOMPARE(frets_of(window.chord().frets), QList<int>({0, 1, 0, 2, 3, -1}));
  // G on the low E string turns C into its second inversion, named first.
  QTest::mouseClick(&window, Qt::LeftButton, {}, {100, 215});
  QCOMPARE(shown(window.chord().chord_text), QString("C/G,C"));
  QCOMPARE(shown(window.chord().note_names[5]), QString::fromUtf8("Соль"));
  // A mute names what still sounds; a fingering of no chord is "неизвестен".
  QTest::mouseClick(&window, Qt::RightButton, {}, {300, 215});
  QCOMPARE(shown(window.chord().chord_text), QString("C"));
  QTest::mouseClick(&window, Qt::LeftButton, {}, {40, 65});
  QTest::mouseClick(&window, Qt::LeftButton, {}, {70, 125});
  QCOMPARE(shown(window.chord().chord_text),
           QString::fromStdString(std::string(standard::name_standard(window.chord().frets))));
  // String k at fret k: F C# A# F# D A#, whose notes no symbol holds.
  for (int string = 1; string <= 6; ++string)
    QTest::mouseClick(&window, Qt::LeftButton, {}, {10 + 30 * string, 35 + 30 * string});
  QCOMPARE(shown(window.chord().chord_text), QString::fromUtf8("неизвестен"));
}

void notation_test::cycling_keeps_to_the_chord_s_tones() {
  write_settings("notation=standard\n");
  dlg_chords window;
  show_painted(window);
  build(window, "C7");
  QCOMPARE(frets_of(window.chord().frets), QList<int>({0, 1, 3, 2, 3, -1}));  // x32310
  // From E, the third, on the thin string: G at fret 3 lies in the hand's reach of frets 1..3,
  // Bb (6) and C (8) do not, E (open) does: the string goes G, E, G, E.
  QList<int> frets;
  QStringList texts;
  for (int i = 0; i < 4; ++i) {
    QTest::mouseClick(&window, Qt::LeftButton, {}, {500, 60});
    frets << window.chord().frets[1];
    texts << shown(window.chord().chord_text);
  }
  QCOMPARE(frets, QList<int>({3, 0, 3, 0}));
  // Each cycle names what now sounds.
  QCOMPARE(texts, QStringList({"C7,Edim/C,Gm6/C", "C7", "C7,Edim/C,Gm6/C", "C7"}));
  QCOMPARE(shown(window.chord().note_names[0]), QString::fromUtf8("Ми"));
  const QString out_of_hand = QString::fromUtf8(" (одной рукой не берётся)");
  board_view* board = window.findChild<board_view*>("board");
  QVERIFY(!board->chord_line().contains(out_of_hand));
  // A slash bass is a tone to cycle to as well; of C/Bb's tones on the thin string of x12010,
  // G (3) and E (open) lie in reach.
  build(window, "C/Bb");
  QSet<int> visited;
  for (int i = 0; i < 4; ++i) {
    QTest::mouseClick(&window, Qt::LeftButton, {}, {500, 60});
    visited << window.chord().frets[1];
  }
  QCOMPARE(visited, QSet<int>({3, 0}));
  // Where no tone is in reach, the next one goes up the neck, and the line says that no hand
  // holds the shape: x32010 with C's A string cycled to E at fret 7.
  build(window, "C");
  QTest::mouseClick(&window, Qt::LeftButton, {}, {500, 185});
  QCOMPARE(frets_of(window.chord().frets), QList<int>({0, 1, 0, 2, 7, -1}));
  QCOMPARE(shown(window.chord().chord_text),
           QString::fromStdString(std::string(standard::name_standard(window.chord().frets))));
  QTRY_VERIFY(board->chord_line().endsWith(out_of_hand));
}

void notation_test::page_keys_do_nothing_in_the_program_s_own_notation() {
  dlg_chords window;
  show_painted(window);
  build(window, "am7");
  const built_chord before = window.chord();
  // The keys go where they went before: to the button, which does nothing with them. (In the
  // chord box they page through its list, which picks an entry, as ever.)
  QWidget* button = window.findChild<QWidget*>("show_button");
  button->setFocus();
  QTest::keyClick(button, Qt::Key_PageDown);
  QTest::keyClick(button, Qt::Key_PageUp);
  window.grab();
  QCOMPARE(window.chord(), before);
  QVERIFY(!window.rebuild_pending());
}

void notation_test::diagram_pixels_data() {
  QTest::addColumn<QString>("notation");  // classic or standard
  QTest::addColumn<QString>("chord");     // name and start fret, "" for the start-up chord
  QTest::addColumn<QPoint>("at");
  QTest::addColumn<QString>("colour");  // mark, white, grid, text, window

  // The start-up A: strings 1 and 5 (and 6 in the program's own notation) open.
  QTest::newRow("ring of the open thin E") << "standard"
                                           << "" << QPoint(13, 65) << "mark";
  QTest::newRow("inside the ring") << "standard"
                                   << "" << QPoint(16, 65) << "window";
  QTest::newRow("no ring today") << "classic"
                                 << "" << QPoint(16, 65) << "window";
  QTest::newRow("no ring on a muted string") << "standard"
                                             << "" << QPoint(13, 215) << "window";
  // The X in the ring's place, its middle on the string, clear of the nut.
  QTest::newRow("the X where a ring would be") << "standard"
                                               << "" << QPoint(16, 215) << "mark";
  QTest::newRow("the X clear of the nut") << "standard"
                                          << "" << QPoint(21, 212) << "window";
  // Finger marks are 18 pixels across: their ring reaches where today's small mark does not.
  QTest::newRow("finger mark's ring") << "standard"
                                      << "" << QPoint(61, 155) << "mark";
  QTest::newRow("today's small mark") << "classic"
                                      << "" << QPoint(61, 155) << "grid";
  // Bb x13331: one bar at fret 1 over strings 1 to 5, white between the strings.
  QTest::newRow("barre between strings 1 and 2") << "standard"
                                                 << "Bb 0" << QPoint(40, 80) << "white";
  QTest::newRow("barre between strings 4 and 5") << "standard"
                                                 << "Bb 0" << QPoint(37, 170) << "white";
  QTest::newRow("barre's edge") << "standard"
                                << "Bb 0" << QPoint(31, 110) << "mark";
  QTest::newRow("no barre on string 6") << "standard"
                                        << "Bb 0" << QPoint(40, 205) << "window";
  QTest::newRow("the same place today") << "classic"
                                        << "C 0" << QPoint(40, 80) << "window";
  // Bb from fret 5: a barre at 6, "6 лад" under the number 6 (x 190).
  QTest::newRow("position label") << "standard"
                                  << "Bb 5" << QPoint(190, 246) << "text";
  QTest::newRow("beside the label") << "standard"
                                    << "Bb 5" << QPoint(188, 246) << "window";
  QTest::newRow("no label at fret 1") << "standard"
                                      << "Bb 0" << QPoint(40, 246) << "window";
  QTest::newRow("no label today") << "classic"
                                  << "C 5" << QPoint(160, 246) << "window";
}

void notation_test::diagram_pixels() {
  QFETCH(QString, notation);
  QFETCH(QString, chord);
  QFETCH(QPoint, at);
  QFETCH(QString, colour);
  if (notation == "standard") write_settings("notation=standard\n");
  dlg_chords window;
  show_painted(window);
  if (!chord.isEmpty()) {
    const QStringList parts = chord.split(' ');
    build(window, parts[0], parts[1].toInt());
    QVERIFY(desk_.messages.empty());
  }
  const QImage picture = window.grab().toImage();
  const QRgb expected = colour == "mark"    ? rgb_of(mark_colour)
                        : colour == "white" ? qRgb(255, 255, 255)
                        : colour == "grid"  ? rgb_of(grid_colour)
                        : colour == "text"  ? rgb_of(text_background)
                                            : window.palette().color(QPalette::Window).rgb();
  QCOMPARE(QColor(picture.pixel(at)).name(), QColor(expected).name());
}

// The smallest box around the pixels of `colour` in the picture's part `zone`, read as on the
// right-handed board: on the left-handed one x is mirrored about 250 first. Empty if none.
QRect pixels_of(const QImage& picture, board::hand hand, QRect zone, QRgb colour) {
  QRect found;
  for (int y = zone.top(); y <= zone.bottom(); ++y) {
    for (int x = zone.left(); x <= zone.right(); ++x) {
      const int shown_x = board::placed_x(hand, x);
      if (shown_x < 0 || shown_x >= picture.width()) continue;
      if ((picture.pixel(shown_x, y) & 0xffffff) == (colour & 0xffffff))
        found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

// The run of `colour` along row y through x, in pixels.
int run_through(const QImage& picture, board::hand hand, int x, int y, QRgb colour) {
  const auto is = [&](int at) {
    return (picture.pixel(board::placed_x(hand, at), y) & 0xffffff) == (colour & 0xffffff);
  };
  if (!is(x)) return 0;
  int from = x, to = x;
  while (is(from - 1)) --from;
  while (is(to + 1)) ++to;
  return to - from + 1;
}

void notation_test::diagram_marks_keep_apart_data() {
  QTest::addColumn<bool>("left_handed");
  QTest::newRow("right-handed") << false;
  QTest::newRow("left-handed") << true;
}

// Left of the nut each string's name, its ring or X and the nut stand apart with the window
// between; the nut is wider than a fret; the barre's number stands in the bar's middle, inside
// its white. Read in the pixels, for either hand.
void notation_test::diagram_marks_keep_apart() {
  QFETCH(bool, left_handed);
  write_settings(left_handed ? "notation=standard\nleft_handed=true\n" : "notation=standard\n");
  const board::hand hand = left_handed ? board::hand::left : board::hand::right;
  dlg_chords window;
  show_painted(window);
  build(window, "C");  // x32010: E and G open, low E muted
  QCOMPARE(frets_of(window.chord().frets), (QList<int>{0, 1, 0, 2, 3, -1}));
  QImage picture = window.grab().toImage();
  const QRgb ink = rgb_of(mark_colour);
  const QRgb grid = rgb_of(grid_colour);
  const QRgb name_box = rgb_of(text_background);

  // The nut's first column, read along the row between strings 1 and 2, clear of every mark.
  const int nut_from = [&] {
    int x = board::left;
    while (run_through(picture, hand, x - 1, 80, grid) > 0) --x;
    return x;
  }();
  QCOMPARE(run_through(picture, hand, board::left, 80, grid), board::nut_pen);
  QCOMPARE(run_through(picture, hand, board::fret_line_x(1), 80, grid), 3);
  QVERIFY(board::nut_pen > 3);

  for (const int string : {1, 3, 6}) {  // the two rings and the X
    const QByteArray row = QByteArray::number(string);
    const int y = board::string_line_y(string);
    const QRect zone(0, y - board::name_rise, board::left - 3, 2 * board::name_rise);
    const QRect name = pixels_of(picture, hand, zone, name_box);
    const QRect mark = pixels_of(picture, hand, zone, ink);
    QVERIFY(!name.isEmpty());
    QVERIFY(!mark.isEmpty());
    // One pixel of the window at least between the name's box and the mark, and the mark and
    // the nut.
    QVERIFY2(name.right() + 1 < mark.left(),
             qPrintable(row + QString(": name to x %1, mark from x %2").arg(name.right()).arg(mark.left())));
    QVERIFY2(mark.right() + 1 < nut_from,
             qPrintable(row + QString(": mark to x %1, nut from x %2").arg(mark.right()).arg(nut_from)));
    QVERIFY(mark.top() > y - board::name_rise && mark.bottom() < y + board::name_rise);
  }
  // Nothing of the X reaches the nut's columns on its row.
  for (int x = nut_from; x < nut_from + board::nut_pen; ++x)
    QCOMPARE(QColor(picture.pixel(board::placed_x(hand, x), board::string_line_y(6))).name(),
             QColor(grid).name());

  // F 133211: the index's bar over all six strings at fret 1, its "1" in the middle.
  build(window, "F");
  QCOMPARE(frets_of(window.chord().frets), (QList<int>{1, 1, 2, 3, 3, 1}));
  picture = window.grab().toImage();
  const board::box bar = board::barre_box(1, 1, 6);
  // The bar's white, short of its outline and its rounded ends.
  const QRect inside(bar.left + 3, bar.top + 2 * board::finger_mark_reach,
                     bar.right - bar.left - 5, bar.bottom - bar.top - 4 * board::finger_mark_reach);
  const QRect number = pixels_of(picture, hand, inside, ink);
  QVERIFY(!number.isEmpty());
  QVERIFY(number.height() >= 7);  // a whole digit
  // Room on every side, and its middle within 3 pixels of the bar's.
  QVERIFY(number.left() >= bar.left + 4 && number.right() <= bar.right - 4);
  QVERIFY(std::abs(number.center().y() - (bar.top + bar.bottom) / 2) <= 3);
  QVERIFY(std::abs(number.center().x() - (bar.left + bar.right) / 2) <= 2);
}

void notation_test::left_handed_pixels_data() {
  QTest::addColumn<QString>("notation");
  QTest::addColumn<QPoint>("at");
  QTest::addColumn<QString>("colour");
  for (const char* n : {"classic", "standard"}) {
    const QString name(n);
    QTest::newRow(qPrintable(name + ": the nut at x 475")) << name << QPoint(475, 110) << "grid";
    QTest::newRow(qPrintable(name + ": fret 14's edge at x 55"))
        << name << QPoint(55, 110) << "grid";
    QTest::newRow(qPrintable(name + ": frame top")) << name << QPoint(460, 50) << "frame";
    QTest::newRow(qPrintable(name + ": nothing where the nut was"))
        << name << QPoint(25, 110) << "window";
  }
  // A's mark on string 2 at fret 2, white inside; the finger mark's number sits in its middle.
  QTest::newRow("classic: A's mark on string 2") << "classic" << QPoint(430, 95) << "white";
  QTest::newRow("standard: A's mark on string 2") << "standard" << QPoint(424, 95) << "white";
  QTest::newRow("the ring right of the nut") << "standard" << QPoint(481, 65) << "mark";
  // The chord line stays where it was and reads as ever.
  QTest::newRow("the chord line") << "classic" << QPoint(300, 18) << "text";
}

void notation_test::left_handed_pixels() {
  QFETCH(QString, notation);
  QFETCH(QPoint, at);
  QFETCH(QString, colour);
  write_settings(notation == "standard" ? "notation=standard\nleft_handed=true\n"
                                        : "left_handed=true\n");
  dlg_chords window;
  show_painted(window);
  if (notation == "standard") build(window, "A");
  const QImage picture = window.grab().toImage();
  const QRgb expected = colour == "mark"    ? rgb_of(mark_colour)
                        : colour == "white" ? qRgb(255, 255, 255)
                        : colour == "grid"  ? rgb_of(grid_colour)
                        : colour == "frame" ? rgb_of(frame_colour)
                        : colour == "text"  ? rgb_of(text_background)
                                            : window.palette().color(QPalette::Window).rgb();
  QCOMPARE(QColor(picture.pixel(at)).name(), QColor(expected).name());
}

void notation_test::left_handed_clicks() {
  dlg_chords window;
  show_painted(window);
  trigger(window, "left_handed_action");
  const QList<int> start{0, 2, 2, 2, 0, 0};
  const struct {
    QPoint at;
    Qt::MouseButton button;
    QList<int> frets;
  } rows[] = {
      {{476, 100}, Qt::LeftButton, {0, 0, 2, 2, 0, 0}},    // right of the nut opens
      {{475, 100}, Qt::LeftButton, {0, 1, 2, 2, 0, 0}},    // the nut presses fret 1
      {{56, 100}, Qt::LeftButton, {0, 14, 2, 2, 0, 0}},    // fret 14 at the far end
      {{55, 100}, Qt::LeftButton, start},                  // its edge is nothing
      {{54, 65}, Qt::LeftButton, {5, 2, 2, 2, 0, 0}},      // beside the note names: cycling
      {{500, 215}, Qt::RightButton, {0, 2, 2, 2, 0, -1}},  // mute right of the nut
      {{55, 215}, Qt::RightButton, start},                 // not beside the note names
  };
  for (const auto& row : rows) {
    dlg_chords fresh;
    show_painted(fresh);
    QCOMPARE(fresh.settings().left_handed, true);
    QTest::mouseClick(&fresh, row.button, {}, row.at);
    QCOMPARE(frets_of(fresh.chord().frets), row.frets);
  }
}

void notation_test::switching_back_restores_today_s_picture_data() {
  QTest::addColumn<QString>("before");     // what is done first, in the program's own notation
  QTest::addColumn<QString>("meanwhile");  // what is done in the standard notation
  QTest::newRow("start-up") << ""
                            << "";
  QTest::newRow("a typed name from fret 5") << "am7 5"
                                            << "";
  QTest::newRow("clicks") << "click"
                          << "";
  QTest::newRow("looked at, not touched") << "am7 5"
                                          << "look";
}

void notation_test::switching_back_restores_today_s_picture() {
  QFETCH(QString, before);
  QFETCH(QString, meanwhile);
  dlg_chords window;
  show_painted(window);
  if (before == "click") {
    QTest::mouseClick(&window, Qt::LeftButton, {}, {40, 95});
    QTest::mouseClick(&window, Qt::RightButton, {}, {10, 215});
  } else if (!before.isEmpty()) {
    build(window, before.section(' ', 0, 0), before.section(' ', 1, 1).toInt());
  }
  const built_chord chord = window.chord();
  const QImage today = window.grab().toImage();
  const int entries = window.findChild<QComboBox*>("chord_box")->count();
  trigger(window, "standard_action");
  const QImage standard = window.grab().toImage();
  QVERIFY(standard != today);
  if (meanwhile == "look") {
    // Painted again and again in the standard notation, with nothing of the chord changed.
    window.repaint();
    window.grab();
  }
  trigger(window, "standard_action");
  QCOMPARE(window.settings().chords, notation::classic);
  QCOMPARE(window.chord(), chord);
  QCOMPARE(window.findChild<QComboBox*>("chord_box")->count(), entries);
  QVERIFY(window.grab().toImage() == today);
}

void notation_test::saving_takes_the_standard_name() {
  write_settings("notation=standard\n");
  dlg_chords window;
  show_painted(window);
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  build(window, QString::fromUtf8("b♭"));
  QTest::keyClick(&window, Qt::Key_PageDown);
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    seen = true;
    modal->grab();  // its first paint sets the caption
    QVERIFY(modal->windowTitle().endsWith(QString::fromUtf8("(аккорд Bb)")));
    modal->close();
  });
  QTest::mouseClick(window.findChild<QWidget*>("save_button"), Qt::LeftButton);
  QVERIFY(seen);
}

}  // namespace zelkor

namespace zelkor {

// all_voicings: read as the other choices are, written only when true or over a line of its own,
// so that the file of someone who never ticked it keeps the text it had.
void notation_test::the_whole_list_in_the_settings_file_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<bool>("all");  // the choice written in
  QTest::addColumn<QByteArray>("after");
  QTest::newRow("no file, not ticked")
      << QByteArray() << false
      << QByteArray("[General]\nnotation=classic\naccidentals=auto\nleft_handed=false\n");
  QTest::newRow("no file, ticked")
      << QByteArray() << true
      << QByteArray("[General]\nnotation=classic\naccidentals=auto\nleft_handed=false\n"
                    "all_voicings=true\n");
  QTest::newRow("ticked, then not")
      << QByteArray("[General]\nall_voicings = TRUE\nzoom=2\n") << false
      << QByteArray("[General]\nnotation=classic\naccidentals=auto\nleft_handed=false\n"
                    "all_voicings=false\nzoom=2\n");
  QTest::newRow("another group's key is not ours")
      << QByteArray("[Other]\nall_voicings=true\n") << false
      << QByteArray("[General]\nnotation=classic\naccidentals=auto\nleft_handed=false\n"
                    "[Other]\nall_voicings=true\n");
}

void notation_test::the_whole_list_in_the_settings_file() {
  QFETCH(QByteArray, before);
  QFETCH(bool, all);
  QFETCH(QByteArray, after);
  window_settings choices;
  choices.all_voicings = all;
  const std::string merged = merge_settings_text(before.toStdString(), choices);
  QCOMPARE(QByteArray::fromStdString(merged), after);
  QCOMPARE(read_settings_text(merged), choices);
  QCOMPARE(read_settings_text(zelkor::settings_text(choices)), choices);
  QVERIFY(read_settings_text("all_voicings=true\n").all_voicings);
  QVERIFY(!read_settings_text("all_voicings=1\n").all_voicings);
}

// The steps and the row of boxes go through the finder's list without fragments; the menu's
// entry shows the whole list, keeps the voicing on screen, and is kept for the next run.
void notation_test::the_whole_list_on_choice() {
  write_settings("notation=standard\n");
  const std::size_t readable = list_of("C").size();
  const std::size_t every = list_of("C", board_frets, voicing_list::every).size();
  QVERIFY(readable < every);
  {
    dlg_chords window;
    show_painted(window);
    auto* row = window.findChild<voicing_row*>("voicing_row");
    auto* entry = window.findChild<QAction*>("whole_list_action");
    QVERIFY(entry != nullptr && entry->isCheckable() && entry->isEnabled());
    QVERIFY(!entry->isChecked());
    build(window, "C");
    QCOMPARE(window.standard().voicings().size(), readable);
    QTRY_COMPARE(row->count(), readable);
    QTest::keyClick(&window, Qt::Key_PageDown);
    const fingering second = window.chord().frets;
    trigger(window, "whole_list_action");
    QCOMPARE(window.standard().voicings().size(), every);
    QTRY_COMPARE(row->count(), every);
    QCOMPARE(frets_of(window.chord().frets), frets_of(second));
    QCOMPARE(frets_of(window.standard().voicings()[window.standard().current()].frets),
             frets_of(second));
    QCOMPARE(load_settings().all_voicings, true);
    QCOMPARE(load_settings().chords, notation::standard);
  }
  {
    // The next run starts with the whole list, A's too.
    dlg_chords window;
    show_painted(window);
    QVERIFY(window.findChild<QAction*>("whole_list_action")->isChecked());
    QCOMPARE(window.standard().voicings().size(),
             list_of("A", board_frets, voicing_list::every).size());
    build(window, "C");
    QCOMPARE(window.standard().voicings().size(), every);
    trigger(window, "whole_list_action");
    QCOMPARE(window.standard().voicings().size(), readable);
    QCOMPARE(load_settings().all_voicings, false);
    // The program's own notation has no list: the entry waits for the standard one.
    trigger(window, "standard_action");
    QVERIFY(!window.findChild<QAction*>("whole_list_action")->isEnabled());
  }
  dlg_chords window;
  show_painted(window);
  QVERIFY(!window.findChild<QAction*>("whole_list_action")->isChecked());
}

// The row marks "неполный" the shapes the chord line calls partial: fewer than four strings
// or a tone the chord needs missing. C7's x32310 leaves out only the fifth, and is full.
void notation_test::the_row_marks_the_partial_shapes() {
  write_settings("notation=standard\nall_voicings=true\n");
  dlg_chords window;
  show_painted(window);
  build(window, "C7");
  const std::vector<voicing> list = list_of("C7", board_frets, voicing_list::every);
  auto* row = window.findChild<voicing_row*>("voicing_row");
  QTRY_COMPARE(row->count(), list.size());
  bool seen_partial = false;
  bool seen_x32310 = false;
  for (std::size_t k = 0; k < list.size(); ++k) {
    QCOMPARE(row->box_at(k).partial, !list[k].full);
    seen_partial = seen_partial || !list[k].full;
    if (list[k].frets == fingering{{0, 1, 3, 2, 3, muted}}) {
      seen_x32310 = true;
      QVERIFY(!row->box_at(k).partial);
    }
  }
  QVERIFY(seen_partial);
  QVERIFY(seen_x32310);
}

}  // namespace zelkor

QTEST_MAIN(zelkor::notation_test)
#include "notation_test.moc"
