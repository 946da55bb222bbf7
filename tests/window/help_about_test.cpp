// SPDX-License-Identifier: GPL-3.0-or-later
// The Help window and the About box: their texts letter for letter, Latin look-alikes included,
// the texts fitting their boxes in the chosen font, and every way to close them.
#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <memory>

#include "support/fake_desktop.h"
#include "window/dlg_about.h"
#include "window/dlg_help.h"
#include "zelkor/version.h"

namespace zelkor {
namespace {

// Builds the Help window or the About box by name and checks it from outside, finding its labels
// and buttons by object name. The table-driven tests each make a fresh dialog for a row, so no
// state passes from one row to the next. They compare texts exactly, measure whether wrapped
// labels fit their boxes, and close a shown dialog in four ways. A fake desktop, put in place
// before the first test, is shared by the whole run. Any name other than dlg_help yields the About
// box, so a new dialog needs its own branch here.
std::unique_ptr<template_dialog> make(const QString& which) {
  if (which == "dlg_help") return std::make_unique<dlg_help>();
  return std::make_unique<dlg_about>();
}

}  // namespace

class help_about_test : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls initTestCase once before the other slots, so the override is in place before
  // make builds the first dialog.
  void initTestCase() { guard_.emplace(background_); }
  void texts_data();
  void texts();
  void texts_fit_their_boxes_data();
  void texts_fit_their_boxes();
  void closing_data();
  void closing();

 private:
  fake_desktop background_;
  // Declared after background_ on purpose of order: members are destroyed in reverse, so the
  // override ends while the desktop it was given still exists. The optional keeps it empty until
  // initTestCase fills it.
  std::optional<desktop_override> guard_;
};

void help_about_test::texts_data() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<QString>("control");  // empty: the caption
  QTest::addColumn<QString>("text");

  // Written in UTF-8 here, so that a wrong byte in the program's Windows-1251 shows. The Help
  // texts hold Latin "p" and "H" among the Cyrillic letters.
  QTest::newRow("help caption") << "dlg_help"
                                << "" << QString::fromUtf8("Помощь");
  // The comparison is case-sensitive, and the two dialogs differ: "Ok" here, "OK" in the About
  // box. Making them alike in this table would fail.
  QTest::newRow("help Ok") << "dlg_help"
                           << "ok_button" << QString::fromUtf8("Ok");
  // Look-alike letters are different code points and compare unequal. Retyping a word on a
  // Cyrillic keyboard can therefore break a row with no visible change, so copy these strings
  // instead of typing them.
  QTest::newRow("help text 1")
      << "dlg_help"
      << "help_text_1"
      << QString::fromUtf8(
             "Эта пpогpамма пpедназначена для помощи в постpоении аккоpдов и нахождения названия "
             "аккоpда по его виду для шестиструнной гитары.");
  QTest::newRow("help text 2") << "dlg_help"
                               << "help_text_2" << QString::fromUtf8("Использование:");
  QTest::newRow("help text 3")
      << "dlg_help"
      << "help_text_3"
      << QString::fromUtf8(
             "Постpоение аккоpда: в пеpвом поле вам необходимо ввести название аккоpда. Hа текущий "
             "момент пpогpамма понимает 12 основных аккоpдов:A,B,C,D,E,F,G,H,C#(Db),D#(Eb),F#(Gb) "
             "и G#(Ab).");
  QTest::newRow("help text 4")
      << "dlg_help"
      << "help_text_4"
      << QString::fromUtf8(
             "А так-же 14 ваpиаций с ними. m,6,m6,+5,m-5,maj7(+7),7,m+7, m7,dim,sus2, sus4, "
             "7sus2,7sus4. В конце названия можно ставить знак #. Пpи вводе названия pегистp букв "
             "не имеет значения.");
  QTest::newRow("help text 5") << "dlg_help"
                               << "help_text_5"
                               << QString::fromUtf8(
                                      "В следующем окошке можете указывать номеp лада от котоpого "
                                      "стpоится этот аккоpд (0-9).");
  QTest::newRow("help text 6")
      << "dlg_help"
      << "help_text_6"
      << QString::fromUtf8(
             "Далее: если Вас чем-то не устpаивает выведенный pезультат, то Вы можете посмотpеть "
             "дpугие ваpианты этого аккоpда нажав пpавее основной части pисунка на уpовне "
             "соответствующий стpуны.");
  QTest::newRow("help text 7")
      << "dlg_help"
      << "help_text_7"
      << QString::fromUtf8(
             "Hахождение аккоpда по его изобpажению: нажимайте на pисунок, для того, что бы "
             "выставить нужный вид искомого аккоpда и пpогpамма автоматически выведет все "
             "возможные ваpианты названий.");
  QTest::newRow("help text 8") << "dlg_help"
                               << "help_text_8"
                               << QString::fromUtf8(
                                      "Пpавая кнопка мышки - стpуна глушится. Hажатие левее "
                                      "каpтинки - стpуна не зажимается.");
  // The field's name stands in curly quotes, which are not the ASCII quote character; replacing
  // them with straight ones fails the comparison.
  QTest::newRow("help text 9")
      << "dlg_help"
      << "help_text_9"
      << QString::fromUtf8(
             "При подборе аккорда результат не сохраняется: т.е. программа продолжает считать, что "
             "Вы работаете с аккордом, введенном в поле “аккорд”.");
  QTest::newRow("about caption") << "dlg_about"
                                 << "" << QString::fromUtf8("О программе...");
  QTest::newRow("about title") << "dlg_about"
                               << "title_text"
                               << QString::fromUtf8("Zelkor для шестиструнной гитары");
  QTest::newRow("about OK") << "dlg_about"
                            << "ok_button" << QString::fromUtf8("OK");
  // ZELKOR_VERSION must be a string literal macro: the compiler joins it to the text before it.
  // The row then follows a version change without being edited.
  QTest::newRow("about version") << "dlg_about"
                                 << "version_text" << QString::fromUtf8("Версия " ZELKOR_VERSION);
  QTest::newRow("about mail")
      << "dlg_about"
      << "mail_text"
      << QString::fromUtf8("Замечания и предложения присылайте по адресу maintainers@zelkor.org");
}

