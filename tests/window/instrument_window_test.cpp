// SPDX-License-Identifier: GPL-3.0-or-later
// The window's guitar as a user meets it: another tuning or a capo chosen in the instrument
// window, the chords found and named on those strings, the choice kept in the settings file
// over a restart, and the program's own notation's picture left as it is.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "dialog_kit/cp1251.h"
#include "model/cp1251_literal.h"
#include "export/chord_box.h"
#include "model/tunings.h"
#include "sound/strum.h"
#include "support/fake_desktop.h"
#include "voicing/instrument_voicings.h"
#include "window/chord_outputs.h"
#include "window/board/board_geometry.h"
#include "window/board/board_view.h"
#include "window/board/voicing_row.h"
#include "export/fingered_box.h"
#include "window/chord_picture.h"
#include "window/dialog_templates.h"
#include "window/dlg_chords.h"
#include "window/dlg_instrument.h"
#include "window/notation_settings.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

void show_painted(dlg_chords& window) {
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTRY_VERIFY(!window.need_layout());
}

void build(dlg_chords& window, const QString& name) {
  auto* edit = window.findChild<QLineEdit*>("fret_edit");
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("0"));
  QLineEdit* field = window.findChild<QComboBox*>("chord_box")->lineEdit();
  field->selectAll();
  field->del();
  field->insert(name);
  QTest::keyClick(field, Qt::Key_Return);
}

// The frets on screen as a chord book writes them, from the low string.
QString shape_of(const dlg_chords& window) {
  return QString::fromStdString(chord_book_word(frets_on_guitar(window.chord().frets)));
}

instrument tuning_named(std::string_view name) { return guitar_tuning_named(name)->strings; }

// An instrument preset as the instrument window chooses it, in its usual tuning.
guitar_setup preset_setup(std::string_view name, int capo = 0) {
  const instrument_preset* preset = instrument_named(name);
  return guitar_setup{preset->strings, capo, 0, preset->name};
}

// The frets on the instrument's strings as a chord book writes them, from its first string in
// the tuning's list (the ukulele's G).
QString word_on_strings(const dlg_chords& window) {
  return QString::fromStdString(chord_book_word(window.session().on_strings().frets));
}

board_view* board_of(dlg_chords& window) { return window.findChild<board_view*>("board"); }

QPoint at(board::point p) { return QPoint(p.x, p.y); }

// What zelkor-cli writes with --save for `args`, read back from a file in `folder`.
QByteArray cli_saved(const QStringList& args, const QString& folder, const QString& suffix) {
  const QString path = folder + "/cli." + suffix;
  const QString word = suffix == "cho" ? QStringLiteral("chordpro") : suffix;
  QProcess cli;
  cli.start(QStringLiteral(ZELKOR_CLI), QStringList(args) << "--save" << word << path);
  if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
    return "(zelkor-cli failed: " + cli.readAllStandardError() + ")";
  }
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

}  // namespace

class instrument_window_test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(scratch_.isValid());
    guard_.emplace(desk_);
  }
  void init() {
    config_ = scratch_.filePath(QString("config-%1").arg(++round_));
    qputenv("XDG_CONFIG_HOME", config_.toUtf8());
    qputenv("HOME", scratch_.filePath(QString("home-%1").arg(round_)).toUtf8());
    desk_.messages.clear();
  }

  void kept_in_the_settings_text_data();
  void kept_in_the_settings_text();
  void chords_found_and_named_on_the_tuning_data();
  void chords_found_and_named_on_the_tuning();
  void the_choice_survives_a_restart();
  void the_program_s_own_picture_stays();
  void the_dialog_reads_the_notes_data();
  void the_dialog_reads_the_notes();
  void the_menu_entry_opens_the_window_data();
  void the_menu_entry_opens_the_window();
  void tunings_as_the_board_names_them_data();
  void tunings_as_the_board_names_them();
  void exports_the_chord_on_the_tuning_data();
  void exports_the_chord_on_the_tuning();
  void the_guitar_layouts_are_refused_on_another_tuning();
  void another_instrument_s_first_shape_data();
  void another_instrument_s_first_shape();
  void every_string_is_hit_and_reached_data();
  void every_string_is_hit_and_reached();
  void the_banjo_s_short_string();
  void another_instrument_survives_a_restart();
  void the_program_s_own_picture_after_another_instrument();
  void the_dialog_offers_the_instruments_data();
  void the_dialog_offers_the_instruments();
  void the_board_of_ten_strings_fits();
  void a_capo_over_some_strings_data();
  void a_capo_over_some_strings();
  void a_capo_over_some_strings_is_played();

 private:
  QTemporaryDir scratch_;
  QString config_;
  int round_ = 0;
  fake_desktop desk_;
  std::optional<desktop_override> guard_;
};

