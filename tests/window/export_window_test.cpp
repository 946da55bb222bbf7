// SPDX-License-Identifier: GPL-3.0-or-later
// "Экспорт…", "Печать…" and "Прослушать": the menu entries and their keys, the four file types
// and what each writes, the PNG's and the printed page's dots where the frets say, the question
// before a file is replaced, a chord name a format cannot carry, and no sound device.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "dialog_kit/cp1251.h"
#include "export/chord_box.h"
#include "export/chordpro.h"
#include "sound/wav.h"
#include "support/fake_desktop.h"
#include "window/chord_export.h"
#include "window/chord_outputs.h"
#include "window/chord_picture.h"
#include "window/chord_player.h"
#include "window/dialog_templates.h"
#include "window/dlg_chords.h"
#include "window/notation_settings.h"
#include "window/printing.h"

Q_DECLARE_METATYPE(zelkor::fingering)
Q_DECLARE_METATYPE(zelkor::export_format)

namespace zelkor {
namespace {

namespace geo = box_geometry;

// No sound server answers, whatever this machine has: the window meets no sound device. Set
// before the application starts and Qt Multimedia looks for one.
const bool no_sound_server = qputenv("PULSE_SERVER", "unix:/nonexistent/zelkor-test-sound");

QByteArray contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(no file)";
  return file.readAll();
}

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QString filter_of(export_format format) {
  for (const export_type& type : export_types) {
    if (type.format == format) return from_cp1251(type.filter);
  }
  return {};
}

// A chord box drawn at `scale` pixels a unit with its corner at `origin`, as the picture's
// pixels show it: whether the dot of each string stands in each row.
struct drawn_box {
  const QImage& image;
  QPointF origin;
  double scale;

  int grey(double x, double y) const {
    const QPoint at = (origin + QPointF(x, y) * scale).toPoint();
    if (!image.rect().contains(at)) return 255;
    return qGray(image.pixel(at));
  }
  bool dark(double x, double y) const { return grey(x, y) < 100; }
  bool light(double x, double y) const { return grey(x, y) > 200; }

  // Inside a dot, clear of the string line and of a finger's digit; on a bare string, clear of
  // the string and fret lines.
  static QPointF probe(int string, int row) {
    return {geo::string_x(string) + 6, geo::row_centre_y(row) - 6};
  }

  // What is wrong with the dots, the nut or position label: empty when all is where the frets
  // and the barre say.
  QString problems(const chord_box& box) const {
    const fret_window window = window_of(box.frets);
    QString found;
    for (int s = 1; s <= string_count; ++s) {
      for (int row = 1; row <= window.rows; ++row) {
        const bool at_dot = box.frets[s] >= 1 && row_of(window, box.frets[s]) == row;
        const bool at_bar = box.bar && row_of(window, box.bar->fret) == row &&
                            s >= box.bar->first_string && s <= box.bar->last_string;
        const QPointF p = probe(s, row);
        if ((at_dot || at_bar) ? !dark(p.x(), p.y()) : !light(p.x(), p.y())) {
          found +=
              QStringLiteral("string %1 row %2 grey %3; ").arg(s).arg(row).arg(grey(p.x(), p.y()));
        }
      }
    }
    // The nut as a thick line above the first row, or the position label beside it.
    const double between = (geo::string_x(4) + geo::string_x(3)) / 2;
    const bool nut = dark(between, geo::top - 4);
    bool label = false;
    for (double x = 4; x < geo::string_x(string_count) - geo::dot_radius; x += 1) {
      label = label || dark(x, geo::row_centre_y(1));
    }
    if (nut != (window.base_fret == 1)) found += QStringLiteral("nut %1; ").arg(nut);
    if (label != (window.base_fret > 1)) found += QStringLiteral("position label %1; ").arg(label);
    return found;
  }
};

// The pages that pdftoppm renders from `pdf` at `dpi`, as images.
QList<QImage> pdf_pages(const QString& pdf, int dpi, QString& why) {
  const QString prefix = QFileInfo(pdf).absolutePath() + "/page";
  QProcess tool;
  tool.start(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
  if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
      tool.exitCode() != 0) {
    why = "pdftoppm failed (tools/deps.sh installs it with poppler-utils): " +
          QString::fromLocal8Bit(tool.readAllStandardError()) + tool.errorString();
    return {};
  }
  QList<QImage> pages;
  const QDir folder(QFileInfo(pdf).absolutePath());
  for (const QString& name :
       folder.entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name)) {
    pages << QImage(folder.filePath(name));
  }
  return pages;
}

