// SPDX-License-Identifier: GPL-3.0-or-later
// The English translation: complete (every text of the catalogue translated and finished in
// every .ts file), chosen from the locale, used by every window so that no Russian is left on
// an English screen, every text fitting its control in both languages, and saved files in
// the program's own words whatever the language.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>
#include <future>
#include <memory>
#include <set>

#include "dialog_kit/cp1251.h"
#include "support/fake_desktop.h"
#include "window/board/board_geometry.h"
#include "window/board/board_painter.h"
#include "window/board/board_view.h"
#include "window/chord_export.h"
#include "window/dlg_about.h"
#include "window/dlg_chords.h"
#include "window/dlg_help.h"
#include "window/dlg_save.h"
#include "window/dlg_standard_help.h"
#include "window/translations.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

// Compares the catalogue of window texts with the embedded translations and with the .ts files,
// then shows real windows in each language to read and measure their texts. A test installs a
// language with use() before it makes the windows it reads in that language, and cleanup() goes
// back to Russian after each test. Messages and file requests land in one fake desktop shared by
// the tests, so those that count them empty its lists first. Keys that open a menu or a modal
// dialog block until it closes, so a timer armed beforehand reads and closes it.
struct ts_message {
  QString context;
  QString source;
  QString translation;
  QString type;  // "" finished, "unfinished", "vanished", "obsolete"
};

// An empty result stands for a file that cannot be opened as well as for one without messages; the
// caller fails on either.
std::vector<ts_message> read_ts(const QString& path) {
  std::vector<ts_message> messages;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return messages;
  QXmlStreamReader xml(&file);
  QString context;
  ts_message current;
  while (!xml.atEnd()) {
    // False means an end tag or the end of the file, not that the search is over. Going round
    // again climbs out of the nested elements, so the file is read as one flat run of start tags.
    if (!xml.readNextStartElement()) continue;
    // The context stays in force for every message up to the next name element. Reading the text
    // leaves the reader on the end tag of the same name, so the comparisons below still see this
    // element.
    if (xml.name() == QLatin1String("name")) context = xml.readElementText();
    // Starting from blank fields keeps the source or type of the previous message from leaking
    // into this one.
    if (xml.name() == QLatin1String("message")) current = {context, {}, {}, {}};
    if (xml.name() == QLatin1String("source")) current.source = xml.readElementText();
    if (xml.name() == QLatin1String("translation")) {
      // The attributes belong to the start tag and have to be taken before readElementText moves
      // on to the end tag.
      current.type = xml.attributes().value(QLatin1String("type")).toString();
      current.translation = xml.readElementText();
      // A message is complete here because a .ts file puts the source before the translation.
      messages.push_back(current);
    }
  }
  return messages;
}

// No sound server answers, whatever this machine has: Listen meets no sound device. Set before
// the first window asks for one.
const bool no_sound_server = qputenv("PULSE_SERVER", "unix:/nonexistent/zelkor-test-sound");

// The HTML escapes for <, >, & and the double quote are valid XML too, which is all that element
// text needs.
QString xml_escaped(QString text) { return text.toHtmlEscaped(); }

// The window's choices as a settings file of the test's own holds them: XDG_CONFIG_HOME points
// at a scratch folder while this lives. With no text, the folder is a file, so that no settings
// can be written.
class scratch_settings {
 public:
  // The old value is saved in the initialiser list, before the body overwrites the variable. The
  // object has to exist before the window that is to read the settings.
  explicit scratch_settings(const QByteArray& text) : before_(qgetenv("XDG_CONFIG_HOME")) {
    const QString config = folder_.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    // With no text the path is "config" itself, which turns the name meant for a folder into an
    // ordinary file; no zelkor.conf can then be made beneath it.
    QFile file(text.isEmpty() ? config : config + QStringLiteral("/zelkor/zelkor.conf"));
    // QFile creates a file but not the folders above it.
    if (!text.isEmpty()) QDir().mkpath(config + QStringLiteral("/zelkor"));
    // The file is a local variable, so it is closed and its bytes are written out when the
    // constructor ends, before a window can look for them.
    if (file.open(QIODevice::WriteOnly)) file.write(text);
  }
  // The body runs before folder_ is deleted, so the variable does not point at a folder already
  // gone. If it was unset it comes back empty, which the XDG rules treat the same.
  ~scratch_settings() { qputenv("XDG_CONFIG_HOME", before_); }
  // A copy would put the variable back a second time, perhaps after someone else had set it.
  scratch_settings(const scratch_settings&) = delete;
  scratch_settings& operator=(const scratch_settings&) = delete;