void help_about_test::texts() {
  QFETCH(QString, dialog);
  QFETCH(QString, control);
  QFETCH(QString, text);
  const std::unique_ptr<template_dialog> window = make(dialog);
  // The caption is a property of the window itself and not a child widget, so it has no object
  // name to look up; the empty control name stands for it.
  if (control.isEmpty()) {
    QCOMPARE(window->windowTitle(), text);
  } else if (auto* label = window->findChild<QLabel*>(control)) {
    QCOMPARE(label->text(), text);
  } else {
    // QLabel and QAbstractButton share no base class with a text(), so a control that is not a
    // label needs this second lookup by the button type.
    QCOMPARE(window->findChild<QAbstractButton*>(control)->text(), text);
  }
}

void help_about_test::texts_fit_their_boxes_data() {
  QTest::addColumn<QString>("dialog");
  QTest::newRow("Help") << "dlg_help";
  QTest::newRow("About") << "dlg_about";
}

// The dialog is never shown here, so the sizes measured are those its constructor left.
void help_about_test::texts_fit_their_boxes() {
  QFETCH(QString, dialog);
  const std::unique_ptr<template_dialog> window = make(dialog);
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    // Wrapped at its box's width, every line stands in the box; at most the descenders of the
    // last line may be cut, as a box of the template's height allows in any font.
    const QFontMetrics metrics(label->font());
    // The width is the label's own, so lines wrap as they would on screen, while 10000 is merely
    // far taller than the text. Only the height of the result is used, so the alignment's vertical
    // part does not affect the outcome.
    const int needed = metrics
                           .boundingRect(QRect(0, 0, label->width(), 10000),
                                         int(label->alignment()) | Qt::TextWordWrap, label->text())
                           .height();
    // With a needed height of 32 and a descent of 3, a box 29 high passes and one 28 high fails.
    // The label's name is the failure message, since one row covers all the labels of a dialog.
    QVERIFY2(needed - metrics.descent() <= label->height(), qPrintable(label->objectName()));
    // geometry() is relative to the label's parent and rect() to the window, so the two are
    // comparable for labels placed directly in the dialog.
    QVERIFY2(window->rect().contains(label->geometry()), qPrintable(label->objectName()));
  }
}

void help_about_test::closing_data() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<QString>("how");
  for (const char* dialog : {"dlg_help", "dlg_about"}) {
    for (const char* how : {"button", "Enter", "Escape", "close box"}) {
      // The tag is built printf-style, as in "dlg_help, Enter". Two dialogs by four ways give
      // eight rows, each with a dialog of its own.
      QTest::addRow("%s, %s", dialog, how) << dialog << how;
    }
  }
}

void help_about_test::closing() {
  QFETCH(QString, dialog);
  QFETCH(QString, how);
  const std::unique_ptr<template_dialog> window = make(dialog);
  // Without show() the last check would prove nothing, because a dialog that was never shown is
  // not visible either.
  window->show();
  auto* button = window->findChild<QAbstractButton*>("ok_button");
  // focusWidget() names the child that has or would get the focus within this window, so the check
  // does not depend on the window being active on the desktop.
  QCOMPARE(window->focusWidget(), button);  // the only Tab stop
  if (how == "button") QTest::mouseClick(button, Qt::LeftButton);
  // Key_Return is the main Enter key; the keypad's is a separate code, Key_Enter, and is not tried
  // here.
  if (how == "Enter") QTest::keyClick(button, Qt::Key_Return);
  // The key goes to the focused button, as it would for a user. Qt passes a key event that a
  // widget ignores on to its parent, which is how Escape can reach the dialog.
  if (how == "Escape") QTest::keyClick(button, Qt::Key_Escape);
  // close() sends the window a close event, as the title bar's close box does, without needing a
  // real window frame.
  if (how == "close box") window->close();
  QVERIFY(!window->isVisible());
}

}  // namespace zelkor

// Widgets cannot be created without a QApplication, which this main sets up before the test object
// and its dialogs exist.
QTEST_MAIN(zelkor::help_about_test)
#include "help_about_test.moc"
