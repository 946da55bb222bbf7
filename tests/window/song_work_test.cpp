// SPDX-License-Identifier: GPL-3.0-or-later
// The song window at work: a long song is read and voiced beside the window, which goes on
// meanwhile and says that it is working; a later request takes the place of one not done; the
// window plays the main window's instrument, tuning and capo; and a box put on the board
// brings its chord's voicings into the row under the board.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <memory>
#include <optional>

#include "model/tunings.h"
#include "support/fake_desktop.h"
#include "support/song_window_fixture.h"
#include "voicing/instrument_voicings.h"
#include "window/board/voicing_row.h"
#include "window/dialog_templates.h"
#include "window/dlg_chords.h"
#include "window/dlg_song.h"
#include "window/translations.h"

namespace zelkor {
namespace {

using namespace song_window_fixture;

// A song of about `megabytes` MB: one verse of four chords over and over.
QByteArray long_song(int megabytes) {
  const QByteArray verse = "[Bb]Down by the [Gm]river the [Eb]lanterns are [F]low,\n";
  QByteArray song = "{title: Long}\n";
  song.reserve(megabytes * 1024 * 1024 + verse.size());
  while (song.size() < megabytes * 1024 * 1024) song += verse;
  return song;
}

using main_window = restoring_main_window;

instrument tuning_named(std::string_view name) { return guitar_tuning_named(name)->strings; }

// Ten chords over and over: a song of `count` chords.
QString progression_of(int count) {
  const QStringList ten{"G", "Em", "C", "D", "Am", "F", "Bb", "Dm", "E", "A"};
  QStringList chords;
  for (int k = 0; k < count; ++k) chords << ten[k % ten.size()];
  return chords.join(' ');
}

// An instrument preset as the instrument window chooses it, in its usual tuning.
guitar_setup preset_setup(std::string_view name, int capo = 0) {
  const instrument_preset* preset = instrument_named(name);
  return guitar_setup{preset->strings, capo, 0, preset->name};
}

}  // namespace

class song_work_test : public QObject, scratch_desktop {
  Q_OBJECT

 private slots:
  void initTestCase() {
    start_scratch();
    if (QTest::currentTestFailed()) return;
    big_ = dir_.filePath("long.cho");
    write(big_, long_song(10));
  }
  void init() { fake_ = {}; }