 private:
  QTemporaryDir folder_;
  QByteArray before_;
};

// Types a chord into the chord box, a start fret into its edit, and shows the chord.
void show_chord(dlg_chords& window, const QString& name, int start_fret = 0) {
  window.item_as<QComboBox>(chord_box_id)->setEditText(name);
  // The fret is written even when it is 0, so that a value left by an earlier chord does not carry
  // over.
  window.item_as<QLineEdit>(fret_edit_id)->setText(QString::number(start_fret));
  QTest::mouseClick(window.item(show_button_id), Qt::LeftButton);
}

// One letter is enough. Digits, spaces and punctuation belong to no single script and do not
// count, and an empty text gives false.
bool has_cyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// Every text a window shows or gives a screen reader: captions, control texts, tooltips,
// accessible names and descriptions, and the texts of its menus' entries.
QStringList texts_of(QWidget& window) {
  QStringList texts{window.windowTitle()};
  // The search goes through all levels and includes hidden widgets, so a text that is not on
  // screen at the moment is checked as well.
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    texts << w->toolTip() << w->accessibleName() << w->accessibleDescription();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) texts << box->title();
    for (QAction* action : w->actions()) texts << action->text() << action->toolTip();
  }
  return texts;
}

// Any name not listed falls through to the main window, so a new dialog needs a line here before a
// row can use it. The save dialog gets a sample chord because it is built for one.
std::unique_ptr<template_dialog> make(const QString& which) {
  if (which == "dlg_help") return std::make_unique<dlg_help>();
  if (which == "dlg_about") return std::make_unique<dlg_about>();
  if (which == "dlg_save") return std::make_unique<dlg_save>("Am", fingering{{0, 1, 2, 2, 0, 0}});
  return std::make_unique<dlg_chords>();
}

void show_painted(QWidget& window) {
  window.show();
  // A failing QVERIFY leaves just this helper: the test is marked as failed, but its caller goes
  // on.
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(20);  // the first paint lays the window out
}

// Measured here from the style's own metrics: the room a control leaves for its caption.
int caption_room(const QWidget& w) {
  const QStyle* style = w.style();
  if (qobject_cast<const QCheckBox*>(&w)) {
    // A check box 120 pixels wide, with an indicator of 13 and a spacing of 6, leaves 101 for its
    // caption.
    return w.width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) -
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w);
  }
  if (qobject_cast<const QRadioButton*>(&w)) {
    return w.width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w) -
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w);
  }
  // One average character's width is kept free at either end of the title.
  if (qobject_cast<const QGroupBox*>(&w)) return w.width() - 2 * w.fontMetrics().averageCharWidth();
  // A push button: its frame and the margin inside it, on both sides.
  return w.width() - 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &w) / 2 +
                          style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &w));
}

// The ampersand marks the shortcut letter and takes no width of its own, so it is removed before
// measuring. Widgets that are neither buttons nor group boxes give an empty caption, which the
// fitting test skips.
QString caption_of(const QWidget& w) {
  QString text;
  if (auto* button = qobject_cast<const QAbstractButton*>(&w)) text = button->text();
  if (auto* box = qobject_cast<const QGroupBox*>(&w)) text = box->title();
  return text.remove(QLatin1Char('&'));
}

}  // namespace

