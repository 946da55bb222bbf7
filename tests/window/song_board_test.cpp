// SPDX-License-Identifier: GPL-3.0-or-later
// A box of the song window on the main window's board: in the standard notation the chord box
// and the start fret then say what the board shows, so that "Показать аккорд" shows it again;
// the program's own notation leaves them as typed. On an instrument chosen in the instrument
// window the box goes on that instrument's board.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "model/tunings.h"
#include "support/fake_desktop.h"
#include "support/song_window_fixture.h"
#include "voicing/instrument_voicings.h"
#include "window/board/board_view.h"
#include "window/board/voicing_row.h"
#include "window/dialog_templates.h"
#include "window/dlg_chords.h"
#include "window/dlg_instrument.h"
#include "window/dlg_song.h"

namespace zelkor {
namespace {

using namespace song_window_fixture;

// The main window, with its chord box and start fret.
struct main_window : restoring_main_window {
  QComboBox* chord_box() { return window.item_as<QComboBox>(chord_box_id); }
  QLineEdit* start_fret() { return window.item_as<QLineEdit>(fret_edit_id); }
  // The name and the start fret typed, and "Показать аккорд".
  void build(const QString& name, const QString& fret) {
    chord_box()->setEditText(name);
    start_fret()->setText(fret);
    QTest::mouseClick(window.item(show_button_id), Qt::LeftButton);
    window.grab();
  }
  // The shape on the board, from the lowest string.
  QString board() const {
    return QString::fromStdString(chord_book_word(window.session().on_strings().frets));
  }
};

instrument_preset preset_named(std::string_view name) { return *instrument_named(name); }

}  // namespace

class song_board_test : public QObject, scratch_desktop {
  Q_OBJECT

 private slots:
  void initTestCase() { start_scratch(); }
  void init() { fake_ = {}; }

  // In the standard notation a box put on the board leaves the chord box naming its chord, as
  // the board sounds it, and the start fret at the fret the hand is at (the nut for a shape in
  // the open position): "Показать аккорд" then shows the same shape where it is a voicing of
  // the chord's list, the list's nearest where it is the player's own. A name that is no chord
  // symbol leaves both as they were typed.
  void the_chord_box_names_the_song_box_data() {
    QTest::addColumn<QString>("instrument");  // the main window's
    QTest::addColumn<int>("capo");            // the main window's
    QTest::addColumn<QByteArray>("song");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("frets");  // on the board, from the lowest string
    QTest::addColumn<QString>("named");  // in the chord box then
    QTest::addColumn<QString>("fret");   // in the start-fret edit then
    QTest::addColumn<bool>("again");     // "Показать аккорд" shows the same shape
    QTest::newRow("open G") << "guitar" << 0 << QByteArray("[G] [Em] [C] [D]") << 0 << "320003"
                            << "G" << "0" << true;
    QTest::newRow("open D") << "guitar" << 0 << QByteArray("[G] [Em] [C] [D]") << 3 << "xx0232"
                            << "D" << "0" << true;
    QTest::newRow("C barred at the third fret")
        << "guitar" << 0 << QByteArray("{define: C base-fret 3 frets x 1 3 3 3 1}\n[C] [G]") << 0
        << "x35553" << "C" << "3" << true;
    QTest::newRow("C barred at the eighth fret")
        << "guitar" << 0 << QByteArray("{define: C base-fret 8 frets 1 3 3 2 1 1}\n[C] [G]") << 0
        << "8(10)(10)988" << "C" << "8" << true;
    // The G shape from the capo at 3 in both windows sounds Bb, which the board builds.
    QTest::newRow("Bb from the capo at 3")
        << "guitar" << 3 << QByteArray("[Bb] [Gm] [Eb] [F]") << 0 << "320003" << "Bb" << "0" << true;
    QTest::newRow("a D of the player's own")
        << "guitar" << 0 << QByteArray("{define: D base-fret 1 frets x 5 4 2 3 x}\n[D] [G]") << 0
        << "x5423x" << "D" << "2" << false;
    QTest::newRow("an open G of the player's own")
        << "guitar" << 0 << QByteArray("{define: G base-fret 1 frets 3 2 0 0 0 x}\n[G] [C]") << 0
        << "32000x" << "G" << "0" << false;
    QTest::newRow("a defined shape of no symbol")
        << "guitar" << 0 << QByteArray("{define: Mine base-fret 1 frets 3 2 0 0 3 3}\n[Mine] [C]")
        << 0 << "320033" << "A" << "2" << false;
    QTest::newRow("ukulele C") << "ukulele" << 0 << QByteArray("[C] [G] [Am] [F]") << 0 << "0003"
                               << "C" << "0" << true;
  }
  void the_chord_box_names_the_song_box() {
    QFETCH(QString, instrument);
    QFETCH(int, capo);
    QFETCH(QByteArray, song);
    QFETCH(int, box);
    QFETCH(QString, frets);
    QFETCH(QString, named);
    QFETCH(QString, fret);
    QFETCH(bool, again);
    main_window main;
    main.standard_notation();
    if (instrument != "guitar" || capo > 0) {
      const instrument_preset preset = preset_named(instrument.toStdString());
      main.window.choose_guitar({preset.strings, capo, 0, preset.name});
    }
    main.build("A", "2");
    QCOMPARE(main.window.chord().chord_text, std::string("A"));
    dlg_song& page = main.song();
    const QString path = dir_.filePath("box.cho");
    write(path, song);
    QVERIFY(page.open_song(path));
    QTest::mouseClick(page.boxes().at(static_cast<std::size_t>(box)), Qt::LeftButton);
    main.window.grab();
    QCOMPARE(main.board(), frets);
    QCOMPARE(main.chord_box()->currentText(), named);
    QCOMPARE(main.start_fret()->text(), fret);
    // Read by the window as if typed, and nothing built over the song's shape.
    QCOMPARE(QString::fromStdString(main.window.chord_name()), named);
    QCOMPARE(main.window.start_fret(), fret.toInt());
    QVERIFY(!main.window.rebuild_pending());
    // A name of the list is picked there, as a click in the list would pick it (the "A" typed
    // before stays typed).
    const int entry = main.chord_box()->findText(named);
    if (named != "A" && entry >= 0) QCOMPARE(main.chord_box()->currentIndex(), entry);
    QTest::mouseClick(main.window.item(show_button_id), Qt::LeftButton);
    main.window.grab();
    QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
    if (again) {
      QCOMPARE(main.board(), frets);
      QVERIFY(main.window.session().position().has_value());
    } else {
      QVERIFY(main.board() != frets);
    }
  }