void instrument_window_test::kept_in_the_settings_text_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("tuning");  // tuning_text of what is read
  QTest::addColumn<int>("capo");
  QTest::newRow("nothing kept") << QByteArray("[General]\nnotation=standard\n")
                                << "E2 A2 D3 G3 B3 E4" << 0;
  QTest::newRow("notes with octaves")
      << QByteArray("[General]\ntuning=D2 A2 D3 G3 A3 D4\ncapo=2\n") << "D2 A2 D3 G3 A3 D4" << 2;
  QTest::newRow("letters only, blanks around")
      << QByteArray("tuning = DADGAD \r\ncapo= 12\n") << "D2 A2 D3 G3 A3 D4" << 12;
  QTest::newRow("four strings are no guitar")
      << QByteArray("[General]\ntuning=G4 C4 E4 A4\n") << "E2 A2 D3 G3 B3 E4" << 0;
  QTest::newRow("an unknown note") << QByteArray("[General]\ntuning=D2 A2 D3 H3 A3 D4\ncapo=13\n")
                                   << "E2 A2 D3 G3 B3 E4" << 0;
  QTest::newRow("capo not a number") << QByteArray("[General]\ncapo=-1\n") << "E2 A2 D3 G3 B3 E4"
                                     << 0;
  QTest::newRow("another group's keys")
      << QByteArray("[Other]\ntuning=DADGAD\ncapo=3\n") << "E2 A2 D3 G3 B3 E4" << 0;
  QTest::newRow("a ukulele in its own tuning")
      << QByteArray("[General]\ninstrument=ukulele\ntuning=standard\n") << "G4 C4 E4 A4" << 0;
  QTest::newRow("an instrument in any letter case, its notes typed")
      << QByteArray("[General]\ninstrument=Mandolin\ntuning=A3 D4 A4 E5\ncapo=1\n")
      << "A3 D4 A4 E5" << 1;
  QTest::newRow("a ukulele's letters take its octaves")
      << QByteArray("[General]\ninstrument=ukulele\ntuning=ADF#B\n") << "A4 D4 F#4 B4" << 0;
  QTest::newRow("notes of another count leave the instrument's own")
      << QByteArray("[General]\ninstrument=banjo\ntuning=DADGAD\n") << "G4 D3 G3 B3 D4" << 0;
  QTest::newRow("an unknown instrument is the standard guitar")
      << QByteArray("[General]\ninstrument=lute\ntuning=DADGAD\ncapo=2\n")
      << "E2 A2 D3 G3 B3 E4" << 2;
  QTest::newRow("a capo over five strings")
      << QByteArray("[General]\ncapo=2:1-5\n") << "E2 A2 D3 G3 B3 E4" << 2;
  QTest::newRow("a capo over strings apart is none")
      << QByteArray("[General]\ncapo=2:1,3\n") << "E2 A2 D3 G3 B3 E4" << 0;
  QTest::newRow("no capo over some strings of the banjo")
      << QByteArray("[General]\ninstrument=banjo\ncapo=2:1-4\n") << "G4 D3 G3 B3 D4" << 0;
  QTest::newRow("an empty instrument is the standard guitar")
      << QByteArray("[General]\ninstrument=\ntuning=G4 C4 E4 A4\n") << "E2 A2 D3 G3 B3 E4" << 0;
}

void instrument_window_test::kept_in_the_settings_text() {
  QFETCH(QByteArray, text);
  QFETCH(QString, tuning);
  QFETCH(int, capo);
  const guitar_setup read = read_guitar_setup(text.toStdString());
  QCOMPARE(QString::fromStdString(tuning_text(read.tuning)), tuning);
  QCOMPARE(read.capo, capo);
  // Written back in, it reads the same, and the lines of others stay.
  const std::string merged = merge_guitar_setup(text.toStdString() + "; mine\n", read);
  QVERIFY(merged.find("; mine") != std::string::npos);
  QVERIFY(read_guitar_setup(merged) == read);
  QCOMPARE(read_settings_text(merged), read_settings_text(text.toStdString()));
}

void instrument_window_test::chords_found_and_named_on_the_tuning_data() {
  QTest::addColumn<QByteArray>("tuning");
  QTest::addColumn<int>("capo");
  QTest::addColumn<QString>("chord");
  QTest::addColumn<QString>("shape");   // the first voicing, from the low string
  QTest::addColumn<QString>("string1");  // the thin string's note name, Windows-1251 as shown
  QTest::addColumn<QString>("note");     // what the chord line says after the chord
  QTest::newRow("DADGAD Dsus4") << QByteArray("dadgad") << 0 << "Dsus4"
                                << "000000" << QString::fromUtf8("Ре") << " (DADGAD)";
  QTest::newRow("DADGAD D") << QByteArray("dadgad") << 0 << "D"
                            << "xx0204" << QString::fromUtf8("Фа#") << " (DADGAD)";
  QTest::newRow("drop D") << QByteArray("drop-d") << 0 << "D"
                          << "000232" << QString::fromUtf8("Фа#") << " (Drop D)";
  QTest::newRow("open G") << QByteArray("open-g") << 0 << "G"
                          << "000000" << QString::fromUtf8("Ре") << " (Open G)";
  // With a capo the frets count from it: D sounds from the C shape at the second fret.
  QTest::newRow("capo 2") << QByteArray("standard") << 2 << "D"
                          << "x32010" << QString::fromUtf8("Фа#")
                          << QString::fromUtf8(" (капо 2)");
  QTest::newRow("DADGAD and a capo")
      << QByteArray("dadgad") << 2 << "Esus4"
      << "000000" << QString::fromUtf8("Ми") << QString::fromUtf8(" (DADGAD, капо 2)");
}

