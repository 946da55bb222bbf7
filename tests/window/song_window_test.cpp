// SPDX-License-Identifier: GPL-3.0-or-later
// The song window: a progression typed gives its chord boxes, a click on a box puts the shape
// on the main board, the capo box voices the song again, a song that cannot be read is told by
// its line and column and changes nothing, and Export, Print and Listen write, print and play
// the song on screen.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "dialog_kit/cp1251.h"
#include "export/file_names.h"
#include "song/chordpro_reader.h"
#include "support/fake_desktop.h"
#include "support/song_window_fixture.h"
#include "voicing/instrument_voicings.h"
#include "window/chord_player.h"
#include "window/dlg_chords.h"
#include "window/dlg_song.h"
#include "window/notation_settings.h"
#include "window/translations.h"

Q_DECLARE_METATYPE(zelkor::fingering)
Q_DECLARE_METATYPE(zelkor::export_format)

namespace zelkor {
namespace {

using namespace song_window_fixture;

QStringList chord_names(const dlg_song& song) {
  QStringList names;
  if (!song.voiced()) return names;
  for (const std::string& name : song.voiced()->voiced.names) names << QString::fromStdString(name);
  return names;
}

using main_window = shown_main_window;

}  // namespace

class song_window_test : public QObject, scratch_desktop {
  Q_OBJECT

 private slots:
  void initTestCase() { start_scratch(); }
  void init() { fake_ = {}; }