// The fake desktop, its guard and the installed translator live as long as the test object, so
// what one test leaves in them is still there for the next. Only the language is reset in between.
class translation_test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The variable was set during static initialisation, before main; its success is looked at
    // here, and a failure in initTestCase keeps the other tests from running.
    QVERIFY(no_sound_server);
    guard_.emplace(background_);
  }
  // Qt Test calls this after every row too, and also after a failed one, so an early return cannot
  // leave English installed.
  void cleanup() { use(QStringLiteral("ru")); }
  void every_text_is_translated_data();
  void every_text_is_translated();
  void the_catalogue_reads_alike_from_several_threads();
  void ts_files_hold_only_finished_texts_of_the_catalogue_data();
  void ts_files_hold_only_finished_texts_of_the_catalogue();
  void language_from_the_locale_data();
  void language_from_the_locale();
  void no_russian_left_in_english_data();
  void no_russian_left_in_english();
  void english_messages_data();
  void english_messages();
  void english_export_types();
  void standard_help_page_data();
  void standard_help_page();
  void russian_is_the_program_own();
  void texts_fit_their_controls_data();
  void texts_fit_their_controls();
  void picture_texts_fit_data();
  void picture_texts_fit();
  void saved_files_keep_the_program_words();

 private:
  // Installs the program's translation of the language, none for Russian.
  void use(const QString& language) {
    // The old translator is taken out of the application before the assignment below deletes it.
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    translator_ = program_translation(language);
    // The application does not take ownership, so translator_ has to keep the object alive while
    // it is installed. Russian gives a null pointer and nothing is installed.
    if (translator_) QCoreApplication::installTranslator(translator_.get());
  }

  fake_desktop background_;
  // Declared after the desktop it is given, so it is destroyed before it.
  std::optional<desktop_override> guard_;
  std::unique_ptr<QTranslator> translator_;
};

void translation_test::every_text_is_translated_data() {
  QTest::addColumn<QString>("language");
  // The rows come from the program's own list, so a language added there is tested without a
  // change here.
  for (const char* language : translated_languages) QTest::newRow(language) << language;
}

void translation_test::every_text_is_translated() {
  QFETCH(QString, language);
  // The translator is asked directly and not installed, so this test leaves the application's
  // language alone.
  const std::unique_ptr<QTranslator> translator = program_translation(language);
  QVERIFY2(translator != nullptr, "the translation is not embedded");
  // What is missing, written as the .ts file wants it, for the translator to fill in.
  QString missing;
  for (const ui_text& text : texts::window_texts()) {
    // The catalogue holds its sources in Windows-1251, while QTranslator looks a text up by the
    // UTF-8 bytes of its source.
    const QByteArray source = from_cp1251(text.source).toUtf8();
    // An empty answer means that there is no entry for this context and source.
    if (!translator->translate(text.context, source.constData()).isEmpty()) continue;
    missing += QStringLiteral(
                   "<context><name>%1</name><message><source>%2</source>"
                   "<translation type=\"unfinished\"></translation></message>"
                   "</context>\n")
                   .arg(QString::fromLatin1(text.context), xml_escaped(QString::fromUtf8(source)));
  }
  // All the gaps are gathered and printed in one go instead of stopping at the first. noquote
  // keeps the quotes and line breaks as they are, so that the XML can be pasted.
  if (!missing.isEmpty())
    qWarning().noquote() << "texts without a finished translation:\n" << missing;
  QVERIFY2(missing.isEmpty(), "a text of the catalogue has no finished translation");
}

// The catalogue is gathered once: threads that read it at the same time, the first among them,
// all see the same texts, none of them rewritten under another's feet.
void translation_test::the_catalogue_reads_alike_from_several_threads() {
  // Context and source are copied into strings, so the lists are compared by content and not by
  // address.
  const auto read = [] {
    std::vector<std::pair<std::string, std::string>> seen;
    for (const ui_text& text : texts::window_texts())
      seen.emplace_back(text.context, std::string(text.source));
    return seen;
  };
  std::vector<std::future<std::vector<std::pair<std::string, std::string>>>> readers;
  // The async policy forces a thread for each reader. The default policy may put the work off
  // until get(), and then the readers would run one after another on this thread.
  for (int k = 0; k < 8; ++k) readers.push_back(std::async(std::launch::async, read));
  // This thread reads as well, while the other eight may still be at it, and its list is what
  // theirs are measured against.
  const auto expected = read();
  QVERIFY(!expected.empty());
  for (auto& reader : readers) QVERIFY(reader.get() == expected);
}

void translation_test::ts_files_hold_only_finished_texts_of_the_catalogue_data() {
  QTest::addColumn<QString>("path");
  // The build passes the paths as one string with semicolons between them. A row is named after
  // the last part of its path, so "a/b/c.ts" becomes "c.ts".
  for (const QString& path : QStringLiteral(ZELKOR_TS_FILES).split(QLatin1Char(';')))
    QTest::newRow(qPrintable(path.section(QLatin1Char('/'), -1))) << path;
}