  // Ten megabytes take a while to read and voice: the request returns at once, the window
  // says it is working and goes on handling events, and the song comes when it is done.
  void a_long_song_is_read_beside_the_window() {
    main_window main;
    dlg_song& song = main.song();
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    song.request_song(big_);
    QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(song.working());
    QVERIFY(song.findChild<QProgressBar*>("song_busy")->isVisibleTo(&song));
    QCOMPARE(song.findChild<QLabel*>("song_summary")->text(), u("Песня читается…"));
    QCOMPARE(song.cursor().shape(), Qt::BusyCursor);
    QTRY_VERIFY_WITH_TIMEOUT(!song.working(), 120000);
    const qint64 took = clock.elapsed();
    // The timer went on firing while the song was read: at least every 100 ms.
    QVERIFY2(ticks >= took / 100, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
    QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
    QCOMPARE(song.song_text()->title, std::string("Long"));
    QCOMPARE(song.voiced()->voiced.names, (std::vector<std::string>{"Bb", "Gm", "Eb", "F"}));
    QCOMPARE(song.boxes().size(), std::size_t{4});
    QVERIFY(!song.findChild<QProgressBar*>("song_busy")->isVisibleTo(&song));
    QVERIFY(song.findChild<QLabel*>("song_summary")->text().startsWith(u("Аккордов в песне: ")));
    QCOMPARE(song.cursor().shape(), Qt::ArrowCursor);
  }

  // While the long song is being read, another request takes its place: its answer is what
  // the page shows, and the long song's never comes, even once its reader is done.
  void a_later_request_wins_data() {
    QTest::addColumn<QString>("then");  // "typed: …" or "capo N"
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("message");
    QTest::newRow("a progression typed") << "typed: G Em C D" << "" << QStringList{"G", "Em", "C", "D"} << "";
    // A capo chosen meanwhile: the long song comes, voiced at that capo.
    QTest::newRow("the easiest capo chosen") << "capo 13" << "Long" << QStringList{"G", "Em", "C", "D"} << "";
    QTest::newRow("a bad progression typed")
        << "typed: G Q" << "(none)" << QStringList{}
        << u("Аккорды не удалось прочесть: знак 3: «Q» — не обозначение аккорда, и {define} для него нет.");
  }
  void a_later_request_wins() {
    QFETCH(QString, then);
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    main_window main;
    dlg_song& song = main.song();
    song.request_song(big_);
    QVERIFY(song.working());
    if (then.startsWith("typed: ")) {
      song.request_progression(then.mid(7));
    } else {
      song.capo_box()->setCurrentIndex(then.section(' ', 1).toInt());
    }
    QCOMPARE(song.wait_for_song(), message.isEmpty());
    // Every reader done, the older among them too, and what they left behind delivered.
    QTRY_VERIFY_WITH_TIMEOUT(song.readers() == 0, 120000);
    QTest::qWait(20);
    QCOMPARE(message_texts(fake_), message);
    QCOMPARE(song.song_text() ? QString::fromStdString(song.song_text()->title) : QString("(none)"), title);
    QStringList shown;
    if (song.voiced()) {
      for (const std::string& name : song.voiced()->voiced.names) shown << QString::fromStdString(name);
    }
    QCOMPARE(shown, names);
    QCOMPARE(static_cast<int>(song.boxes().size()), names.size());
    QVERIFY(!song.working());
  }

  // The song window plays the main window's tuning, and starts at its capo; a capo or tuning
  // chosen there later moves the song window's capo box to it and voices the page again.
  void the_main_windows_guitar_data() {
    QTest::addColumn<QString>("tuning");
    QTest::addColumn<int>("capo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("standard") << "standard" << 0 << "G Em C D" << u("Инструмент: гитара (E2 A2 D3 G3 B3 E4)")
                              << QStringList{u("G, аппликатура 320003"), u("Em, аппликатура 022000"),
                                             u("C, аппликатура x32010"), u("D, аппликатура xx0232")};
    // Bb Gm Eb F heard, read from the capo at 3 as the open chords.
    QTest::newRow("capo 3") << "standard" << 3 << "Bb Gm Eb F" << u("Инструмент: гитара (E2 A2 D3 G3 B3 E4)")
                            << QStringList{u("G, аппликатура 320003"), u("Em, аппликатура 022000"),
                                           u("C, аппликатура x32010"), u("D, аппликатура xx0232")};
    QTest::newRow("DADGAD") << "dadgad" << 0 << "Dsus4" << u("Инструмент: гитара (D2 A2 D3 G3 A3 D4)")
                            << QStringList{u("Dsus4, аппликатура 000000")};
    QTest::newRow("drop D, capo 2") << "drop-d" << 2 << "E" << u("Инструмент: гитара (D2 A2 D3 G3 B3 E4)")
                                    << QStringList{u("D, аппликатура 000232")};
  }
  void the_main_windows_guitar() {
    QFETCH(QString, tuning);
    QFETCH(int, capo);
    QFETCH(QString, typed);
    QFETCH(QString, instrument);
    QFETCH(QStringList, boxes);
    main_window main;
    const guitar_setup setup{tuning_named(tuning.toStdString()), capo};
    if (setup != guitar_setup{}) main.window.choose_guitar(setup);
    dlg_song& song = main.song();
    QCOMPARE(song.findChild<QLabel*>("song_instrument")->text(), instrument);
    QCOMPARE(song.capo_box()->currentIndex(), capo);
    QVERIFY(song.show_progression(typed));
    QCOMPARE(box_names(song), boxes);
    QCOMPARE(song.voiced()->voiced.capo, capo);
    QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
    // Another capo in the main window: the song window's box goes there, the page follows.
    main.window.choose_guitar({setup.tuning, capo + 1});
    QCOMPARE(song.capo_box()->currentIndex(), capo + 1);
    QVERIFY(song.wait_for_song());
    QCOMPARE(song.voiced()->voiced.capo, capo + 1);
    // The song's own choice holds until the main window chooses another guitar or capo.
    song.capo_box()->setCurrentIndex(capo_entry_easiest);
    QVERIFY(song.wait_for_song());
    main.window.choose_guitar({setup.tuning, capo + 1});
    QVERIFY(!song.working());
    QCOMPARE(song.capo_box()->currentIndex(), capo_entry_easiest);
    main.window.choose_guitar({setup.tuning, capo});
    QCOMPARE(song.capo_box()->currentIndex(), capo);
  }

  // A song's own {capo} wins over the main window's; without one the main window's holds.
  void a_songs_own_capo_wins_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("entry");
    QTest::newRow("its own capo") << QByteArray("{capo: 1}\n[A]a [E]b\n") << 1;
    QTest::newRow("a capo of 0 written") << QByteArray("{capo: 0}\n[A]a [E]b\n") << 0;
    QTest::newRow("none written") << QByteArray("[A]a [E]b\n") << 2;
    QTest::newRow("beyond the box") << QByteArray("{capo: 15}\n[A]a [E]b\n") << highest_song_capo;
  }
  void a_songs_own_capo_wins() {
    QFETCH(QByteArray, file);
    QFETCH(int, entry);
    main_window main;
    main.window.choose_guitar({standard_guitar, 2});
    dlg_song& song = main.song();
    const QString path = dir_.filePath("capo.cho");
    write(path, file);
    QVERIFY(song.open_song(path));
    QCOMPARE(song.capo_box()->currentIndex(), entry);
    QCOMPARE(song.voiced()->voiced.capo, entry);
  }

  // Another instrument in the main window: the song is read again for its strings; a song
  // whose {define} does not fit them is told and leaves the page.
  void other_strings_read_the_song_again() {
    main_window main;
    dlg_song& song = main.song();
    QVERIFY(song.show_progression("C G Am F"));
    main.window.choose_guitar(preset_setup("ukulele"));
    QVERIFY(song.wait_for_song());
    QCOMPARE(song.findChild<QLabel*>("song_instrument")->text(), u("Инструмент: укулеле (G4 C4 E4 A4)"));
    // Four frets a box, from the G string as ukulele players write them: C is 0003.
    QCOMPARE(song.voiced()->voiced.names, (std::vector<std::string>{"C", "G", "Am", "F"}));
    QCOMPARE(box_names(song).front(), u("C, аппликатура 0003"));
    for (const QString& name : box_names(song)) QCOMPARE(name.section(' ', -1).size(), 4);
    QVERIFY(song.boxes().front()->isEnabled());

    const QString path = dir_.filePath("six.cho");
    write(path, "{define: G base-fret 1 frets 3 2 0 0 0 3}\n[G]a [C]b\n");
    main.window.choose_guitar({});
    QVERIFY(song.wait_for_song());
    QVERIFY(song.open_song(path));
    QCOMPARE(box_names(song).front(), u("G, аппликатура 320003"));
    main.window.choose_guitar(preset_setup("ukulele"));
    QVERIFY(!song.wait_for_song());
    QCOMPARE(message_texts(fake_),
             u("Песню «six.cho» не удалось прочесть: строка 1, знак 30: в {define} аккорда «G» ладов 6, а струн 4."));
    QVERIFY(song.boxes().empty());
    QVERIFY(!song.voiced().has_value());
    QVERIFY(!song.findChild<QAbstractButton*>("song_export")->isEnabled());
  }

  // The ukulele and the mandolin have four strings each, but a song's conditional lines tell
  // them apart: another family reads the song again.
  void another_family_reads_the_song_again() {
    main_window main;
    dlg_song& song = main.song();
    main.window.choose_guitar(preset_setup("ukulele"));
    const QString path = dir_.filePath("four.cho");
    write(path,
          "{define-ukulele: C base-fret 1 frets 0 0 0 3}\n"
          "{define-mandolin: C base-fret 1 frets 0 2 3 0}\n[C]a\n");
    QVERIFY(song.open_song(path));
    QCOMPARE(box_names(song).front(), u("C, аппликатура 0003"));
    main.window.choose_guitar(preset_setup("mandolin"));
    QVERIFY(song.wait_for_song());
    QCOMPARE(box_names(song).front(), u("C, аппликатура 0230"));
  }

  // The page's capo line (on screen, in the SVG, the PNG and the print) and what the reader
  // could not take, in the window's language; zelkor-cli keeps its own English words.
  void the_windows_own_words_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("capo");
    QTest::addColumn<QString>("fault");
    QTest::newRow("Russian") << "ru" << u("Каподастр на 3 ладу")
                             << u("Песню «bad.cho» не удалось прочесть: строка 1, знак 8: каподастр «two» — не лад от 0 до 24.");
    QTest::newRow("English") << "en" << "Capo at fret 3"
                             << "The song \"bad.cho\" could not be read: line 1, column 8: the capo 'two' is not a fret from 0 to 24.";
  }
  void the_windows_own_words() {
    QFETCH(QString, language);
    QFETCH(QString, capo);
    QFETCH(QString, fault);
    std::unique_ptr<QTranslator> english;
    if (language == "en") {
      english = program_translation("en");
      QVERIFY(english != nullptr);
      QCoreApplication::installTranslator(english.get());
    }
    const auto remove = qScopeGuard([&] {
      if (english) QCoreApplication::removeTranslator(english.get());
    });
    dlg_song song(nullptr, {});
    const QString path = dir_.filePath("words.cho");
    write(path, "{capo: 3}\n[G]a [C]b\n");
    QVERIFY(song.open_song(path));
    QCOMPARE(song.findChild<QLabel*>("song_page_capo")->text(), capo);
    const std::string svg = song.song_file(export_format::svg).bytes;
    QVERIFY2(svg.find(">" + capo.toStdString() + "</text>") != std::string::npos, svg.c_str());
    const QString bad = dir_.filePath("bad.cho");
    write(bad, "{capo: two}\n[G]\n");
    QVERIFY(!song.open_song(bad));
    QCOMPARE(message_texts(fake_), fault);
  }