  // "Песня…" stands in the window menu between the notation's entries and the export's; it
  // opens one song window, which the next time comes forward again.
  void the_menu_opens_one_song_window() {
    main_window main;
    QAction* action = main.window.findChild<QAction*>("song_action");
    QVERIFY(action == nullptr);  // the menu is made when it first opens
    main.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main.window));
    QTimer::singleShot(0, [&] {
      if (auto* menu = main.window.findChild<QMenu*>("window_menu")) menu->close();
    });
    QTest::keyClick(&main.window, Qt::Key_F10, Qt::ShiftModifier);
    action = main.window.findChild<QAction*>("song_action");
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), u("Песня…"));
    action->trigger();
    dlg_song* first = main.window.song_window();
    QVERIFY(first != nullptr && first->isVisible());
    QVERIFY(!first->isModal());  // the main window goes on while it is open
    first->hide();
    action->trigger();
    QCOMPARE(main.window.song_window(), first);
    QVERIFY(first->isVisible());
  }

  // A progression typed on one line: one box per distinct chord in the order of first use, each
  // named with its shape for a screen reader; bar lines and extra blanks do not count.
  void a_typed_progression_gives_its_boxes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("summary");
    QTest::newRow("open chords") << "G Em C D"
                                 << QStringList{u("G, аппликатура 320003"), u("Em, аппликатура 022000"),
                                                u("C, аппликатура x32010"), u("D, аппликатура xx0232")}
                                 << u("Аккордов в песне: 4, разных: 4. Без каподастра.");
    QTest::newRow("repeats and bar lines")
        << "  G | C  G |  D  " << QStringList{u("G, аппликатура 320033"), u("C, аппликатура x32013"),
                                               u("D, аппликатура xx0232")}
        << u("Аккордов в песне: 4, разных: 3. Без каподастра.");
    QTest::newRow("one chord") << "Am" << QStringList{u("Am, аппликатура x02210")}
                               << u("Аккордов в песне: 1, разных: 1. Без каподастра.");
  }
  void a_typed_progression_gives_its_boxes() {
    QFETCH(QString, typed);
    QFETCH(QStringList, boxes);
    QFETCH(QString, summary);
    main_window main;
    dlg_song& song = main.song();
    song.chords_edit()->setText(typed);
    QTest::keyClick(song.chords_edit(), Qt::Key_Return);
    QVERIFY(song.wait_for_song());
    QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
    QCOMPARE(box_names(song), boxes);
    QCOMPARE(song.findChild<QLabel*>("song_summary")->text(), summary);
    // Tab goes from the capo box through the boxes in the page's order, then to "Прослушать".
    song.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&song));
    song.capo_box()->setFocus();
    for (QAbstractButton* box : song.boxes()) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("song_listen"));
  }

  // A click on a box, or Space on it, puts its shape on the main board, named there; the box
  // stays marked as the one on the board.
  void a_box_sets_the_main_board_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("by_key");
    QTest::addColumn<fingering>("frets");
    QTest::addColumn<bool>("standard");  // in the standard notation, where the board names it
    QTest::addColumn<QString>("named");  // the chord text then; empty: not looked at
    QTest::newRow("C clicked") << 2 << false << fingering{{0, 1, 0, 2, 3, muted}} << false << "";
    QTest::newRow("D by Space") << 3 << true << fingering{{2, 3, 2, 0, muted, muted}} << false << "";
    QTest::newRow("G clicked") << 0 << false << fingering{{3, 0, 0, 0, 2, 3}} << false << "";
    QTest::newRow("standard, Em") << 1 << false << fingering{{0, 0, 0, 2, 2, 0}} << true << "Em";
    QTest::newRow("standard, D by Space")
        << 3 << true << fingering{{2, 3, 2, 0, muted, muted}} << true << "D";
  }
  void a_box_sets_the_main_board() {
    QFETCH(int, box);
    QFETCH(bool, by_key);
    QFETCH(fingering, frets);
    QFETCH(bool, standard);
    QFETCH(QString, named);
    main_window main;
    QAction* notation = main.window.findChild<QAction*>("standard_action");
    if (standard) notation->trigger();
    // The choice is kept in the test's own settings: the next window starts as this one did.
    const auto restore = qScopeGuard([&] {
      if (notation->isChecked()) notation->trigger();
    });
    dlg_song& song = main.song();
    QVERIFY(song.show_progression("G Em C D"));
    QAbstractButton* button = song.boxes().at(static_cast<std::size_t>(box));
    if (by_key) {
      song.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&song));
      button->setFocus();
      QTest::keyClick(button, Qt::Key_Space);
    } else {
      QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(main.window.chord().frets, frets);
    // The board names what sounds, the box's chord first.
    if (!named.isEmpty()) {
      QCOMPARE(QString::fromStdString(main.window.chord().chord_text).section(',', 0, 0), named);
    }
    // Only the box on the board is marked, and a screen reader says so.
    for (QAbstractButton* each : song.boxes()) {
      QCOMPARE(each->property("on_board").toBool(), each == button);
      QCOMPARE(each->accessibleDescription(), each == button ? u("на грифе") : QString());
    }
    QVERIFY(fake_.messages.empty());
  }

  // The capo box: none, a fret, or the easiest; the page is voiced again at once and names the
  // chords as they are read from the capo. A song's own {capo} is chosen as it opens.
  void the_capo_choice_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("capo");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("suggested") << "Bb Gm Eb F" << capo_entry_easiest << 3
                               << QStringList{"G", "Em", "C", "D"};
    QTest::newRow("none") << "Bb Gm Eb F" << 0 << 0 << QStringList{"Bb", "Gm", "Eb", "F"};
    QTest::newRow("at fret 2") << "G Em C D" << 2 << 2 << QStringList{"F", "Dm", "Bb", "C"};
    QTest::newRow("easiest of open chords") << "G Em C D" << capo_entry_easiest << 0
                                            << QStringList{"G", "Em", "C", "D"};
  }
  void the_capo_choice() {
    QFETCH(QString, typed);
    QFETCH(int, entry);
    QFETCH(int, capo);
    QFETCH(QStringList, names);
    main_window main;
    dlg_song& song = main.song();
    QVERIFY(song.show_progression(typed));
    song.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&song));
    song.capo_box()->setFocus();
    song.capo_box()->setCurrentIndex(entry);
    QVERIFY(song.wait_for_song());
    QVERIFY(song.voiced().has_value());
    // Tab goes from the capo box to the first box of the page voiced again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(song.boxes().front()));
    QCOMPARE(song.voiced()->voiced.capo, capo);
    QCOMPARE(chord_names(song), names);
    QCOMPARE(static_cast<int>(song.boxes().size()), names.size());
    QVERIFY(song.findChild<QLabel*>("song_summary")->text().endsWith(
        capo > 0 ? u("Каподастр на %1 ладу.").arg(capo) : u("Без каподастра.")));
  }

  void a_song_opens_with_its_capo() {
    main_window main;
    dlg_song& song = main.song();
    const QString path = dir_.filePath("capo.cho");
    write(path, "{title: Song of Four}\n{artist: Nobody}\n{capo: 3}\n[G]one [Em]two [C]three [D]four\n");
    fake_.files_to_open = {path};
    QTest::mouseClick(song.findChild<QPushButton*>("song_open"), Qt::LeftButton);
    QVERIFY(song.wait_for_song());
    QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
    QCOMPARE(fake_.open_filters.size(), std::size_t{1});
    QCOMPARE(song.capo_box()->currentIndex(), 3);
    QCOMPARE(song.voiced()->voiced.capo, 3);
    QCOMPARE(chord_names(song), (QStringList{"G", "Em", "C", "D"}));
    QCOMPARE(song.findChild<QLabel*>("song_title")->text(), QString("Song of Four"));
    QCOMPARE(song.findChild<QLabel*>("song_artist")->text(), QString("Nobody"));
    QCOMPARE(song.findChild<QLabel*>("song_page_capo")->text(), u("Каподастр на 3 ладу"));
    // Without the capo the chords are those heard.
    song.capo_box()->setCurrentIndex(0);
    QVERIFY(song.wait_for_song());
    QCOMPARE(chord_names(song), (QStringList{"Bb", "Gm", "Eb", "F"}));
  }

  // What cannot be read is told, with its line and column, and the song on screen stays.
  void a_bad_song_changes_nothing_data() {
    QTest::addColumn<QByteArray>("file");  // empty: the progression typed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("unclosed bracket")
        << QByteArray("{title: Broken}\n[G]Hello [Am world\n") << QString()
        << u("Песню «bad.cho» не удалось прочесть: строка 2, знак 10: скобка «[» не закрыта в своей строке.");
    QTest::newRow("define of four frets")
        << QByteArray("{t: T}\n{define: G base-fret 1 frets 3 2 0 0}\n[G]x\n") << QString()
        << u("Песню «bad.cho» не удалось прочесть: строка 2, знак 30: в {define} аккорда «G» ладов 4, а струн 6.");
    QTest::newRow("not UTF-8") << QByteArray("[G]caf\xe9\n") << QString()
                               << u("Песню «bad.cho» не удалось прочесть: строка 1, знак 7: байт не в кодировке UTF-8.");
    QTest::newRow("no chords") << QByteArray("{title: Words}\nonly words\n") << QString()
                               << u("В песне нет ни одного аккорда.");
    QTest::newRow("empty file") << QByteArray("") << QString() << u("В песне нет ни одного аккорда.");
    QTest::newRow("typed chord not understood")
        << QByteArray() << "G  Hx C"
        << u("Аккорды не удалось прочесть: знак 5: «Hx» — не обозначение аккорда, и {define} для "
             "него нет (тип аккорда «x» не понят).");
    QTest::newRow("nothing typed") << QByteArray() << "   " << u("В песне нет ни одного аккорда.");
  }
  void a_bad_song_changes_nothing() {
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    main_window main;
    dlg_song& song = main.song();
    const QString good = dir_.filePath("good.cho");
    write(good, "{title: Good}\n{capo: 2}\n[Am]a [F]b [C]c [G]d\n");
    QVERIFY(song.open_song(good));
    song.capo_box()->setCurrentIndex(capo_entry_easiest);
    QVERIFY(song.wait_for_song());
    const QStringList boxes = box_names(song);
    const int capo = song.voiced()->voiced.capo;
    const QString summary = song.findChild<QLabel*>("song_summary")->text();
    if (typed.isNull()) {
      const QString bad = dir_.filePath("bad.cho");
      write(bad, file);
      QVERIFY(!song.open_song(bad));
    } else {
      QVERIFY(!song.show_progression(typed));
    }
    QCOMPARE(message_texts(fake_), message);
    QCOMPARE(song.song_text()->title, std::string("Good"));
    QCOMPARE(box_names(song), boxes);
    QCOMPARE(song.voiced()->voiced.capo, capo);
    QCOMPARE(song.capo_box()->currentIndex(), capo_entry_easiest);
    QCOMPARE(song.findChild<QLabel*>("song_summary")->text(), summary);
  }

  // Enter in the chords edit reads the line once; Enter elsewhere leaves the song on screen.
  void enter_reads_only_the_line() {
    main_window main;
    dlg_song& song = main.song();
    song.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&song));
    song.chords_edit()->setFocus();
    song.chords_edit()->setText("G Hx");
    QTest::keyClick(song.chords_edit(), Qt::Key_Return);
    QVERIFY(!song.wait_for_song());
    QCOMPARE(fake_.messages.size(), std::size_t{1});
    fake_.messages.clear();
    const QString path = dir_.filePath("enter.cho");
    write(path, "{title: Opened}\n[Am]a [E]b\n");
    QVERIFY(song.open_song(path));
    for (QWidget* focus : {static_cast<QWidget*>(song.boxes().front()),
                           static_cast<QWidget*>(song.capo_box())}) {
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key_Return);
      QVERIFY(!song.working());
    }
    QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
    QCOMPARE(song.song_text()->title, std::string("Opened"));
  }

  // A song opened from a file replaces the progression typed before, and its line goes with
  // it; what is typed afterwards stays while the capo changes. A file that cannot be read
  // leaves both.
  void opening_a_song_clears_the_line_typed() {
    main_window main;
    dlg_song& song = main.song();
    QVERIFY(song.show_progression("G C D"));
    song.chords_edit()->setText("G C D");
    const QString bad = dir_.filePath("grid_bad.cho");
    write(bad, "{sog}\n| Am . | Hx . |\n{eog}\n");
    QVERIFY(!song.open_song(bad));
    fake_.messages.clear();
    QCOMPARE(song.chords_edit()->text(), QString("G C D"));
    const QString path = dir_.filePath("grid.cho");
    write(path, "{title: Grid}\n{sog}\n|| Am . . . | % | F . C . | E . . . ||\n{eog}\n");
    QVERIFY(song.open_song(path));
    QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
    QCOMPARE(song.chords_edit()->text(), QString());
    QCOMPARE(box_names(song), (QStringList{u("Am, аппликатура x02210"), u("F, аппликатура 133211"),
                                           u("C, аппликатура x32010"), u("E, аппликатура xx2100")}));
    QCOMPARE(song.findChild<QLabel*>("song_summary")->text(),
             u("Аккордов в песне: 5, разных: 4. Без каподастра."));
    song.chords_edit()->setText("Dm G");
    song.capo_box()->setCurrentIndex(2);
    QVERIFY(song.wait_for_song());
    QCOMPARE(song.chords_edit()->text(), QString("Dm G"));
  }

  void a_missing_file_is_told() {
    main_window main;
    dlg_song& song = main.song();
    QVERIFY(!song.open_song(dir_.filePath("nowhere.cho")));
    QCOMPARE(fake_.messages.size(), std::size_t{1});
    QVERIFY2(fake_.messages[0].text.startsWith(u("Не удалось прочесть файл «")),
             qPrintable(fake_.messages[0].text));
    QVERIFY(!song.voiced().has_value());
    QVERIFY(!song.findChild<QPushButton*>("song_export")->isEnabled());
  }

  // "Экспорт…" writes the file of the type chosen: the song with a {define} for every chord in
  // its shape, which reads back to the same shapes; the page as SVG and PNG; the progression as
  // WAV, four beats a chord.
  void export_writes_the_song_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("starts");
    QTest::newRow("ChordPro") << "song.cho" << QByteArray("{title: Four}\n{capo: 3}\n{define: G ");
    QTest::newRow("SVG") << "song.svg" << QByteArray("<?xml");
    QTest::newRow("PNG") << "song.png" << QByteArray("\x89PNG");
    QTest::newRow("WAV") << "song.wav" << QByteArray("RIFF");
  }
  void export_writes_the_song() {
    QFETCH(QString, file);
    QFETCH(QByteArray, starts);
    keep_folder(kept_folder_kind::exports, {});
    main_window main;
    dlg_song& song = main.song();
    const QString path = dir_.filePath("four.cho");
    write(path, "{title: Four}\n[Bb]one [Gm]two [Eb]three [F]four\n");
    QVERIFY(song.open_song(path));
    song.capo_box()->setCurrentIndex(capo_entry_easiest);
    QVERIFY(song.wait_for_song());
    const QString target = dir_.filePath(file);
    QFile::remove(target);
    fake_.files_to_choose = {target};
    QTest::mouseClick(song.findChild<QPushButton*>("song_export"), Qt::LeftButton);
    QTRY_VERIFY(!song.writing_sound());  // the WAV is written beside the window
    QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
    QCOMPARE(QFileInfo(fake_.file_requests.at(0).initial_path).fileName(), QString("Four.cho"));
    const QByteArray written = contents(target);
    QVERIFY2(written.startsWith(starts), written.left(80).constData());
    if (file.endsWith(".cho")) {
      // Read back, the song defines every chord in the shape the page shows.
      const song::chordpro_reading again = song::read_chordpro(written.toStdString());
      QVERIFY(again.song.has_value());
      QCOMPARE(again.song->capo, 3);
      QCOMPARE(again.song->defines.size(), song.voiced()->shapes.size());
      for (std::size_t k = 0; k < song.voiced()->shapes.size(); ++k) {
        const song::defined_chord* defined = again.song->defined(song.voiced()->voiced.names[k]);
        QVERIFY(defined != nullptr);
        QCOMPARE(chord_book_word(defined->frets),
                 chord_book_word(song.voiced()->shapes[k].frets));
      }
    } else if (file.endsWith(".wav")) {
      // 44.1 kHz 16-bit mono: four chords of four beats at 90 a minute, and a second to ring.
      const qsizetype samples = (written.size() - 44) / 2;
      QCOMPARE(samples, qsizetype{4 * 4 * 29400 + 44100});
    } else {
      QCOMPARE(written, QByteArray::fromStdString(song.song_file(
                            file.endsWith(".svg") ? export_format::svg : export_format::png).bytes));
    }
  }

  // "Печать…" prints the page through the print dialog.
  void print_prints_the_page() {
    main_window main;
    dlg_song& song = main.song();
    QVERIFY(song.show_progression("G Em C D"));
    const QString pdf = dir_.filePath("song.pdf");
    fake_.on_print = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    QTest::mouseClick(song.findChild<QPushButton*>("song_print"), Qt::LeftButton);
    QCOMPARE(fake_.print_requests, 1);
    QVERIFY(fake_.messages.empty());
    QVERIFY(contents(pdf).startsWith("%PDF"));
  }

  // "Прослушать" returns at once, even for a long song whose sound takes a while to make; without
  // a sound device one message says so once the sound is made.
  void listen_does_not_wait() {
    main_window main;
    dlg_song& song = main.song();
    QStringList chords;
    for (int k = 0; k < 50; ++k) chords << "G" << "Em" << "C" << "D";
    QVERIFY(song.show_progression(chords.join(' ')));  // 200 chords: nine minutes of sound
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(song.findChild<QPushButton*>("song_listen"), Qt::LeftButton);
    QVERIFY2(clock.elapsed() < 150, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(song.making_sound());
    QVERIFY(fake_.messages.empty());
    QTRY_VERIFY_WITH_TIMEOUT(!song.making_sound(), 60000);
    QTRY_COMPARE(fake_.messages.size(), std::size_t{1});
    QCOMPARE(fake_.messages[0].text, u("Не удалось прослушать аккорд: нет устройства для вывода звука."));
    QVERIFY(!song.player().playing());
  }

  // A progression that would sound for longer than half an hour is told, for Listen and for
  // the WAV alike, and nothing is made or written.
  void a_song_too_long_to_sound_is_told() {
    main_window main;
    dlg_song& song = main.song();
    QStringList chords;
    for (int k = 0; k < 675; ++k) chords << (k % 2 == 0 ? "G" : "C");  // 30 min and 1 s
    QVERIFY(song.show_progression(chords.join(' ')));
    const QString told = u("Песня звучала бы дольше 30 минут: её нельзя прослушать или записать в WAV.");
    QTest::mouseClick(song.findChild<QPushButton*>("song_listen"), Qt::LeftButton);
    QVERIFY(!song.making_sound());
    QCOMPARE(message_texts(fake_), told);
    fake_.messages.clear();
    const QString wav = dir_.filePath("long.wav");
    fake_.files_to_choose = {wav};
    QTest::mouseClick(song.findChild<QPushButton*>("song_export"), Qt::LeftButton);
    QCOMPARE(message_texts(fake_), told);
    QCOMPARE(fake_.file_requests.size(), std::size_t{2});  // the dialog came back
    QVERIFY(!QFile::exists(wav));
    // One chord fewer sounds.
    chords.removeLast();
    QVERIFY(song.show_progression(chords.join(' ')));
    fake_.messages.clear();
    QTest::mouseClick(song.findChild<QPushButton*>("song_listen"), Qt::LeftButton);
    QVERIFY(song.making_sound());
    QTRY_VERIFY_WITH_TIMEOUT(!song.making_sound(), 120000);
    QTRY_COMPARE(message_texts(fake_), u("Не удалось прослушать аккорд: нет устройства для вывода звука."));
  }

  // Closing the window while the sound is being made: nothing plays, nothing is told.
  void closing_stops_the_sound() {
    main_window main;
    dlg_song& song = main.song();
    QStringList chords;
    for (int k = 0; k < 50; ++k) chords << "G" << "Em" << "C" << "D";
    QVERIFY(song.show_progression(chords.join(' ')));
    QTest::mouseClick(song.findChild<QPushButton*>("song_listen"), Qt::LeftButton);
    QTest::mouseClick(song.findChild<QPushButton*>("song_close"), Qt::LeftButton);
    QVERIFY(!song.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!song.making_sound(), 60000);
    QTest::qWait(50);
    QVERIFY(fake_.messages.empty());
  }

  // A screen reader names the controls by their captions and each box by its chord and shape.
  void screen_reader_names() {
    main_window main;
    dlg_song& song = main.song();
    QVERIFY(song.show_progression("Am F"));
    QCOMPARE(song.chords_edit()->accessibleName(), u("Аккорды"));
    QCOMPARE(song.capo_box()->accessibleName(), u("Каподастр"));
    QCOMPARE(box_names(song), (QStringList{u("Am, аппликатура x02210"), u("F, аппликатура xx3211")}));
    QCOMPARE(song.findChild<QWidget*>("song_page")->accessibleName(), u("Аккорды песни"));
    // As the accessibility layer hands them on: a box is a button that can be pressed.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(song.boxes().front());
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(QAccessible::Name), u("Am, аппликатура x02210"));
    QCOMPARE(box->role(), QAccessible::Button);
    QVERIFY(box->actionInterface() != nullptr &&
            box->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(song.chords_edit());
    QCOMPARE(edit->text(QAccessible::Name), u("Аккорды"));
  }

  // In English nothing of the window is left in Russian.
  void english() {
    std::unique_ptr<QTranslator> english = program_translation("en");
    QVERIFY(english != nullptr);
    QCoreApplication::installTranslator(english.get());
    {
      dlg_song song(nullptr, {});
      QVERIFY(song.show_progression("Bb Gm Eb F"));
      song.capo_box()->setCurrentIndex(capo_entry_easiest);
      QVERIFY(song.wait_for_song());
      song.show();
      song.grab();
      QStringList texts{song.windowTitle()};
      for (QWidget* w : song.findChildren<QWidget*>()) {
        texts << w->toolTip() << w->accessibleName();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* box = qobject_cast<QComboBox*>(w)) {
          for (int k = 0; k < box->count(); ++k) texts << box->itemText(k);
        }
      }
      for (const QString& text : texts) {
        QVERIFY2(std::none_of(text.begin(), text.end(),
                              [](QChar c) { return c.script() == QChar::Script_Cyrillic; }),
                 qPrintable(text));
      }
      QVERIFY(texts.contains("Chords in the song: 4, different: 4. Capo at fret 3."));
      QVERIFY(texts.contains("at fret 3") && texts.contains("suggest") && texts.contains("no capo"));
      QVERIFY(texts.contains("Instrument: guitar (E2 A2 D3 G3 B3 E4)"));
      QVERIFY(texts.contains("G, shape 320003"));
    }
    QCoreApplication::removeTranslator(english.get());
  }
};

}  // namespace zelkor

QTEST_MAIN(zelkor::song_window_test)
#include "song_window_test.moc"