void translation_test::ts_files_hold_only_finished_texts_of_the_catalogue() {
  QFETCH(QString, path);
  // The key is the context with the source, because the same words may stand in two contexts with
  // different translations.
  std::set<std::pair<QString, QString>> catalogue;
  for (const ui_text& text : texts::window_texts())
    catalogue.insert({QString::fromLatin1(text.context), from_cp1251(text.source)});
  const std::vector<ts_message> messages = read_ts(path);
  QVERIFY2(!messages.empty(), qPrintable(path));
  std::set<std::pair<QString, QString>> seen;
  for (const ts_message& m : messages) {
    const QString where = m.context + QStringLiteral(": ") + m.source;
    // A finished entry has no type attribute, so any type at all fails, including entries kept for
    // texts that are gone.
    QVERIFY2(m.type.isEmpty(), qPrintable(where + QStringLiteral(" is ") + m.type));
    QVERIFY2(!m.translation.isEmpty(), qPrintable(where));
    // This is the opposite direction to every_text_is_translated: there a text without an entry
    // fails, here an entry without a text.
    QVERIFY2(catalogue.count({m.context, m.source}) == 1,
             qPrintable(where + QStringLiteral(" is no text of the program")));
    // insert reports false when the pair is already in the set, which gives away a message written
    // twice.
    QVERIFY2(seen.insert({m.context, m.source}).second, qPrintable(where + " twice"));
    // A placeholder of the source stays in the translation.
    for (const QString& mark : {QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%3")}) {
      // Both sides must agree, so a placeholder that the translation adds is caught just like one
      // that it loses.
      QCOMPARE(m.translation.contains(mark), m.source.contains(mark));
    }
    QVERIFY2(!has_cyrillic(m.translation), qPrintable(where));
  }
}

// The rows fix the rule: the first preference that is Russian or has a translation decides, and
// Russian is the answer when none does.
void translation_test::language_from_the_locale_data() {
  QTest::addColumn<QStringList>("preferred");
  QTest::addColumn<QString>("language");
  QTest::newRow("English") << QStringList{"en-US"} << "en";
  QTest::newRow("British, underscore") << QStringList{"en_GB"} << "en";
  QTest::newRow("Russian") << QStringList{"ru-RU"} << "ru";
  QTest::newRow("Russian before English") << QStringList{"ru-RU", "en-US"} << "ru";
  QTest::newRow("German, then English") << QStringList{"de-DE", "en"} << "en";
  QTest::newRow("only German: Russian") << QStringList{"de-DE"} << "ru";
  QTest::newRow("the C locale: Russian") << QStringList{"C"} << "ru";
  QTest::newRow("none: Russian") << QStringList{} << "ru";
}

void translation_test::language_from_the_locale() {
  QFETCH(QStringList, preferred);
  QFETCH(QString, language);
  // Region and separator must not matter, so "en-US" and "en_GB" both have to come out as "en".
  QCOMPARE(choose_language(preferred), language);
}

void translation_test::no_russian_left_in_english_data() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<QByteArray>("settings");  // the settings file; none when empty
  // An empty settings column means that no scratch folder is made and XDG_CONFIG_HOME stays as it
  // is.
  for (const char* dialog : {"dlg_chords", "dlg_help", "dlg_about", "dlg_save"})
    QTest::newRow(dialog) << dialog << QByteArray();
  // The standard notation's entries ticked, a voicing's note on the chord line.
  QTest::newRow("dlg_chords, standard, left-handed")
      << "dlg_chords" << QByteArray("notation=standard\naccidentals=flats\nleft_handed=true\n");
}