void instrument_window_test::chords_found_and_named_on_the_tuning() {
  QFETCH(QByteArray, tuning);
  QFETCH(int, capo);
  QFETCH(QString, chord);
  QFETCH(QString, shape);
  QFETCH(QString, string1);
  QFETCH(QString, note);
  dlg_chords window;
  show_painted(window);
  QCOMPARE(window.settings().chords, notation::classic);
  const guitar_setup setup{tuning_named(tuning.toStdString()), capo};
  window.choose_guitar(setup);
  // Another tuning is for the standard notation, which the window switches to.
  QCOMPARE(window.settings().chords, notation::standard);
  QCOMPARE(window.session().kind(), session_kind::standard);
  build(window, chord);
  QTRY_COMPARE(shape_of(window), shape);
  QCOMPARE(from_cp1251(window.chord().chord_text), chord);
  QCOMPARE(from_cp1251(window.chord().note_names[0]), string1);
  QCOMPARE(tuning_note(window.guitar()), note);
  // The chord line as the board shows it and a screen reader reads it: "Аккорд: D (DADGAD)".
  QTRY_VERIFY(window.findChild<QLabel*>("chord_line")->accessibleName().startsWith(
      QString::fromUtf8("Аккорд: ") + chord + note));
  // "Прослушать" plucks the strings at their pitches with the capo on, not the standard
  // guitar's.
  const shown_chord shown{window.chord().chord_text, window.chord().frets,
                          window.standard().played()};
  QVERIFY(strum_of(shown) == strum(frets_on_guitar(window.chord().frets),
                                   with_capo(setup.tuning, {capo, 0x3Fu})));
  QVERIFY(strum_of(shown) != strum(window.chord().frets));
  // Painted with the tuning's string letters, and nothing to complain of.
  window.grab();
  QVERIFY(desk_.messages.empty());
}

void instrument_window_test::the_choice_survives_a_restart() {
  {
    dlg_chords window;
    show_painted(window);
    build(window, "Am");
    window.choose_guitar({tuning_named("dadgad"), 3});
    QCOMPARE(window.standard().setup().capo, 3);
  }
  QFile file(config_ + "/zelkor/zelkor.conf");
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray kept = file.readAll();
  QVERIFY2(kept.contains("tuning=D2 A2 D3 G3 A3 D4\n"), kept.constData());
  QVERIFY2(kept.contains("capo=3\n"), kept.constData());
  QVERIFY2(kept.contains("notation=standard\n"), kept.constData());

  dlg_chords again;
  show_painted(again);
  QCOMPARE(again.guitar().tuning, tuning_named("dadgad"));
  QCOMPARE(again.guitar().capo, 3);
  QCOMPARE(again.standard().setup(), again.guitar());
  // Back to the standard guitar: the keys say so, and the start-up A is the guitar's own.
  again.choose_guitar({});
  dlg_chords third;
  show_painted(third);
  QVERIFY(third.guitar().is_standard());
  QCOMPARE(shape_of(third), QStringLiteral("x02220"));
}

void instrument_window_test::the_program_s_own_picture_stays() {
  QImage plain;
  {
    dlg_chords window;
    show_painted(window);
    plain = window.grab().toImage();
  }
  // A tuning kept from the standard notation leaves the program's own untouched.
  QVERIFY(QDir().mkpath(config_ + "/zelkor"));
  QFile file(config_ + "/zelkor/zelkor.conf");
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("[General]\nnotation=classic\ntuning=D2 A2 D3 G3 A3 D4\ncapo=2\n");
  file.close();
  dlg_chords window;
  show_painted(window);
  QCOMPARE(window.guitar().capo, 2);
  QCOMPARE(window.session().kind(), session_kind::classic);
  QVERIFY(window.grab().toImage() == plain);
}

void instrument_window_test::the_dialog_reads_the_notes_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("preset");   // the tuning list's row it picks; -1: the own tuning
  QTest::addColumn<bool>("taken");
  QTest::newRow("letters") << "D A D G A D" << 5 << true;
  QTest::newRow("letters run together") << "DADGBE" << 3 << true;
  QTest::newRow("with octaves") << "D2,G2,D3,G3,B3,D4" << 7 << true;
  QTest::newRow("a tuning of the user's") << "D G C G C D" << -1 << true;
  QTest::newRow("five notes") << "A D G B E" << -1 << false;
  QTest::newRow("not a note") << "D A D G A X" << -1 << false;
  QTest::newRow("a preset's name is chosen, not typed") << "drop-d" << -1 << false;
  QTest::newRow("a Cyrillic letter") << QString::fromUtf8("D A D G A Д") << -1 << false;
}

void instrument_window_test::the_dialog_reads_the_notes() {
  QFETCH(QString, typed);
  QFETCH(int, preset);
  QFETCH(bool, taken);
  dlg_instrument dialog(nullptr, {}, standard::spelling::standard);
  auto* notes = dialog.findChild<QLineEdit*>("string_notes_edit");
  auto* tunings = dialog.findChild<QComboBox*>("tuning_box");
  QCOMPARE(notes->text(), QStringLiteral("E2 A2 D3 G3 B3 E4"));
  QCOMPARE(tunings->currentIndex(), 0);
  notes->selectAll();
  notes->del();
  notes->insert(typed);  // as typed or pasted
  QCOMPARE(tunings->currentIndex(), preset >= 0 ? preset : tunings->count() - 1);
  dialog.findChild<QSpinBox*>("capo_box")->setValue(4);
  dialog.accept();
  QCOMPARE(dialog.result() == QDialog::Accepted, taken);
  QCOMPARE(dialog.findChild<QLabel*>("tuning_problem")->isHidden(), taken);
  QCOMPARE(dialog.chosen().has_value(), taken);
  if (taken) QCOMPARE(dialog.chosen()->capo, 4);
  if (preset >= 0) QCOMPARE(dialog.chosen()->tuning, guitar_tunings()[preset].strings);
}

void instrument_window_test::the_menu_entry_opens_the_window_data() {
  QTest::addColumn<bool>("take");  // OK, or Cancel
  QTest::newRow("OK") << true;
  QTest::newRow("Cancel") << false;
}