struct chord_row {
  const char* name;
  const char* chord_text;
  fingering frets;
};
// Row format: the row's name, the chord text, the frets from string 1 (the thin E) up.
const chord_row chord_rows[] = {
    {"open", "A", {{0, 2, 2, 2, 0, 0}}},
    {"barre", "F", {{1, 1, 2, 3, 3, 1}}},
    {"high position", "A", {{5, 5, 6, 7, 7, 5}}},
    {"muted inner string", "D", {{2, 3, 2, 0, muted, 2}}},
    {"several names", "C6,Am7", {{0, 1, 2, 2, 0, muted}}},
    {"no hand can play it", "unknown", {{0, 12, 0, 1, 0, 0}}},
};

// The main window shown and painted once, its chord built from a name and a start fret.
struct painted_window {
  fake_desktop fake;
  desktop_override use{fake};
  dlg_chords window;
  painted_window() {
    window.show();
    window.grab();
  }
  void build(const QString& name, int start_fret) {
    window.item_as<QComboBox>(chord_box_id)->setEditText(name);
    window.item_as<QLineEdit>(fret_edit_id)->setText(QString::number(start_fret));
    QTest::mouseClick(window.item(show_button_id), Qt::LeftButton);
  }
  QAction* action(const char* name) { return window.findChild<QAction*>(name); }
};

}  // namespace