  // The program's own notation names the box's fingering as before and leaves the chord box and
  // the start fret as typed.
  void the_programs_own_notation_leaves_the_chord_box() {
    main_window main;
    QVERIFY(!main.window.session().reads_lead_sheet_signs());
    main.build("am", "2");
    dlg_song& page = main.song();
    QVERIFY(page.show_progression("G Em C D"));
    QTest::mouseClick(page.boxes().at(0), Qt::LeftButton);
    main.window.grab();
    const fingering g{{3, 0, 0, 0, 2, 3}};
    QCOMPARE(main.window.chord().frets, g);
    QCOMPARE(main.chord_box()->currentText(), QString("am"));
    QCOMPARE(main.start_fret()->text(), QString("2"));
    QCOMPARE(main.window.chord_name(), std::string("am"));
    // Named as the notation names that fingering with those controls.
    const std::unique_ptr<chord_session> own =
        make_session(session_kind::classic, standard::spelling::standard, nullptr, {}, board_frets);
    own->name_fingering(g, {2, false});
    QCOMPARE(main.window.chord().chord_text, own->chord().chord_text);
    QCOMPARE(main.window.chord().note_names, own->chord().note_names);
    QVERIFY(fake_.messages.empty());
  }

  // The ukulele chosen in the instrument window: a box of the song window goes on the main
  // window's board as the ukulele's four frets, whether the song window was opened before the
  // choice or after it.
  void a_song_box_reaches_the_ukuleles_board_data() {
    QTest::addColumn<bool>("opened_before");
    QTest::newRow("song window opened after") << false;
    QTest::newRow("song window open before") << true;
  }
  void a_song_box_reaches_the_ukuleles_board() {
    QFETCH(bool, opened_before);
    main_window main;
    dlg_song* page = nullptr;
    if (opened_before) {
      page = &main.song();
      QVERIFY(page->show_progression("C G Am F"));
    }
    bool seen = false;
    QTimer::singleShot(0, &main.window, [&] {
      auto* dialog = qobject_cast<dlg_instrument*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      seen = true;
      auto* instruments = dialog->findChild<QComboBox*>("instrument_box");
      const int ukulele = instruments->findText(u("Укулеле"));
      QVERIFY(ukulele >= 0);
      instruments->setCurrentIndex(ukulele);
      emit instruments->activated(ukulele);
      dialog->findChild<QPushButton*>("ok_button")->click();
    });
    main.window.OnInstrument();
    QVERIFY(seen);
    QCOMPARE(main.window.guitar().preset, std::string_view("ukulele"));
    if (opened_before) {
      QVERIFY(page->wait_for_song());
    } else {
      page = &main.song();
      QVERIFY(page->show_progression("C G Am F"));
    }
    main.window.grab();
    QTest::mouseClick(page->boxes().at(0), Qt::LeftButton);
    main.window.grab();
    QCOMPARE(main.window.session().strings().count, 4);
    QCOMPARE(main.window.findChild<board_view*>()->strings().strings, 4);
    QCOMPARE(main.board(), QString("0003"));
    QCOMPARE(main.chord_box()->currentText(), QString("C"));
    QCOMPARE(page->boxes().at(0)->property("on_board").toBool(), true);
    // The next box follows: G on the ukulele.
    QTest::mouseClick(page->boxes().at(1), Qt::LeftButton);
    main.window.grab();
    QCOMPARE(main.board(), QString("0232"));
    QCOMPARE(main.chord_box()->currentText(), QString("G"));
    QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
  }
};

}  // namespace zelkor

QTEST_MAIN(zelkor::song_board_test)
#include "song_board_test.moc"