void instrument_window_test::the_menu_entry_opens_the_window() {
  QFETCH(bool, take);
  dlg_chords window;
  show_painted(window);
  bool seen = false;
  // The window opens over the main window, showing the guitar as it is, and is answered.
  QTimer::singleShot(0, &window, [&] {
    auto* dialog = qobject_cast<dlg_instrument*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    seen = true;
    QCOMPARE(dialog->findChild<QLineEdit*>("string_notes_edit")->text(),
             QStringLiteral("E2 A2 D3 G3 B3 E4"));
    auto* tunings = dialog->findChild<QComboBox*>("tuning_box");
    tunings->setCurrentIndex(3);
    emit tunings->activated(3);  // drop D, as picked
    dialog->findChild<QSpinBox*>("capo_box")->setValue(1);
    if (take) {
      dialog->findChild<QPushButton*>("ok_button")->click();
    } else {
      dialog->findChild<QPushButton*>("cancel_button")->click();
    }
  });
  window.OnInstrument();
  QVERIFY(seen);
  if (take) {
    QCOMPARE(window.guitar().tuning, tuning_named("drop-d"));
    QCOMPARE(window.guitar().capo, 1);
    QCOMPARE(window.settings().chords, notation::standard);
  } else {
    QVERIFY(window.guitar().is_standard());
    QCOMPARE(window.settings().chords, notation::classic);
    QVERIFY(!QFile::exists(config_ + "/zelkor/zelkor.conf"));
  }
}

void instrument_window_test::tunings_as_the_board_names_them_data() {
  QTest::addColumn<QString>("notes");    // as typed, the lowest string first
  QTest::addColumn<QString>("letters");  // the string letters from the thin string
  QTest::addColumn<QString>("name");     // on the chord line
  QTest::newRow("DADGAD") << "D A D G A D" << "D A G D A D" << "DADGAD";
  QTest::newRow("flats throughout") << "Eb Ab Db Gb Bb Eb" << "Eb Bb Gb Db Ab Eb"
                                    << QString::fromUtf8("На полтона ниже");
  QTest::newRow("sharps") << "D A D F# A D" << "D A F# D A D" << "Open D";
  QTest::newRow("a tuning of the user's") << "C G D G B D" << "D B G D G C" << "CGDGBD";
  QTest::newRow("flats of the user's") << "D2 Ab2 D3 G3 Bb3 D4" << "D Bb G D Ab D" << "DAbDGBbD";
}

void instrument_window_test::tunings_as_the_board_names_them() {
  QFETCH(QString, notes);
  QFETCH(QString, letters);
  QFETCH(QString, name);
  const std::optional<instrument> tuning = typed_guitar_tuning(notes);
  QVERIFY(tuning);
  QStringList shown;
  for (const std::string& letter : tuning_letters(*tuning)) shown << QString::fromStdString(letter);
  QCOMPARE(shown.join(' '), letters);
  QCOMPARE(tuning_name(*tuning), name);
}

void instrument_window_test::exports_the_chord_on_the_tuning_data() {
  QTest::addColumn<QString>("suffix");
  QTest::addColumn<QByteArray>("holds");  // what the file must hold; empty: nothing to look for
  QTest::newRow("ChordPro") << "cho" << QByteArray("{capo: 2}\n{define: Esus4 base-fret 1 frets 0 0 0 0 0 0}");
  QTest::newRow("SVG") << "svg" << QByteArray(">capo 2</text>");
  QTest::newRow("WAV") << "wav" << QByteArray();
  QTest::newRow("PNG") << "png" << QByteArray();
}

// Export writes the chord found on DADGAD with a capo at the second fret as zelkor-cli writes
// it for the same tuning and capo: {capo: 2} and the six open strings, the box saying "capo 2",
// the strum on those strings; the PNG is the box with the capo's line under it.
void instrument_window_test::exports_the_chord_on_the_tuning() {
  QFETCH(QString, suffix);
  QFETCH(QByteArray, holds);
  dlg_chords window;
  show_painted(window);
  window.choose_guitar({tuning_named("dadgad"), 2});
  build(window, "Esus4");
  QTRY_COMPARE(shape_of(window), QStringLiteral("000000"));
  const QString path = scratch_.filePath(QString("window-%1.%2").arg(round_).arg(suffix));
  desk_.files_to_choose = {path};
  window.findChild<QAction*>("export_action")->trigger();
  QVERIFY(desk_.messages.empty());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  if (!holds.isEmpty()) QVERIFY2(written.contains(holds), written.constData());
  if (suffix == "png") {
    QImage image;
    QVERIFY(image.loadFromData(written, "PNG"));
    const double height = box_geometry::height(window_of(fingering{})) + box_geometry::capo_gap;
    QCOMPARE(image.height(), int(height) * png_scale);
    return;
  }
  QCOMPARE(written, cli_saved({"build", "--standard", "Esus4", "--tuning", "dadgad", "--capo", "2"},
                              scratch_.path(), suffix));
  // Printed: the same box, nothing to complain of.
  if (suffix == "svg") {
    const QString pdf = scratch_.filePath(QString("print-%1.pdf").arg(round_));
    desk_.on_print = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    window.findChild<QAction*>("print_action")->trigger();
    desk_.on_print = {};
    QVERIFY(desk_.messages.empty());
    QVERIFY(QFileInfo(pdf).size() > 0);
  }
}