  // The WAV of a long song (500 chords: 22 minutes, 117 MB) takes seconds to make: Export
  // returns at once, the window says that it is writing and goes on handling events, and the
  // file comes whole; the summary line then says again what the page holds.
  void a_long_songs_wav_is_written_beside_the_window() {
    main_window main;
    dlg_song& song = main.song();
    QVERIFY(song.show_progression(progression_of(500)));
    const QString summary = song.findChild<QLabel*>("song_summary")->text();
    QElapsedTimer clock;
    clock.start();
    const std::string expected = song.song_file(export_format::wav).bytes;
    qInfo("WAV of 500 chords made on the calling thread in %lld ms", clock.elapsed());
    const QString path = dir_.filePath("five hundred.wav");
    QFile::remove(path);
    fake_.files_to_choose = {path};
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QSignalSpy written(&song, &dlg_song::sound_written);
    clock.restart();
    QTest::mouseClick(song.findChild<QPushButton*>("song_export"), Qt::LeftButton);
    QVERIFY2(clock.elapsed() < 150, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(song.writing_sound());
    QVERIFY(song.findChild<QProgressBar*>("song_busy")->isVisibleTo(&song));
    QCOMPARE(song.findChild<QLabel*>("song_summary")->text(),
             u("Звук записывается в файл «five hundred.wav»…"));
    QCOMPARE(song.cursor().shape(), Qt::BusyCursor);
    QVERIFY(written.wait(120000));
    const qint64 took = clock.elapsed();
    qInfo("written beside the window in %lld ms", took);
    QVERIFY2(ticks >= took / 100, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
    QCOMPARE(written.takeFirst().at(0).toBool(), true);
    QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
    QVERIFY(!song.writing_sound());
    const QByteArray file = contents(path);
    QCOMPARE(file.size(), static_cast<qsizetype>(expected.size()));
    QVERIFY(file == QByteArray::fromStdString(expected));
    QCOMPARE(song.findChild<QLabel*>("song_summary")->text(), summary);
    QVERIFY(!song.findChild<QProgressBar*>("song_busy")->isVisibleTo(&song));
    QCOMPARE(song.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(fake_.file_requests.size(), std::size_t{1});
  }

  // What comes of a WAV's write is told on the window's thread: a write that fails names the
  // file and why, and the dialog comes back with it; a file there is replaced only when the
  // player says so, and then asked before anything is made.
  void a_wavs_write_is_told_data() {
    QTest::addColumn<QString>("file");      // in the test's folder
    QTest::addColumn<bool>("there");        // a file of that name is there already
    QTest::addColumn<int>("answer");        // to the question whether to replace it: 1 yes
    QTest::addColumn<QString>("told");      // the message's start; empty: none
    QTest::addColumn<bool>("written");
    QTest::newRow("written") << "four.wav" << false << 0 << "" << true;
    QTest::newRow("into a folder that is not there")
        << "nowhere/four.wav" << false << 0 << u("Не удалось сохранить файл «") << false;
    QTest::newRow("a file there, kept") << "there.wav" << true << 0 << u("Файл «") << false;
    QTest::newRow("a file there, replaced") << "there.wav" << true << 1 << u("Файл «") << true;
  }
  void a_wavs_write_is_told() {
    QFETCH(QString, file);
    QFETCH(bool, there);
    QFETCH(int, answer);
    QFETCH(QString, told);
    QFETCH(bool, written);
    main_window main;
    dlg_song& song = main.song();
    QVERIFY(song.show_progression("G Em C D"));
    const QString path = dir_.filePath(file);
    QFile::remove(path);
    if (there) write(path, "old");
    fake_.files_to_choose = {path};
    fake_.answers = {answer == 1 ? box_answer::yes : box_answer::no};
    QSignalSpy done(&song, &dlg_song::sound_written);
    QTest::mouseClick(song.findChild<QPushButton*>("song_export"), Qt::LeftButton);
    // Kept: nothing is made.
    const bool made = !there || answer == 1;
    if (made) {
      QTRY_VERIFY(!song.writing_sound());
      QCOMPARE(done.size(), 1);
      QCOMPARE(done.first().at(0).toBool(), written);
    } else {
      QVERIFY(!song.writing_sound());
      QCOMPARE(done.size(), 0);
    }
    if (told.isEmpty()) {
      QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
    } else {
      QCOMPARE(fake_.messages.size(), std::size_t{1});
      QVERIFY2(fake_.messages[0].text.startsWith(told), qPrintable(fake_.messages[0].text));
      QVERIFY2(fake_.messages[0].text.contains(file.section('/', -1)), qPrintable(fake_.messages[0].text));
    }
    QCOMPARE(contents(path).startsWith("RIFF"), written);
    if (there && !written) QCOMPARE(contents(path), QByteArray("old"));
    // After a write that failed, or a file kept, the dialog came back with the name chosen.
    QCOMPARE(fake_.file_requests.size(), std::size_t{written ? 1u : 2u});
    if (!written) QCOMPARE(fake_.file_requests.back().initial_path, path);
  }

  // The window goes while its WAV is being written: the file is written to its end.
  void a_wav_being_written_outlives_its_window() {
    const QString path = dir_.filePath("left.wav");
    QFile::remove(path);
    std::string expected;
    {
      main_window main;
      dlg_song& song = main.song();
      QVERIFY(song.show_progression(progression_of(100)));
      expected = song.song_file(export_format::wav).bytes;
      fake_.files_to_choose = {path};
      QTest::mouseClick(song.findChild<QPushButton*>("song_export"), Qt::LeftButton);
      QVERIFY(song.writing_sound());
    }
    QVERIFY(contents(path) == QByteArray::fromStdString(expected));
    QVERIFY(fake_.messages.empty());
  }

  // In the standard notation a box put on the board brings its chord into the row under the
  // board, the shape on the board marked there; a name that is no chord symbol empties the row.
  void the_row_follows_a_song_box_data() {
    QTest::addColumn<QString>("instrument");  // the main window's
    QTest::addColumn<QByteArray>("song");
    QTest::addColumn<int>("capo");  // the main window's
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("frets");  // on the board, from the lowest string
    QTest::addColumn<QString>("chord");  // in the row: its chord, empty when it is empty
    QTest::newRow("G") << "guitar" << QByteArray("[G] [Em] [C] [D]") << 0 << 0 << "320003" << "G";
    QTest::newRow("C") << "guitar" << QByteArray("[G] [Em] [C] [D]") << 0 << 2 << "x32010" << "C";
    // The capo at 3 in both windows: the G shape sounds Bb, which the board lists.
    QTest::newRow("Bb from the capo at 3")
        << "guitar" << QByteArray("[Bb] [Gm] [Eb] [F]") << 3 << 0 << "320003" << "Bb";
    QTest::newRow("a defined shape of no symbol")
        << "guitar" << QByteArray("{define: Mine base-fret 1 frets 3 2 0 0 3 3}\n[Mine] [C]") << 0 << 0
        << "320033" << "";
    QTest::newRow("ukulele C") << "ukulele" << QByteArray("[C] [G] [Am] [F]") << 0 << 0 << "0003" << "C";
    QTest::newRow("ukulele, a defined shape of no symbol")
        << "ukulele" << QByteArray("{define: Mine frets 0 2 3 2}\n[Mine] [C]") << 0 << 0 << "0232" << "";
  }
  void the_row_follows_a_song_box() {
    QFETCH(QString, instrument);
    QFETCH(QByteArray, song);
    QFETCH(int, capo);
    QFETCH(int, box);
    QFETCH(QString, frets);
    QFETCH(QString, chord);
    main_window main;
    main.standard_notation();
    if (instrument != "guitar" || capo > 0) main.window.choose_guitar(preset_setup(instrument.toStdString(), capo));
    // A built in the main window: the row lists A's voicings.
    main.window.item_as<QComboBox>(chord_box_id)->setEditText("A");
    QTest::mouseClick(main.window.item(show_button_id), Qt::LeftButton);
    main.window.grab();
    QVERIFY(main.window.session().voicing_count() > 0);
    dlg_song& page = main.song();
    const QString path = dir_.filePath("row.cho");
    write(path, song);
    QVERIFY(page.open_song(path));
    QTest::mouseClick(page.boxes().at(static_cast<std::size_t>(box)), Qt::LeftButton);
    main.window.grab();  // the paint hands the row its list
    const voicing_row* row = main.window.findChild<voicing_row*>();
    QVERIFY(row != nullptr);
    const string_frets on_board = main.window.session().on_strings().frets;
    QCOMPARE(QString::fromStdString(chord_book_word(on_board)), frets);
    if (chord.isEmpty()) {
      QCOMPARE(row->count(), std::size_t{0});
      QVERIFY(!row->shown().has_value());
    } else {
      QCOMPARE(row->count(), main.window.session().voicing_count());
      QVERIFY(row->count() > 1);
      QVERIFY(row->shown().has_value());
      const voicing_box marked = main.window.session().box_of(*row->shown());
      QCOMPARE(QString::fromStdString(marked.name), chord);
      QCOMPARE(marked.on_strings, on_board);
      QCOMPARE(QString::fromStdString(main.window.chord().chord_text), chord);
    }
    QVERIFY2(fake_.messages.empty(), qPrintable(message_texts(fake_)));
  }

 private:
  QString big_;
};

}  // namespace zelkor

QTEST_MAIN(zelkor::song_work_test)
#include "song_work_test.moc"