class export_window_test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(no_sound_server);
    guard_.emplace(background_);
    QVERIFY(dir_.isValid());
  }

  // The three entries close the window menu, with their keys.
  void menu_entries() {
    painted_window painted;
    dlg_chords& window = painted.window;
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList texts;
    QStringList keys;
    QTimer::singleShot(0, [&] {
      auto* menu = window.findChild<QMenu*>("window_menu");
      QVERIFY(menu != nullptr && menu->isVisible());
      for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        keys << action->shortcut().toString();
      }
      menu->close();
    });
    QTest::keyClick(&window, Qt::Key_F10, Qt::ShiftModifier);
    // About first, the notation's entries after it, and the three of the export last.
    QVERIFY(texts.size() > 4);
    QCOMPARE(texts.first(), QStringLiteral("&About Zelkor..."));
    QCOMPARE(texts.mid(texts.size() - 4),
             (QStringList{"-", QString::fromUtf8("Экспорт…"), QString::fromUtf8("Печать…"),
                          QString::fromUtf8("Прослушать")}));
    QCOMPARE(keys.mid(keys.size() - 4), (QStringList{"", "", "Ctrl+P", "F5"}));
  }

  // "Экспорт…" offers the four types, ChordPro selected with its suffix, and the chord's name
  // as the file's.
  void export_offers_four_types() {
    painted_window painted;
    painted.action("export_action")->trigger();
    QCOMPARE(painted.fake.file_requests.size(), std::size_t{1});
    const save_file_request& request = painted.fake.file_requests[0];
    QCOMPARE(QStringList{request.filter} + request.more_filters,
             (QStringList{"ChordPro (*.cho)", QString::fromUtf8("Картинка SVG (*.svg)"),
                          QString::fromUtf8("Картинка PNG (*.png)"),
                          QString::fromUtf8("Звук WAV (*.wav)")}));
    QCOMPARE(request.default_suffix, QString("cho"));
    QCOMPARE(QFileInfo(request.initial_path).fileName(),
             QString::fromStdString(painted.window.chord().chord_text) + ".cho");
    QVERIFY(painted.fake.messages.empty());
  }

  // Export and Print propose the chord's name as one file name, and start where the last file
  // went; a print on a printer makes the next print offer the printer again.
  void proposes_file_names_in_the_folder_last_used() {
    keep_folder(kept_folder_kind::exports, {});
    keep_folder(kept_folder_kind::prints, {});
    const fingering frets{{2, 3, 2, 0, muted, 2}};
    fake_desktop fake;
    desktop_override use(fake);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath("exports") && QDir(folder.path()).mkpath("prints"));

    fake.files_to_choose = {folder.filePath("exports/first.svg")};
    export_chord(nullptr, "D/F#", frets);
    QCOMPARE(fake.file_requests.at(0).initial_path, QString("D-F#.cho"));
    QVERIFY(QFileInfo::exists(folder.filePath("exports/first.svg")));
    fake.files_to_choose = {QString()};  // cancelled
    export_chord(nullptr, "C/G", frets);
    QCOMPARE(fake.file_requests.at(1).initial_path, folder.filePath("exports/C-G.cho"));

    QStringList doc_names, offered;
    QString print_into = folder.filePath("prints/chord.pdf");
    fake.on_print = [&](QPrinter& printer) {
      doc_names << printer.docName();
      offered << printer.outputFileName();
      printer.setOutputFormat(print_into.isEmpty() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
      printer.setOutputFileName(print_into);
      return true;
    };
    print_chord(nullptr, "D/F#", frets);
    print_chord(nullptr, "D/F#", frets);
    print_into.clear();
    print_chord(nullptr, "D/F#", frets);
    print_chord(nullptr, "D/F#", frets);
    QCOMPARE(doc_names, QStringList(4, QStringLiteral("D-F#.pdf")));
    QCOMPARE(offered, (QStringList{{}, folder.filePath("prints/D-F#.pdf"),
                                   folder.filePath("prints/D-F#.pdf"), {}}));
    // No folder was made of a chord's name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{"exports", "prints"}));
    // This machine has no printer: the two prints on a printer could not start.
    QCOMPARE(fake.messages.size(), std::size_t{2});
  }

  // Through the window: the chord exported is the one on screen, as last built.
  void exports_the_chord_on_screen() {
    painted_window painted;
    painted.build("F", 1);
    // Typed since the build, not built: not what is exported.
    painted.window.item_as<QComboBox>(chord_box_id)->setEditText("Dm");
    const QString path = dir_.filePath("window.cho");
    painted.fake.files_to_choose = {path};
    painted.action("export_action")->trigger();
    QCOMPARE(contents(path), QByteArray("{define: F base-fret 1 frets 1 3 3 2 1 1}\n[F]\n"));
  }

  void writes_each_format_data() {
    QTest::addColumn<export_format>("format");
    QTest::addColumn<QString>("chord_text");
    QTest::addColumn<fingering>("frets");
    for (const export_type& type : export_types) {
      for (const chord_row& row : chord_rows) {
        QTest::addRow("%s, %s", type.suffix.data(), row.name)
            << type.format << QString::fromLatin1(row.chord_text) << row.frets;
      }
    }
  }
  // Each type writes what the library renders for it; the PNG holds the SVG's picture at twice
  // its size, its dots where the frets say.
  void writes_each_format() {
    QFETCH(export_format, format);
    QFETCH(QString, chord_text);
    QFETCH(fingering, frets);
    const std::string text = chord_text.toStdString();
    fake_desktop fake;
    desktop_override use(fake);
    const QString path = dir_.filePath(QStringLiteral("chord-%1").arg(QTest::currentDataTag()));
    fake.files_to_choose = {path};  // no suffix: the type decides
    fake.filters_to_choose = {filter_of(format)};
    export_chord(nullptr, text, frets);
    QVERIFY(fake.messages.empty());
    QCOMPARE(fake.file_requests.size(), std::size_t{1});
    const QByteArray written = contents(path);
    const chord_box box = fingered_chord_box(text, frets);
    switch (format) {
      case export_format::chordpro:
        QCOMPARE(written, QByteArray::fromStdString(chordpro_song(text, frets).bytes));
        break;
      case export_format::svg:
        QCOMPARE(written, QByteArray::fromStdString(chord_box_svg(box).bytes));
        break;
      case export_format::wav:
        QCOMPARE(written, QByteArray::fromStdString(strum_wav(frets).value()));
        break;
      case export_format::png: {
        QImage image;
        QVERIFY(image.loadFromData(written, "PNG"));
        const double height = geo::height(window_of(frets));
        QCOMPARE(image.size(), QSize(int(geo::width) * png_scale, int(height) * png_scale));
        QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 96 * png_scale);
        const QString problems = drawn_box{image, {0, 0}, double(png_scale)}.problems(box);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        break;
      }
    }
  }

  // Fingers where one hand can play the shape, the barre as one bar; plain dots otherwise.
  void the_box_carries_the_hands_fingers_data() {
    QTest::addColumn<fingering>("frets");
    QTest::addColumn<QList<int>>("fingers");  // string 1 first
    QTest::addColumn<int>("barre_strings");   // 0: none
    QTest::newRow("A") << fingering{{0, 2, 2, 2, 0, 0}} << QList<int>{0, 3, 2, 1, 0, 0} << 0;
    QTest::newRow("F") << fingering{{1, 1, 2, 3, 3, 1}} << QList<int>{1, 1, 2, 4, 3, 1} << 6;
    QTest::newRow("C") << fingering{{0, 1, 0, 2, 3, muted}} << QList<int>{0, 1, 0, 2, 3, 0} << 0;
    QTest::newRow("frets 1 and 12")
        << fingering{{0, 12, 0, 1, 0, 0}} << QList<int>{0, 0, 0, 0, 0, 0} << 0;
  }
  void the_box_carries_the_hands_fingers() {
    QFETCH(fingering, frets);
    QFETCH(QList<int>, fingers);
    QFETCH(int, barre_strings);
    const chord_box box = fingered_chord_box("X", frets);
    QCOMPARE(QList<int>(box.fingers.begin(), box.fingers.end()), fingers);
    QCOMPARE(box.bar.has_value(), barre_strings > 0);
    if (box.bar) {
      QCOMPARE(box.bar->first_string, 1);
      QCOMPARE(box.bar->last_string, barre_strings);
    }
    QVERIFY(!check_chord_box(box));
  }

  // A suffix of one of the four types wins over the type selected.
  void the_suffix_names_the_format_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<export_format>("selected");
    QTest::addColumn<export_format>("written");
    QTest::newRow("svg named, PNG selected") << "a.svg" << export_format::png << export_format::svg;
    QTest::newRow("upper-case suffix") << "b.PNG" << export_format::chordpro << export_format::png;
    QTest::newRow("another suffix") << "c.txt" << export_format::wav << export_format::wav;
    QTest::newRow("no suffix") << "d" << export_format::svg << export_format::svg;
  }
  void the_suffix_names_the_format() {
    QFETCH(QString, file);
    QFETCH(export_format, selected);
    QFETCH(export_format, written);
    fake_desktop fake;
    desktop_override use(fake);
    const fingering frets{{0, 2, 2, 2, 0, 0}};
    const QString path = dir_.filePath(QStringLiteral("suffix-") + file);
    fake.files_to_choose = {path};
    fake.filters_to_choose = {filter_of(selected)};
    export_chord(nullptr, "A", frets);
    QCOMPARE(contents(path), QByteArray::fromStdString(export_bytes(written, "A", frets).bytes));
  }

  // The Save window's question: "no" keeps the file and brings the dialog back on the same
  // name and type; "yes" replaces it.
  void asks_before_replacing() {
    fake_desktop fake;
    desktop_override use(fake);
    const fingering frets{{0, 2, 2, 2, 0, 0}};
    const QString path = dir_.filePath("existing.svg");
    write(path, "mine");
    const QString svg = filter_of(export_format::svg);
    fake.files_to_choose = {path, path};
    fake.filters_to_choose = {svg};
    fake.answers = {box_answer::no, box_answer::yes};
    export_chord(nullptr, "A", frets);
    QCOMPARE(fake.messages.size(), std::size_t{2});
    QCOMPARE(fake.messages[0].text,
             QString::fromUtf8("Файл «%1» уже существует. Заменить его?").arg(path));
    QCOMPARE(fake.messages[0].buttons, box_buttons::yes_no);
    QCOMPARE(fake.file_requests.size(), std::size_t{2});
    QCOMPARE(fake.file_requests[1].initial_path, path);
    QCOMPARE(fake.file_requests[1].selected_filter, svg);
    QCOMPARE(contents(path),
             QByteArray::fromStdString(export_bytes(export_format::svg, "A", frets).bytes));

    fake.messages.clear();
    fake.files_to_choose = {path};
    fake.filters_to_choose = {filter_of(export_format::wav)};
    fake.answers = {box_answer::no};
    export_chord(nullptr, "A", frets);
    QCOMPARE(fake.messages.size(), std::size_t{1});
    QCOMPARE(contents(path),
             QByteArray::fromStdString(export_bytes(export_format::svg, "A", frets).bytes));
  }

  // A chord text ChordPro cannot carry is told before any file is touched, and the dialog
  // comes back for another type; the picture takes it.
  void a_name_the_format_cannot_carry_data() {
    QTest::addColumn<QByteArray>("chord_text");  // Windows-1251
    QTest::addColumn<QString>("message");
    QTest::newRow("a brace") << QByteArray("Am}")
                             << QString::fromUtf8(
                                    "Название аккорда «Am}» нельзя записать в файл ChordPro: в "
                                    "нём есть знак «}».");
    QTest::newRow("a tab") << QByteArray("Am\t")
                           << QString::fromUtf8(
                                  "Название аккорда «Am\t» нельзя записать в файл ChordPro: в нём "
                                  "есть знак «U+0009».");
    QTest::newRow("no name before the comma")
        << QByteArray(",Am")
        << QString::fromUtf8("В тексте аккорда «,Am» нет названия до первой запятой.");
    // Longer names make ChordPro readers crash: chordii aborts from 26 bytes.
    const QString too_long = QString::fromUtf8(
        "Название аккорда «%1» нельзя записать в файл ChordPro: оно длиннее 25 байт в UTF-8, а "
        "длиннее программы, читающие такие файлы, не принимают.");
    QTest::newRow("26 letters") << QByteArray("Am" + QByteArray(24, 'x'))
                                << too_long.arg("Am" + QString(24, u'x'));
    QTest::newRow("13 Cyrillic letters, 26 bytes in UTF-8")
        << QByteArray(13, '\xC4') << too_long.arg(QString(13, QChar(0x0414)));
    QTest::newRow("10,000 letters, shown by their first 40")
        << QByteArray("Am" + QByteArray(9998, 'x'))
        << too_long.arg("Am" + QString(38, u'x') + QChar(0x2026));
  }
  void a_name_the_format_cannot_carry() {
    QFETCH(QByteArray, chord_text);
    QFETCH(QString, message);
    fake_desktop fake;
    desktop_override use(fake);
    const fingering frets{{0, 1, 2, 2, 0, 0}};
    const QString path =
        dir_.filePath(QStringLiteral("refused-%1.cho").arg(QTest::currentDataTag()));
    write(path, "{title: mine}\n");
    fake.files_to_choose = {path};
    fake.answers = {box_answer::yes};
    export_chord(nullptr, chord_text.toStdString(), frets);
    QCOMPARE(fake.messages.size(), std::size_t{1});
    QCOMPARE(fake.messages[0].text, message);
    QCOMPARE(fake.messages[0].icon, box_icon::exclamation);
    QCOMPARE(fake.file_requests.size(), std::size_t{2});
    QCOMPARE(contents(path), QByteArray("{title: mine}\n"));
  }

  // "Печать…" through the print dialog into a PDF: one page, the chord box at the top of the
  // printable area, its dots where the frets say.
  void prints_one_page_data() {
    QTest::addColumn<QString>("chord_text");
    QTest::addColumn<fingering>("frets");
    for (const chord_row& row : chord_rows) {
      QTest::newRow(row.name) << QString::fromLatin1(row.chord_text) << row.frets;
    }
  }
  void prints_one_page() {
    QFETCH(QString, chord_text);
    QFETCH(fingering, frets);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("chord.pdf");
    fake_desktop fake;
    desktop_override use(fake);
    QPageLayout layout;
    fake.on_print = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPageSize(QPageSize(QPageSize::A4));
      layout = printer.pageLayout();
      return true;
    };
    print_chord(nullptr, chord_text.toStdString(), frets);
    QVERIFY(fake.messages.empty());
    QCOMPARE(fake.print_requests, 1);
    constexpr int dpi = 144;
    QString why;
    const QList<QImage> pages = pdf_pages(pdf, dpi, why);
    QVERIFY2(!pages.isEmpty(), qPrintable(why));
    QCOMPARE(pages.size(), 1);
    const QImage& page = pages.front();
    QCOMPARE(page.size(), layout.fullRectPixels(dpi).size());

    const QRectF printable = layout.paintRectPixels(dpi);
    const QSizeF picture(geo::width, geo::height(window_of(frets)));
    const QRectF area = print_area(picture, QRectF(QPointF(0, 0), printable.size()), dpi)
                            .translated(printable.topLeft());
    QVERIFY(printable.contains(area));
    QCOMPARE(area.width(), geo::width * 2 * dpi / 96);  // twice the picture's own size
    const chord_box box = fingered_chord_box(chord_text.toStdString(), frets);
    const QString problems =
        drawn_box{page, area.topLeft(), area.width() / geo::width}.problems(box);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    // Nothing beside the box.
    const QImage below = page.copy(
        QRect(0, int(area.bottom()) + 4, page.width(), page.height() - int(area.bottom()) - 4));
    QVERIFY(below.convertToFormat(QImage::Format_Grayscale8) == [&] {
      QImage white(below.size(), QImage::Format_Grayscale8);
      white.fill(255);
      return white;
    }());
  }

  // The real file dialog offers the four types; switching to one gives a name typed without a
  // suffix that type's suffix, and says which type was chosen. It opens on the type asked for.
  void the_real_file_dialog_follows_the_type_data() {
    QTest::addColumn<QString>("opened_on");  // empty: the first type
    QTest::addColumn<int>("picked");         // the row picked in the type list, -1: none
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("filter");
    const QString png = filter_of(export_format::png);
    const QString wav = filter_of(export_format::wav);
    QTest::newRow("as it opens") << QString() << -1 << "chord.cho"
                                 << "ChordPro (*.cho)";
    QTest::newRow("PNG picked") << QString() << 2 << "chord.png" << png;
    QTest::newRow("opened on WAV") << wav << -1 << "chord.wav" << wav;
  }
  void the_real_file_dialog_follows_the_type() {
    QFETCH(QString, opened_on);
    QFETCH(int, picked);
    QFETCH(QString, file);
    QFETCH(QString, filter);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    guard_.reset();  // the program's own desktop
    save_file_request request;
    request.filter = filter_of(export_format::chordpro);
    request.default_suffix = "cho";
    request.more_filters = {filter_of(export_format::svg), filter_of(export_format::png),
                            filter_of(export_format::wav)};
    request.selected_filter = opened_on;
    QStringList offered;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      offered = dialog->nameFilters();
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      QVERIFY(types != nullptr);
      if (picked >= 0) {  // as a click on the list does
        types->setCurrentIndex(picked);
        emit types->activated(picked);
        emit types->textActivated(types->currentText());
      }
      dialog->setDirectory(dir_.path());
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText("chord");
      QMetaObject::invokeMethod(dialog, "accept");
    });
    const std::optional<chosen_file> chosen =
        current_desktop().choose_typed_save_file(nullptr, request);
    guard_.emplace(background_);
    QCOMPARE(offered, QStringList{request.filter} + request.more_filters);
    QVERIFY(chosen.has_value());
    QCOMPARE(chosen->path, dir_.filePath(file));
    QCOMPARE(chosen->filter, filter);
  }

  // The real print dialog opens on the printer and, cancelled, prints nothing.
  void the_real_print_dialog_can_be_cancelled() {
    guard_.reset();
    QString opened;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog != nullptr);
      opened = dialog->metaObject()->className();
      dialog->close();
    });
    const std::unique_ptr<print_job> job = open_print_job();
    QVERIFY(job != nullptr);
    const bool printing = current_desktop().choose_printer(nullptr, *job);
    guard_.emplace(background_);
    QVERIFY(!opened.isEmpty());
    QVERIFY2(opened.contains("PrintDialog"), qPrintable(opened));
    QVERIFY(!printing);
  }

  // A print dialog cancelled prints nothing.
  void a_cancelled_print_prints_nothing() {
    painted_window painted;
    painted.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&painted.window));
    QTest::keyClick(&painted.window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(painted.fake.print_requests, 1);
    QVERIFY(painted.fake.messages.empty());
  }

  // With no sound device (the tests point the sound server at nothing), F5 and the menu entry
  // each tell so once, at once, and the window goes on.
  void no_sound_device_is_told_once() {
    painted_window painted;
    dlg_chords& window = painted.window;
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QString told =
        QString::fromUtf8("Не удалось прослушать аккорд: нет устройства для вывода звука.");
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(&window, Qt::Key_F5);
    QVERIFY2(timer.elapsed() < 2000, "F5 held the window");
    QTest::qWait(50);  // anything the sound output would report later
    QCOMPARE(painted.fake.messages.size(), std::size_t{1});
    QCOMPARE(painted.fake.messages[0].text, told);
    QCOMPARE(painted.fake.messages[0].icon, box_icon::exclamation);
    QVERIFY(!window.findChild<chord_outputs*>()->player().playing());

    painted.action("listen_action")->trigger();
    QTest::qWait(50);
    QCOMPARE(painted.fake.messages.size(), std::size_t{2});
    QCOMPARE(painted.fake.messages[1].text, told);
    // The window goes on: a build works.
    painted.build("Dm", 0);
    QCOMPARE(window.chord().chord_text, std::string("Dm"));
    QVERIFY(window.isVisible());
  }

 private:
  fake_desktop background_;
  std::optional<desktop_override> guard_;
  QTemporaryDir dir_;
};

}  // namespace zelkor

QTEST_MAIN(zelkor::export_window_test)
#include "export_window_test.moc"