// "Сохранить" draws the guitar in standard tuning: on another tuning it says so and opens
// nothing; back on the standard guitar the Save window opens as before.
void instrument_window_test::the_guitar_layouts_are_refused_on_another_tuning() {
  dlg_chords window;
  show_painted(window);
  window.choose_guitar({tuning_named("standard"), 3});
  build(window, "D");
  QTest::mouseClick(window.item(save_button_id), Qt::LeftButton);
  QCOMPARE(desk_.messages.size(), std::size_t{1});
  QCOMPARE(desk_.messages.front().text, translated(texts::layouts_standard_only));
  QVERIFY(QApplication::activeModalWidget() == nullptr);
}


void instrument_window_test::another_instrument_s_first_shape_data() {
  QTest::addColumn<QString>("preset");
  QTest::addColumn<QString>("chord");
  QTest::addColumn<QString>("shape");    // from the first string of the tuning's list
  QTest::addColumn<QString>("string1");  // the highest string's note name, as shown
  QTest::addColumn<QString>("note");     // what the chord line says after the chord
  QTest::newRow("ukulele C") << "ukulele" << "C" << "0003" << QString::fromUtf8("До")
                             << QString::fromUtf8(" (укулеле)");
  QTest::newRow("ukulele G") << "ukulele" << "G" << "0232" << QString::fromUtf8("Си")
                             << QString::fromUtf8(" (укулеле)");
  QTest::newRow("ukulele Am") << "ukulele" << "Am" << "2000" << QString::fromUtf8("Ля")
                              << QString::fromUtf8(" (укулеле)");
  QTest::newRow("mandolin G") << "mandolin" << "G" << "0023" << QString::fromUtf8("Соль")
                              << QString::fromUtf8(" (мандолина)");
  QTest::newRow("banjo G") << "banjo" << "G" << "00000" << QString::fromUtf8("Ре")
                           << QString::fromUtf8(" (банджо)");
  QTest::newRow("seven-string C") << "seven-string" << "C" << "xx32010" << QString::fromUtf8("Ми")
                                  << QString::fromUtf8(" (семиструнная гитара)");
}

// The window plays another instrument as the standard notation: its first shape of a chord on
// its strings, the note names and the chord line, a board, a table of cells and a row of
// boxes of as many strings as it has.
void instrument_window_test::another_instrument_s_first_shape() {
  QFETCH(QString, preset);
  QFETCH(QString, chord);
  QFETCH(QString, shape);
  QFETCH(QString, string1);
  QFETCH(QString, note);
  dlg_chords window;
  show_painted(window);
  const guitar_setup setup = preset_setup(preset.toStdString());
  const int strings = setup.tuning.count;
  window.choose_guitar(setup);
  QCOMPARE(window.settings().chords, notation::standard);
  QCOMPARE(window.session().strings().count, strings);
  build(window, chord);
  QTRY_COMPARE(word_on_strings(window), shape);
  QCOMPARE(from_cp1251(window.chord().chord_text), chord);
  QCOMPARE(from_cp1251(window.session().on_strings().note_names[0]), string1);
  QCOMPARE(tuning_note(window.guitar()), note);
  QTRY_VERIFY(window.findChild<QLabel*>("chord_line")->accessibleName().startsWith(
      QString::fromUtf8("Аккорд: ") + chord + note));
  window.grab();
  board_view* board = board_of(window);
  QCOMPARE(board->strings().strings, strings);
  // The screen reader's table: 15 cells a string, the last string's named as such.
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board);
  QVERIFY(table != nullptr);
  QCOMPARE(table->childCount(), strings * board::cells_per_string);
  QCOMPARE(table->child(cell_index({strings, 3}))->text(QAccessible::Name),
           QString::fromUtf8("%1 струна, лад 3").arg(strings));
  QVERIFY(table->child(strings * board::cells_per_string) == nullptr);
  QCOMPARE(board->description().count(QString::fromUtf8(" струна: ")), strings);
  // The first box of the row is the instrument's own box of that shape.
  auto* row = window.findChild<voicing_row*>();
  QVERIFY(row != nullptr && row->isVisible());
  QTRY_VERIFY(row->count() > 0);
  const std::string box = chord_box_svg(fingered_instrument_box(
                                            chord.toStdString(), window.standard().found()[0].frets,
                                            window.standard().played(), {}))
                              .bytes;
  QCOMPARE(row->box_at(0).svg, box);
  // The buttons stand under the board of that many strings, the row under them.
  const board::strings_layout layout = board::layout_of(setup.tuning);
  QWidget* exit = window.item(exit_button_id);
  QVERIFY(exit->y() > layout.bottom() + 15);
  QVERIFY(exit->y() < layout.bottom() + 45);
  QVERIFY(row->y() >= exit->geometry().bottom());
  QVERIFY(window.height() >= row->geometry().bottom());
  // Export writes that many strings, as zelkor-cli writes it for the instrument.
  const QString path = scratch_.filePath(QString("instrument-%1.cho").arg(round_));
  desk_.files_to_choose = {path};
  window.findChild<QAction*>("export_action")->trigger();
  QVERIFY(desk_.messages.empty());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), cli_saved({"build", "--standard", chord, "--instrument", preset},
                                     scratch_.path(), "cho"));
}

void instrument_window_test::every_string_is_hit_and_reached_data() {
  QTest::addColumn<QString>("preset");
  QTest::newRow("four strings") << "ukulele";
  QTest::newRow("seven strings") << "seven-string";
}

