// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window costs against an empty QDialog of the same size: start-up, memory, a click.
//
// window_bench                         Qt Test benchmarks (QBENCHMARK): construction plus first
//                                      paint, and one click on the board followed by its
//                                      repaint, each for dlg_chords and for the empty dialog;
//                                      and in the standard notation (a settings file of the
//                                      bench's own) the first paint and one Page Down, the next
//                                      voicing of the list, with its repaint.
// window_bench --size                  prints the main window's size: "WIDTH HEIGHT".
// window_bench --show-once MODE [W H]  shows one dialog, waits for its first paint and exits:
//                                      "chords" the main window, "empty" a bare QDialog of
//                                      W x H, "labelled" and "controls" references between the
//                                      two (see make_for_mode). It prints
//                                      "shown_us=... painted_at_ns=... maxrss_kb=...": the time
//                                      from main() to the first paint, the wall clock at that
//                                      paint and the peak resident memory, so that whole
//                                      processes can be compared (see run_window_bench.sh).
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <sys/resource.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#ifndef ZELKOR_BENCH_SHOWS_ONLY
#include <QTest>
#endif
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#ifndef ZELKOR_BENCH_REFERENCE_ONLY
#include "window/dlg_chords.h"
#endif
// window_show and window_reference (see CMakeLists.txt) only show one dialog once.

namespace {

// Counts the paint events that reach a window or any widget inside it.
class paint_watch : public QObject {
 public:
  explicit paint_watch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~paint_watch() override { qApp->removeEventFilter(this); }
  int paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::Paint && window_ != nullptr) {
      auto* widget = qobject_cast<QWidget*>(target);
      if (widget != nullptr && (widget == window_ || window_->isAncestorOf(widget))) ++paints_;
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  int paints_ = 0;
};

// Runs the event loop until a paint beyond `seen` has been delivered; every paint of one
// backing-store flush is done when processEvents returns. False after a second without one.
bool wait_for_paint(const paint_watch& watch, int seen) {
  QElapsedTimer timer;
  timer.start();
  while (watch.paints() == seen) {
    if (timer.elapsed() > 1000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

// Makes, shows and paints a dialog once; false when it never painted.
template <class make_dialog>
bool show_and_paint(make_dialog make) {
  std::unique_ptr<QDialog> dialog = make();
  paint_watch watch(dialog.get());
  dialog->show();
  return wait_for_paint(watch, 0);
}

#ifndef ZELKOR_BENCH_REFERENCE_ONLY
std::unique_ptr<QDialog> make_chords() { return std::make_unique<zelkor::dlg_chords>(); }
#endif

#ifndef ZELKOR_BENCH_SHOWS_ONLY
QSize chords_size() {
  zelkor::dlg_chords dialog;
  paint_watch watch(&dialog);
  dialog.show();
  wait_for_paint(watch, 0);
  return dialog.size();
}

// Clicks at a point of the dialog's client area, on whichever widget is there, as a user would.
void click_at(QWidget& dialog, QPoint where) {
  QWidget* target = dialog.childAt(where);
  if (target == nullptr) target = &dialog;
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&dialog, where));
}

// String 2's row (y 95), frets 1 and 3 in turn (x 40, x 100): every click changes the
// fingering, and neither is the start-up chord's fret 2 there.
int board_click_fret(int n) { return n % 2 == 0 ? 1 : 3; }
QPoint board_click(int n) { return QPoint(25 + 30 * (board_click_fret(n) - 1) + 15, 95); }
#endif

// The dialog of a --show-once mode: "chords", or one of a given size: "empty"; "labelled", with
// one line of text, which is what any window with text pays for its fonts; "controls", with
// the kinds of controls the main window has (a label, an editable combo box of 192 entries, an
// edit, four push buttons, a check box) and nothing of its own, which is what Qt asks for them.
std::unique_ptr<QDialog> make_for_mode(std::string_view mode, QSize size) {
#ifndef ZELKOR_BENCH_REFERENCE_ONLY
  if (mode == "chords") return make_chords();
#endif
  auto dialog = std::make_unique<QDialog>();
  dialog->resize(size);
  if (mode == "labelled" || mode == "controls") {
    new QLabel(QStringLiteral("Zelkor"), dialog.get());
  }
  if (mode == "controls") {
    auto* combo = new QComboBox(dialog.get());
    combo->setEditable(true);
    for (int i = 0; i < 192; ++i) combo->addItem(QStringLiteral("C%1").arg(i));
    combo->move(5, 15);
    (new QLineEdit(dialog.get()))->move(100, 15);
    for (int i = 0; i < 4; ++i)
      (new QPushButton(QStringLiteral("Button"), dialog.get()))->move(120 * i, 260);
    (new QCheckBox(QStringLiteral("Check box"), dialog.get()))->move(190, 0);
  }
  return dialog;
}

#ifdef ZELKOR_BENCH_REFERENCE_ONLY
constexpr bool reference_only = true;
#else
constexpr bool reference_only = false;
#endif

int show_once(int argc, char** argv) {
  QElapsedTimer timer;
  timer.start();
  QApplication app(argc, argv);
  const std::string_view mode = argv[2];
  const bool sized = mode == "empty" || mode == "labelled" || mode == "controls";
  if (!((mode == "chords" && !reference_only) || (sized && argc >= 5))) {
    std::fprintf(stderr, "usage: window_bench --show-once chords | empty|labelled|controls W H\n");
    return 2;
  }
  const QSize size = sized ? QSize(std::atoi(argv[3]), std::atoi(argv[4])) : QSize();
  const bool painted = show_and_paint([&] { return make_for_mode(mode, size); });
  const qint64 shown_us = timer.nsecsElapsed() / 1000;
  const auto painted_at = std::chrono::system_clock::now().time_since_epoch();
  if (!painted) {
    std::fprintf(stderr, "the window was never painted\n");
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("shown_us=%lld painted_at_ns=%lld maxrss_kb=%ld\n", static_cast<long long>(shown_us),
              static_cast<long long>(std::chrono::nanoseconds(painted_at).count()),
              usage.ru_maxrss);
  return 0;
}

}  // namespace

#ifndef ZELKOR_BENCH_SHOWS_ONLY
class window_bench : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    size_ = chords_size();
    QVERIFY2(size_.width() > 445 && size_.height() > 230,
             "the main window is smaller than its board");
    // One of each first, so that neither side pays alone for loading fonts and styles.
    QVERIFY(show_and_paint(make_chords));
    QVERIFY(show_and_paint([this] { return make_empty(); }));
  }