void translation_test::no_russian_left_in_english() {
  QFETCH(QString, dialog);
  QFETCH(QByteArray, settings);
  use(QStringLiteral("en"));
  // Declared before the window, so the settings exist when it is made and are removed after it is
  // gone.
  std::optional<scratch_settings> choices;
  if (!settings.isEmpty()) choices.emplace(settings);
  const std::unique_ptr<template_dialog> window = make(dialog);
  show_painted(*window);
  QStringList texts = texts_of(*window);
  if (auto* main = qobject_cast<dlg_chords*>(window.get()); main && !settings.isEmpty()) {
    background_.messages.clear();
    // The chord is not typed until the window reports that its layout is done.
    QTRY_VERIFY(!main->need_layout());
    show_chord(*main, QStringLiteral("Bb"));
    // Page Down moves on to the next way of playing the chord, which is why the line below says
    // "voicing 2".
    QTest::keyClick(main, Qt::Key_PageDown);
    QVERIFY(background_.messages.empty());
    // The board takes the chord line as the picture is painted.
    const auto* board = main->findChild<board_view*>();
    // The number of voicings and the kind of shape are left open, so a change in the chord search
    // does not break a test about language.
    const QRegularExpression expected(QStringLiteral("^Chord: Bb \\(voicing 2 of \\d+\\) \\((full|partial) shape\\)$"));
    QTRY_VERIFY2(expected.match(board->chord_line()).hasMatch(), qPrintable(board->chord_line()));
  }
  if (auto* main = qobject_cast<dlg_chords*>(window.get())) {
    // The window menu, opened from the keyboard, with its first entry highlighted.
    QString active;
    // The timer has to be armed before the key press, because keyClick does not return until the
    // menu is closed. It fires in the menu's own event loop, copies the texts and closes the menu.
    QTimer::singleShot(50, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions()) texts << action->text();
        if (menu->activeAction() != nullptr) active = menu->activeAction()->text();
        menu->close();
      }
    });
    QTest::keyClick(main, Qt::Key_F10, Qt::ShiftModifier);
    // If no menu came up, or none of its entries was highlighted, active is still empty and this
    // fails.
    QCOMPARE(active, QStringLiteral("&About Zelkor..."));
    const auto* board = main->findChild<board_view*>();
    // The board paints these texts itself, so texts_of does not find them in any label and they
    // are added by hand.
    texts << board->description() << board->chord_line();
    QCOMPARE(board->accessibleName(), QStringLiteral("Fretboard"));
  }
  for (const QString& text : texts) QVERIFY2(!has_cyrillic(text), qPrintable(text));
}

// Each pattern runs from ^ to $, so words left over before or after the message fail as well.
// Where the system words the reason, the pattern accepts any lower-case phrase.
void translation_test::english_messages_data() {
  QTest::addColumn<QString>("situation");
  QTest::addColumn<QString>("expected");  // the whole message, as a pattern
  QTest::newRow("settings file not writable")
      << "settings"
      << QString::fromUtf8(
             "^Could not save the settings to the file “[^”]+"
             "/zelkor/zelkor\\.conf”: [a-z][a-z ,]+\\. The choice "
             "holds until the program is closed\\.$");
  QTest::newRow("chord symbol refused")
      << "symbol"
      << QString::fromUtf8(
             "^“Cxyz” is not a chord symbol: the chord type “xyz” is "
             "not understood\\.$");
  QTest::newRow("nothing from the start fret")
      << "start fret"
      << QString::fromUtf8(
             "^The chord Gb9#11/C cannot be played from fret 9: all "
             "its fingerings on frets 0–14 lie lower\\.$");
  QTest::newRow("ChordPro refusal")
      << "chordpro"
      << QString::fromUtf8(
             "^The chord name “Am\\}” cannot be written to a ChordPro "
             "file: it contains the character “\\}”\\.$");
  // The name holds a real tab. The message repeats it in the quoted name and then spells it as
  // U+0009, since a tab cannot be seen.
  QTest::newRow("print refusal") << "print"
                                 << QString::fromUtf8(
                                        "^The chord name “Am\t” cannot be printed: it contains the "
                                        "character “U\\+0009”\\.$");
  QTest::newRow("export failure") << "export"
                                  << QString::fromUtf8(
                                         "^Could not save the file “[^”]+/gone/chord\\.svg”: "
                                         "[a-z][a-z ,]+\\.$");
  QTest::newRow("no sound device") << "sound"
                                   << QStringLiteral(
                                          "^Could not play the chord: there is no sound "
                                          "output device\\.$");
}