// A click on each string's row presses that string, a right click mutes it, and a click below
// the last string hits none; the cursor keys reach every string and stop at the last.
void instrument_window_test::every_string_is_hit_and_reached() {
  QFETCH(QString, preset);
  dlg_chords window;
  show_painted(window);
  const guitar_setup setup = preset_setup(preset.toStdString());
  window.choose_guitar(setup);
  const int strings = setup.tuning.count;
  const board::strings_layout layout = board::layout_of(setup.tuning);
  board_view* board = board_of(window);
  for (int s = 1; s <= strings; ++s) {
    board->click(Qt::LeftButton, at(board::cell_point(s, 3)));
    QCOMPARE(window.session().on_strings().frets[s], 3);
    board->click(Qt::RightButton, at(board::cell_point(s, 5)));
    QCOMPARE(window.session().on_strings().frets[s], muted);
    board->click(Qt::LeftButton, at(board::cell_point(s, 0)));
    QCOMPARE(window.session().on_strings().frets[s], 0);
  }
  const string_frets before = window.session().on_strings().frets;
  board->click(Qt::LeftButton, QPoint(board::cell_point(1, 3).x, layout.bottom() + 2));
  board->click(Qt::RightButton, QPoint(board::cell_point(1, 3).x, layout.bottom() + 2));
  QVERIFY(window.session().on_strings().frets == before);
  // The geometry's own answers, for every string of the board.
  for (int s = 1; s <= strings; ++s) {
    QVERIFY((board::left_click_at(board::cell_point(s, 7), layout) ==
             board::hit{board::hit_kind::set_fret, s, 7}));
    QVERIFY((board::left_click_at(board::cycle_point(s), layout) ==
             board::hit{board::hit_kind::cycle_tone, s, 0}));
  }

  window.activateWindow();
  board->setFocus(Qt::TabFocusReason);
  board->set_cursor({1, 2});
  for (int s = 2; s <= strings + 2; ++s) {
    QTest::keyClick(board, Qt::Key_Down);
    QCOMPARE(board->cursor().string, std::min(s, strings));
  }
  QTest::keyClick(board, Qt::Key_Space);
  QCOMPARE(window.session().on_strings().frets[strings], 2);
  QTest::keyClick(board, Qt::Key_X);
  QCOMPARE(window.session().on_strings().frets[strings], muted);
  for (int k = 0; k < strings + 2; ++k) QTest::keyClick(board, Qt::Key_Up);
  QCOMPARE(board->cursor().string, 1);
  QVERIFY(desk_.messages.empty());
}

// The banjo's fifth string starts at fret 5: no click nor key presses it below fret 6, and its
// cells there are disabled for a screen reader; above, it sounds a semitone a fret from g4.
void instrument_window_test::the_banjo_s_short_string() {
  dlg_chords window;
  show_painted(window);
  window.choose_guitar(preset_setup("banjo"));
  build(window, "G");
  QTRY_COMPARE(word_on_strings(window), QStringLiteral("00000"));
  board_view* board = board_of(window);
  QCOMPARE(board->strings().first_fret_of(5), 5);
  for (int fret = 1; fret <= 5; ++fret) {
    board->click(Qt::LeftButton, at(board::cell_point(5, fret)));
    QCOMPARE(window.session().on_strings().frets[5], 0);
  }
  board->click(Qt::LeftButton, at(board::cell_point(5, 7)));
  QCOMPARE(window.session().on_strings().frets[5], 7);
  // g4 two semitones up: A.
  QCOMPARE(from_cp1251(window.session().on_strings().note_names[4]), QString::fromUtf8("Ля"));
  window.activateWindow();
  board->setFocus(Qt::TabFocusReason);
  board->set_cursor({5, 3});
  QTest::keyClick(board, Qt::Key_Space);
  QCOMPARE(window.session().on_strings().frets[5], 7);
  board->set_cursor({5, 0});
  QTest::keyClick(board, Qt::Key_Space);
  QCOMPARE(window.session().on_strings().frets[5], 0);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board);
  QVERIFY(table->child(cell_index({5, 3}))->state().disabled);
  QVERIFY(!table->child(cell_index({5, 6}))->state().disabled);
  QVERIFY(!table->child(cell_index({4, 3}))->state().disabled);
  // Drawn: the short string's line begins at fret line 5, not at the nut.
  const QImage picture = window.grab().toImage();
  const QRgb grid = qRgb(grid_colour.red, grid_colour.green, grid_colour.blue);
  const int y = board::string_line_y(5);
  QVERIFY(picture.pixel(board::cell_point(5, 3).x, y) != grid);
  QCOMPARE(picture.pixel(board::cell_point(5, 8).x, y), grid);
  QCOMPARE(picture.pixel(board::cell_point(4, 3).x, board::string_line_y(4)), grid);
}

void instrument_window_test::another_instrument_survives_a_restart() {
  {
    dlg_chords window;
    show_painted(window);
    window.choose_guitar(preset_setup("ukulele", 2));
  }
  QFile file(config_ + "/zelkor/zelkor.conf");
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray kept = file.readAll();
  QVERIFY2(kept.contains("instrument=ukulele\n"), kept.constData());
  QVERIFY2(kept.contains("tuning=standard\n"), kept.constData());
  QVERIFY2(kept.contains("capo=2\n"), kept.constData());
  dlg_chords again;
  show_painted(again);
  QCOMPARE(again.guitar(), preset_setup("ukulele", 2));
  QCOMPARE(again.standard().setup(), again.guitar());
  QCOMPARE(board_of(again)->strings().strings, 4);
  // The start-up A, found on the ukulele with the capo at the second fret: G's shape.
  QCOMPARE(word_on_strings(again), QStringLiteral("0232"));
  QCOMPARE(tuning_note(again.guitar()), QString::fromUtf8(" (укулеле, капо 2)"));
  // Back to the guitar: its six strings, and the key says so.
  again.choose_guitar({});
  QCOMPARE(board_of(again)->strings().strings, 6);
  dlg_chords third;
  show_painted(third);
  QCOMPARE(third.guitar(), guitar_setup{});
  QCOMPARE(again.item(exit_button_id)->geometry(), third.item(exit_button_id)->geometry());
}

