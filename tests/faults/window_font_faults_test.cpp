// SPDX-License-Identifier: GPL-3.0-or-later
// The windows whatever font is found: run with the fonts installed, with only a wide
// monospace face, and with no font at all (an empty fontconfig configuration; see the test's
// CMake entries). Each window keeps the size it was designed in, and every control lies wholly
// inside it, so that no button falls outside the window.
#include <QApplication>
#include <QFontDatabase>
#include <QTest>
#include <functional>
#include <memory>

#include "support/fake_desktop.h"
#include "window/dlg_about.h"
#include "window/dlg_chords.h"
#include "window/dlg_help.h"
#include "window/dlg_save.h"

namespace zelkor {

using window_maker = std::function<std::unique_ptr<QDialog>()>;

}  // namespace zelkor

Q_DECLARE_METATYPE(zelkor::window_maker)

namespace zelkor {

class window_font_faults : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qInfo("font families found: %lld", static_cast<long long>(QFontDatabase::families().size()));
  }

  void every_window_keeps_its_size_and_its_controls_data() {
    QTest::addColumn<window_maker>("make");
    QTest::addColumn<QSize>("designed");
    // Template sizes in dialog units times the designed base units of their fonts: the main
    // window 290 x 156 in Microsoft Sans Serif 10 bold (8 x 15), Help 312 x 221 in Microsoft
    // Sans Serif 12 (9 x 19), About 205 x 104 in System 10 bold (8 x 15), Save 165 x 101 in
    // MS Shell Dlg 8 (6 x 13).
    QTest::newRow("main window") << window_maker([] { return std::make_unique<dlg_chords>(); })
                                 << QSize(580, 293);
    QTest::newRow("Help") << window_maker([] { return std::make_unique<dlg_help>(); })
                          << QSize(702, 525);
    QTest::newRow("About") << window_maker([] { return std::make_unique<dlg_about>(); })
                           << QSize(410, 195);
    QTest::newRow("Save") << window_maker([] {
      return std::make_unique<dlg_save>("Am", fingering{{0, 1, 2, 2, 0, muted}});
    }) << QSize(248, 164);
  }
  void every_window_keeps_its_size_and_its_controls() {
    QFETCH(window_maker, make);
    QFETCH(QSize, designed);
    fake_desktop fake;
    desktop_override use(fake);
    const std::unique_ptr<QDialog> window = make();
    window->show();
    // The first paint lays out the main window's controls.
    window->grab();
    QCOMPARE(window->size(), designed);
    const QRect inside = window->rect();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isVisible()) continue;
      QVERIFY2(inside.contains(child->geometry()),
               qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 lies outside the window of %6x%7")
                              .arg(child->objectName())
                              .arg(child->x())
                              .arg(child->y())
                              .arg(child->width())
                              .arg(child->height())
                              .arg(inside.width())
                              .arg(inside.height())));
    }
    window->hide();
  }
};

}  // namespace zelkor

QTEST_MAIN(zelkor::window_font_faults)
#include "window_font_faults_test.moc"