void translation_test::english_messages() {
  QFETCH(QString, situation);
  QFETCH(QString, expected);
  use(QStringLiteral("en"));
  background_.messages.clear();
  // The "settings" row gets no text and so a place that cannot be written. The others get a usable
  // file that switches on the standard notation.
  scratch_settings choices(situation == "settings" ? QByteArray() : "notation=standard\n");
  QTemporaryDir folder;
  dlg_chords window;
  show_painted(window);
  const fingering frets{{0, 1, 2, 2, 0, 0}};
  if (situation == "settings") {
    // Switching the notation makes the window save its choice, which fails here because of the
    // blocked folder.
    window.findChild<QAction*>("standard_action")->trigger();
  } else if (situation == "symbol") {
    show_chord(window, QStringLiteral("Cxyz"));
  } else if (situation == "start fret") {
    // The chord exists, but not from fret 9 upwards, so this reaches another refusal than a symbol
    // that cannot be read.
    show_chord(window, QStringLiteral("Gb9#11/C"), 9);
  } else if (situation == "chordpro") {
    // The file name is answered in advance, so the refusal that follows is about the chord's name
    // and not about a cancelled dialog.
    background_.files_to_choose = {folder.filePath(QStringLiteral("chord.cho"))};
    export_chord(&window, "Am}", frets);
  } else if (situation == "print") {
    print_chord(&window, "Am\t", frets);
  } else if (situation == "export") {
    // The folder "gone" is not created, so opening the file has to fail.
    background_.files_to_choose = {folder.filePath(QStringLiteral("gone/chord.svg"))};
    export_chord(&window, "Am", frets);
  } else if (situation == "sound") {
    window.findChild<QAction*>("listen_action")->trigger();
    QTest::qWait(50);  // anything the sound output would report later
  }
  // Exactly one message: a second report of the same trouble fails the test, and the check makes
  // the access to messages[0] below valid.
  QCOMPARE(background_.messages.size(), std::size_t{1});
  const QString text = background_.messages[0].text;
  QVERIFY2(!has_cyrillic(text), qPrintable(text));
  QVERIFY2(QRegularExpression(expected).match(text).hasMatch(), qPrintable(text));
}

void translation_test::standard_help_page_data() {
  QTest::addColumn<QString>("language");
  QTest::newRow("ru") << "ru";
  QTest::newRow("en") << "en";
}

// F1 in the standard notation opens its own Help page, every paragraph shown whole and the page
// on a small screen, in either language; in the program's own notation F1 opens its own Help.
void translation_test::standard_help_page() {
  QFETCH(QString, language);
  use(language);
  dlg_chords window;
  show_painted(window);
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // Presses F1 and returns the object name of the dialog that opened together with a list of what
  // is wrong in it. Both are empty when no dialog came up, and the comparison of the name then
  // fails.
  const auto press_f1 = [&window] {
    QString opened, problems;
    // Armed before the key press, since the modal dialog holds keyClick in its own event loop
    // until it is closed from here.
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      opened = modal->objectName();
      for (const QLabel* label : modal->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) problems += label->objectName() + " is empty; ";
        // A wrapped label is cut when its text needs more height at the present width; a label on
        // one line is cut when the text is wider than the label.
        const bool cut = label->wordWrap()
                             ? label->heightForWidth(label->width()) > label->height()
                             : label->sizeHint().width() > label->width();
        if (cut) problems += label->objectName() + " is cut; ";
      }
      if (modal->windowTitle().isEmpty()) problems += "no caption; ";
      if (modal->width() > 1000 || modal->height() > 700) problems += "larger than a small screen";
      // Without this the dialog would stay open and keyClick would not return.
      modal->close();
    });
    QTest::keyClick(&window, Qt::Key_F1);
    return std::pair{opened, problems};
  };
  // The first trigger switches the standard notation on; the second one, further down, switches it
  // off again.
  window.findChild<QAction*>("standard_action")->trigger();
  const auto [standard_page, problems] = press_f1();
  QCOMPARE(standard_page, QStringLiteral("dlg_standard_help"));
  QVERIFY2(problems.isEmpty(), qPrintable(problems));
  if (language == "en") {
    dlg_standard_help page;
    for (const QString& text : texts_of(page)) QVERIFY2(!has_cyrillic(text), qPrintable(text));
    QVERIFY(!has_cyrillic(page.windowTitle()));
  }
  // The dialog took the focus, so the window has to be active again before it gets the second F1.
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.findChild<QAction*>("standard_action")->trigger();
  QCOMPARE(press_f1().first, QStringLiteral("dlg_help"));
}