// The program's own notation keeps the six strings of the guitar and its picture, pixel for
// pixel, whether another instrument is kept in the settings file or was played a moment ago.
void instrument_window_test::the_program_s_own_picture_after_another_instrument() {
  QImage plain;
  QRect exit;
  {
    dlg_chords window;
    show_painted(window);
    plain = window.grab().toImage();
    exit = window.item(exit_button_id)->geometry();
  }
  QVERIFY(QDir().mkpath(config_ + "/zelkor"));
  QFile file(config_ + "/zelkor/zelkor.conf");
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("[General]\nnotation=classic\ninstrument=seven-string\n");
  file.close();
  dlg_chords window;
  show_painted(window);
  QCOMPARE(window.guitar().tuning.count, 7);
  QCOMPARE(window.session().kind(), session_kind::classic);
  QCOMPARE(board_of(window)->strings().strings, 6);
  QVERIFY(window.grab().toImage() == plain);
  // Played on the ukulele and back in the program's own notation: the same picture.
  window.choose_guitar(preset_setup("ukulele"));
  QCOMPARE(board_of(window)->strings().strings, 4);
  window.findChild<QAction*>("standard_action")->trigger();
  QCOMPARE(window.session().kind(), session_kind::classic);
  QCOMPARE(window.item(exit_button_id)->geometry(), exit);
  QVERIFY(window.grab().toImage() == plain);
}

void instrument_window_test::the_dialog_offers_the_instruments_data() {
  QTest::addColumn<QString>("preset");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("tuning");  // tuning_text of what is chosen; empty: refused
  QTest::newRow("ukulele, letters") << "ukulele" << "A D F# B" << "A4 D4 F#4 B4";
  QTest::newRow("ukulele, five notes") << "ukulele" << "G C E A D" << "";
  QTest::newRow("mandolin with octaves") << "mandolin" << "G3,D4,A4,D5" << "G3 D4 A4 D5";
  QTest::newRow("baritone ukulele, three notes") << "baritone-ukulele" << "D G B" << "";
  QTest::newRow("banjo in double C") << "banjo" << "G C G C D" << "G4 C3 G3 C4 D4";
  QTest::newRow("seven strings") << "seven-string" << "A D G C F A D" << "A1 D2 G2 C3 F3 A3 D4";
  QTest::newRow("six notes on seven strings") << "seven-string" << "D A D G A D" << "";
  QTest::newRow("a preset's name") << "mandolin" << "standard" << "";
}

// The instrument list holds the presets; another instrument starts from its usual tuning and
// takes the notes of its own strings, the banjo keeping its short string.
void instrument_window_test::the_dialog_offers_the_instruments() {
  QFETCH(QString, preset);
  QFETCH(QString, typed);
  QFETCH(QString, tuning);
  dlg_instrument dialog(nullptr, {}, standard::spelling::standard);
  auto* instruments = dialog.findChild<QComboBox*>("instrument_box");
  auto* notes = dialog.findChild<QLineEdit*>("string_notes_edit");
  auto* tunings = dialog.findChild<QComboBox*>("tuning_box");
  QCOMPARE(instruments->count(), static_cast<int>(instrument_presets().size()));
  int row = -1;
  for (std::size_t k = 0; k < instrument_presets().size(); ++k) {
    if (instrument_presets()[k].name == preset.toStdString()) row = static_cast<int>(k);
  }
  QVERIFY(row > 0);
  instruments->setCurrentIndex(row);
  emit instruments->activated(row);
  const instrument& usual = instrument_presets()[static_cast<std::size_t>(row)].strings;
  QCOMPARE(notes->text().toStdString(), tuning_text(usual));
  QCOMPARE(tunings->count(), 2);  // its usual tuning, and one of the user's
  QCOMPARE(tunings->currentIndex(), 0);
  QVERIFY(dialog.chosen().has_value());
  QCOMPARE(dialog.chosen()->tuning, usual);
  notes->selectAll();
  notes->del();
  notes->insert(typed);
  dialog.accept();
  QCOMPARE(dialog.result() == QDialog::Accepted, !tuning.isEmpty());
  QCOMPARE(dialog.findChild<QLabel*>("tuning_problem")->isHidden(), !tuning.isEmpty());
  if (tuning.isEmpty()) {
    QVERIFY(!dialog.chosen());
    QVERIFY(dialog.findChild<QLabel*>("tuning_problem")->text().contains(
        QString::fromStdString(tuning_text(usual))));
    return;
  }
  QCOMPARE(QString::fromStdString(tuning_text(dialog.chosen()->tuning)), tuning);
  QCOMPARE(dialog.chosen()->preset, std::string_view(preset.toStdString()));
  QCOMPARE(tunings->currentIndex(), 1);
  for (int s = 1; s <= usual.count; ++s)
    QCOMPARE(dialog.chosen()->tuning.string(s).first_fret, usual.string(s).first_fret);
}