  void startup_empty() {
    bool painted = true;
    QBENCHMARK {
      painted = show_and_paint([this] { return make_empty(); }) && painted;
    }
    QVERIFY(painted);
  }

  void startup_chords() {
    bool painted = true;
    QBENCHMARK { painted = show_and_paint(make_chords) && painted; }
    QVERIFY(painted);
  }

  void click_empty() {
    std::unique_ptr<QDialog> dialog = make_empty();
    measure_clicks(*dialog, true);
  }

  void startup_chords_standard() {
    standard_settings use;
    bool painted = true;
    QBENCHMARK { painted = show_and_paint(make_chords) && painted; }
    QVERIFY(painted);
  }

  // Page Down in the standard notation: the next voicing of the start-up A, and its repaint.
  void page_down_chords_standard() {
    standard_settings use;
    zelkor::dlg_chords dialog;
    paint_watch watch(&dialog);
    dialog.show();
    QVERIFY(wait_for_paint(watch, 0));
    QVERIFY(dialog.standard().has_list());
    std::size_t steps = 0;
    bool repainted = true;
    QBENCHMARK {
      const int seen = watch.paints();
      QTest::keyClick(&dialog, Qt::Key_PageDown);
      ++steps;
      repainted = wait_for_paint(watch, seen) && repainted;
    }
    QVERIFY2(repainted, "a Page Down was not followed by a repaint");
    QCOMPARE(dialog.standard().current(), steps % dialog.standard().voicings().size());
  }

  void click_chords() {
    zelkor::dlg_chords dialog;
    measure_clicks(dialog, false);
    // The clicks measured reached the board: the last one set string 2 and named the chord.
    QCOMPARE(dialog.chord().frets[2], last_click_fret_);
    QVERIFY(!dialog.chord().chord_text.empty());
  }

  // The same click in the standard notation, where the chord heard is named by the ranked
  // namer and the row of chord boxes is painted with the board.
  void click_chords_standard() {
    standard_settings use;
    zelkor::dlg_chords dialog;
    measure_clicks(dialog, false);
    QVERIFY(dialog.standard().has_list());
  }

 private:
  std::unique_ptr<QDialog> make_empty() const {
    auto dialog = std::make_unique<QDialog>();
    dialog->resize(size_);
    return dialog;
  }

  // A click on the board and the repaint it causes. The empty dialog does not answer clicks,
  // so it is asked to repaint itself, as the main window does after every click.
  void measure_clicks(QDialog& dialog, bool invalidate) {
    paint_watch watch(&dialog);
    dialog.show();
    QVERIFY(wait_for_paint(watch, 0));
    int n = 0;
    bool repainted = true;
    QBENCHMARK {
      const int seen = watch.paints();
      last_click_fret_ = board_click_fret(n);
      click_at(dialog, board_click(n++));
      if (invalidate) dialog.update();
      repainted = wait_for_paint(watch, seen) && repainted;
    }
    QVERIFY2(repainted, "a click on the board was not followed by a repaint");
  }

  // While it lives, the window finds a settings file that asks for the standard notation.
  class standard_settings {
   public:
    standard_settings() : previous_(qgetenv("XDG_CONFIG_HOME")) {
      QDir().mkpath(folder_.filePath("zelkor"));
      QFile file(folder_.filePath("zelkor/zelkor.conf"));
      if (file.open(QIODevice::WriteOnly)) file.write("[General]\nnotation=standard\n");
      qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
    }
    ~standard_settings() { qputenv("XDG_CONFIG_HOME", previous_); }
    standard_settings(const standard_settings&) = delete;
    standard_settings& operator=(const standard_settings&) = delete;

   private:
    QTemporaryDir folder_;
    QByteArray previous_;
  };

  QSize size_;
  int last_click_fret_ = 0;
};

#endif

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 3 && std::strcmp(argv[1], "--show-once") == 0) return show_once(argc, argv);
#ifdef ZELKOR_BENCH_SHOWS_ONLY
  std::fprintf(stderr, "usage: %s --show-once MODE [W H]\n", argv[0]);
  return 2;
#else
  if (argc >= 2 && std::strcmp(argv[1], "--size") == 0) {
    QApplication app(argc, argv);
    const QSize size = chords_size();
    std::printf("%d %d\n", size.width(), size.height());
    return 0;
  }
  QApplication app(argc, argv);
  window_bench bench;
  return QTest::qExec(&bench, argc, argv);
#endif
}

#ifndef ZELKOR_BENCH_SHOWS_ONLY
#include "window_bench.moc"
#endif