void translation_test::english_export_types() {
  use(QStringLiteral("en"));
  // The desktop is shared, so requests from earlier tests would upset the count below.
  background_.file_requests.clear();
  dlg_chords window;
  show_painted(window);
  // A name given without a suffix: the type chosen in the dialog, named in English, decides.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("chord"));
  background_.files_to_choose = {path};
  // The filter is answered with its English name, so the export has to recognise the type by the
  // translated text.
  background_.filters_to_choose = {QStringLiteral("PNG picture (*.png)")};
  window.findChild<QAction*>("export_action")->trigger();
  QCOMPARE(background_.file_requests.size(), std::size_t{1});
  const save_file_request& request = background_.file_requests[0];
  // The first filter and the further ones are joined into one list, so that both the names and
  // their order are compared.
  QCOMPARE(QStringList{request.filter} + request.more_filters,
           QStringList({"ChordPro (*.cho)", "SVG picture (*.svg)", "PNG picture (*.png)",
                        "WAV sound (*.wav)"}));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // These eight bytes are the signature every PNG file begins with. Finding them at the path
  // without a suffix shows that the chosen filter decided the format.
  QCOMPARE(file.read(8), QByteArray("\x89PNG\r\n\x1a\n"));
}

void translation_test::russian_is_the_program_own() {
  // Russian loads no translation of the program's own, so every text is its source text.
  QVERIFY(program_translation(QStringLiteral("ru")) == nullptr);
  // Made while no translator is installed, so its button shows the source text.
  dlg_chords window;
  QCOMPARE(window.findChild<QPushButton*>("show_button")->text(),
           QString::fromUtf8("Показать аккорд"));
  // A second window is made after the switch; the first is not read again, so nothing here depends
  // on an open window changing its language.
  use(QStringLiteral("en"));
  dlg_chords english;
  QCOMPARE(english.findChild<QPushButton*>("show_button")->text(), QStringLiteral("Show chord"));
}

void translation_test::texts_fit_their_controls_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("dialog");
  for (const char* language : {"ru", "en"}) {
    for (const char* dialog : {"dlg_chords", "dlg_help", "dlg_about", "dlg_save"})
      QTest::addRow("%s, %s", language, dialog) << language << dialog;
  }
}

void translation_test::texts_fit_their_controls() {
  QFETCH(QString, language);
  QFETCH(QString, dialog);
  use(language);
  const std::unique_ptr<template_dialog> window = make(dialog);
  show_painted(*window);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QString name = language + QStringLiteral(" ") + w->objectName();
    // Positions are relative to the parent, so only direct children can be compared with the
    // window's rectangle. Hidden controls are left out.
    if (!w->isVisible() || w->parentWidget() != window.get()) continue;
    QVERIFY2(window->rect().contains(w->geometry()), qPrintable(name));
    const QFontMetrics metrics(w->font());
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty()) continue;
      // Wrapped at its box's width, every line, descenders and all, stands in the box.
      const QRect needed =
          metrics.boundingRect(QRect(0, 0, label->width(), 10000),
                               int(label->alignment()) | Qt::TextWordWrap, label->text());
      // The 10000 above is just ample height for the text to wrap in, so the height measured is
      // what the text needs and not what the box allows.
      QVERIFY2(
          needed.height() <= label->height(),
          qPrintable(name + QStringLiteral(": %1 > %2").arg(needed.height()).arg(label->height())));
      // A single word wider than its label cannot be wrapped, and shows up as a width that is too
      // large.
      QVERIFY2(needed.width() <= label->width(), qPrintable(name));
      continue;
    }
    const QString caption = caption_of(*w);
    if (caption.isEmpty()) continue;
    // Measured without the ampersands and against the room left by the indicator or frame, not
    // against the full width of the control.
    QVERIFY2(metrics.horizontalAdvance(caption) <= caption_room(*w),
             qPrintable(name + QStringLiteral(": %1 > %2")
                                   .arg(metrics.horizontalAdvance(caption))
                                   .arg(caption_room(*w))));
    QVERIFY2(metrics.height() <= w->height(), qPrintable(name));
  }
}