// Ten strings, the most an instrument has: the board, its fret numbers and the position label
// below them stand within the window of that board, the buttons under them.
void instrument_window_test::the_board_of_ten_strings_fits() {
  instrument ten = instrument_of({28, 33, 38, 43, 47, 52, 57, 62, 67, 71});
  dlg_chords window;
  show_painted(window);
  window.choose_guitar({ten, 0, 0, "guitar"});
  window.grab();
  const board::strings_layout layout = board::layout_of(ten);
  QCOMPARE(board_of(window)->strings().strings, 10);
  QCOMPARE(layout.bottom(), 350);
  QVERIFY(window.item(exit_button_id)->y() >= board::position_label_at(4, layout).y + 14);
  auto* row = window.findChild<voicing_row*>();
  QVERIFY(row->y() >= window.item(exit_button_id)->geometry().bottom());
  QVERIFY(window.height() >= row->geometry().bottom());
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board_of(window));
  QCOMPARE(table->childCount(), 150);
  QCOMPARE(table->child(cell_index({10, 0}))->text(QAccessible::Name),
           QString::fromUtf8("10 струна, открытая"));
}

void instrument_window_test::a_capo_over_some_strings_data() {
  QTest::addColumn<QString>("preset");
  QTest::addColumn<int>("capo");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("open");   // whether the strings can be typed
  QTest::addColumn<int>("strings");  // what is chosen, bit n - 1 for string n; -1: refused
  QTest::newRow("five strings of six") << "guitar" << 2 << "1-5" << true << 0x1F;
  QTest::newRow("all of them, written out") << "guitar" << 2 << "1-6" << true << 0;
  QTest::newRow("none typed: all") << "guitar" << 2 << "" << true << 0;
  QTest::newRow("three in the middle") << "guitar" << 2 << "3-5" << true << 0x1C;
  QTest::newRow("strings apart") << "guitar" << 2 << "1,3" << true << -1;
  QTest::newRow("a seventh string of six") << "guitar" << 2 << "1-7" << true << -1;
  QTest::newRow("words") << "guitar" << 2 << QString::fromUtf8("все") << true << -1;
  QTest::newRow("the ukulele's three") << "ukulele" << 3 << "1-3" << true << 0x7;
  QTest::newRow("no capo: nothing to type") << "guitar" << 0 << "" << false << 0;
  QTest::newRow("the banjo's short string") << "banjo" << 2 << "" << false << 0;
}

// A capo over some strings, typed as the strings' numbers side by side where the instrument
// takes one.
void instrument_window_test::a_capo_over_some_strings() {
  QFETCH(QString, preset);
  QFETCH(int, capo);
  QFETCH(QString, typed);
  QFETCH(bool, open);
  QFETCH(int, strings);
  dlg_instrument dialog(nullptr, preset_setup(preset.toStdString()), standard::spelling::standard);
  auto* capo_box = dialog.findChild<QSpinBox*>("capo_box");
  auto* under = dialog.findChild<QLineEdit*>("capo_strings_edit");
  QVERIFY(!under->isEnabled());  // no capo yet
  capo_box->setValue(capo);
  QCOMPARE(under->isEnabled(), open);
  if (open) under->setText(typed);
  dialog.accept();
  QCOMPARE(dialog.result() == QDialog::Accepted, strings >= 0);
  QCOMPARE(dialog.findChild<QLabel*>("tuning_problem")->isHidden(), strings >= 0);
  if (strings < 0) {
    QVERIFY(!dialog.chosen());
    QCOMPARE(under->text(), typed);  // kept to be mended
    return;
  }
  QCOMPARE(dialog.chosen()->capo, capo);
  QCOMPARE(dialog.chosen()->capo_strings, static_cast<unsigned>(strings));
}

// Played: the free low E sounds its open note under the capo at the second fret over strings
// 1 to 5; the chord line, the settings file and Export say so, as zelkor-cli writes it.
void instrument_window_test::a_capo_over_some_strings_is_played() {
  dlg_chords window;
  show_painted(window);
  window.choose_guitar({standard_guitar, 2, 0x1F});
  QCOMPARE(window.standard().played().open_note(6), standard_guitar.open_note(6));
  QCOMPARE(window.standard().played().open_note(5), standard_guitar.open_note(5).raised(2));
  QCOMPARE(tuning_note(window.guitar()), QString::fromUtf8(" (капо 2 на струнах 1-5)"));
  build(window, "E");
  QTRY_VERIFY(!shape_of(window).isEmpty());
  // The free string starts at the nut as the others do, left of it only its name and ring.
  QCOMPARE(board_of(window)->strings().first_fret_of(6), 0);
  const QImage picture = window.grab().toImage();
  const QRgb grid = qRgb(grid_colour.red, grid_colour.green, grid_colour.blue);
  for (int x = 0; x < board::left - 2; ++x)
    QVERIFY2(picture.pixel(x, board::string_line_y(6)) != grid, qPrintable(QString::number(x)));
  QCOMPARE(picture.pixel(board::cell_point(6, 3).x, board::string_line_y(6)), grid);
  QFile kept(config_ + "/zelkor/zelkor.conf");
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QVERIFY(kept.readAll().contains("capo=2:1-5\n"));
  const QString path = scratch_.filePath(QString("partial-%1.cho").arg(round_));
  desk_.files_to_choose = {path};
  window.findChild<QAction*>("export_action")->trigger();
  QVERIFY(desk_.messages.empty());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  QVERIFY2(written.contains("1-5"), written.constData());
  QCOMPARE(written, cli_saved({"build", "--standard", "E", "--capo", "2:1-5"}, scratch_.path(),
                              "cho"));
  dlg_chords again;
  show_painted(again);
  QCOMPARE(again.guitar(), (guitar_setup{standard_guitar, 2, 0x1F}));
}

}  // namespace zelkor

QTEST_MAIN(zelkor::instrument_window_test)
#include "instrument_window_test.moc"