void translation_test::picture_texts_fit_data() {
  QTest::addColumn<QString>("language");
  QTest::newRow("ru") << "ru";
  QTest::newRow("en") << "en";
}

void translation_test::picture_texts_fit() {
  QFETCH(QString, language);
  use(language);
  dlg_chords window;
  show_painted(window);
  // The picture's font, as the window paints with it.
  const QFontMetrics metrics(dialog_font({"System", 10, 700}));
  // Gives the x at which a translated text ends when it is painted from the given point.
  const auto end_of = [&](board::point at, const ui_text& text) {
    return at.x + metrics.horizontalAdvance(translated(text));
  };
  // The comparison is strict, so the chord label may not even touch the fret label beside it.
  QVERIFY(end_of(board::chord_label_at, texts::chord_label) < board::fret_label_at.x);
  QVERIFY(end_of(board::fret_label_at, texts::fret_label) <
          window.findChild<QWidget*>("incomplete_box")->x());
  // The prefix and the text for an unknown chord are painted as one line, so they are measured
  // together from the line's start.
  const int unknown_end =
      board::chord_line_at[0].x + metrics.horizontalAdvance(translated(texts::chord_line_prefix) +
                                                            translated(texts::unknown_chord));
  QVERIFY(unknown_end <= window.width());
  // All twelve pitches are tried, since the widest name may be a different one in each language.
  for (int pitch = 1; pitch <= 12; ++pitch) {
    const QString note = translated(texts::notes_context, solfege_name(pitch, 0));
    QVERIFY(board::note_name_at(1).x + metrics.horizontalAdvance(note) <= window.width());
  }
  // The position label, "fret 12", under its fret number on either hand's board, in the
  // window and above the buttons.
  const int buttons_top = window.findChild<QWidget*>("exit_button")->y();
  for (int fret = board::lowest_labelled_position; fret <= board::drawn_frets; ++fret) {
    const QString label = translated(texts::position_label).arg(fret);
    const int width = metrics.horizontalAdvance(label);
    for (const board::hand hand : {board::hand::right, board::hand::left}) {
      // The width is measured first because text_at takes it, with the hand, to place the label.
      const board::point at = board::text_at(hand, board::position_label_at(fret), width);
      // Both edges are checked, as the two hands put the same label in different places.
      QVERIFY2(at.x >= 0 && at.x + width <= window.width(), qPrintable(label));
      QVERIFY2(at.y + metrics.height() <= buttons_top, qPrintable(label));
    }
  }
}

void translation_test::saved_files_keep_the_program_words() {
  use(QStringLiteral("en"));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("chord.txt"));
  fake_desktop desktop;
  desktop.files_to_choose.push_back(path);
  // The guard is in place before the dialog is made, so its request for a file name goes to this
  // test's own desktop, which has the path ready.
  desktop_override guard(desktop);
  // The unknown chord's text is the interesting case: it is Russian in the program's own words and
  // has to reach the file untranslated. The six zeros are the open strings, written as (000000).
  dlg_save save(std::string(unknown_chord_text), fingering{{0, 0, 0, 0, 0, 0}});
  show_painted(save);
  // Just the part of the caption before the first bracket is tested for Russian letters.
  QVERIFY(!has_cyrillic(save.windowTitle().section(QLatin1Char('('), 0, 0)));
  save.findChild<QPushButton*>("save_button")->click();
  QFile file(path);
  // The file is read as raw bytes, so a file saved in UTF-8 or with an English heading would not
  // match.
  QVERIFY(file.open(QIODevice::ReadOnly));
  // "Аккорд: неизвестен (E,B,G,D,A,E): (000000)" in Windows-1251, as in Russian.
  QCOMPARE(file.readAll(),
           QByteArray("\xC0\xEA\xEA\xEE\xF0\xE4: \xED\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xE5\xED"
                      " (E,B,G,D,A,E): (000000)\n"));
}

}  // namespace zelkor

// The static initialisers above, the one for PULSE_SERVER among them, have run by the time this
// main creates the application.
QTEST_MAIN(zelkor::translation_test)
#include "translation_test.moc"
