// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers: each reads the controls, calls the chord logic and asks for a
// repaint; only painting draws.
#include "window/dlg_chords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include "construct/fingering_builder.h"
#include "construct/parser.h"
#include "dialog_kit/cp1251.h"
#include "dialog_kit/data_exchange.h"
#include "dialog_kit/desktop.h"
#include "dialog_kit/translation.h"
#include "recognize/chord_edits.h"
#include "recognize/recognizer.h"
#include "window/board/board_geometry.h"
#include "window/board/board_painter.h"
#include "window/chord_outputs.h"
#include "window/board/board_view.h"
#include "window/dialog_templates.h"
#include "window/dlg_about.h"
#include "window/dlg_help.h"
#include "window/dlg_save.h"
#include "window/window_texts.h"

// The icons live in a resource file of a static library, which has to be asked in by name.
static void load_window_resources() { Q_INIT_RESOURCE(zelkor); }

namespace zelkor {
namespace {

QString parse_failure_text() { return translated(texts::messages_context, parse_failure_message); }

// The window's icon is the 32-pixel one; the larger renderings are the desktop's, in the theme.
QIcon app_icon() { return QIcon(QStringLiteral(":/icons/zelkor-32.png")); }

}  // namespace

dlg_chords::dlg_chords() : template_dialog(main_template) {
  load_window_resources();
  // The picture's texts stand at fixed pixel positions, the two chord lines 15 pixels apart, so
  // they get a bold face of a fixed pixel size of their own, whatever font the controls get.
  picture_font_ = dialog_font({"System", 10, 700});

  connect(item_as<QPushButton>(show_button_id), &QPushButton::clicked, this,
          &dlg_chords::OnShowChord);
  connect(item_as<QPushButton>(exit_button_id), &QPushButton::clicked, this, &dlg_chords::OnLeave);
  connect(item_as<QPushButton>(help_button_id), &QPushButton::clicked, this, &dlg_chords::OnHelp);
  connect(item_as<QPushButton>(save_button_id), &QPushButton::clicked, this,
          &dlg_chords::OnSaveChord);
  connect(item_as<QCheckBox>(incomplete_box_id), &QCheckBox::clicked, this,
          &dlg_chords::OnShowIncompleteClicked);
  connect(item_as<QComboBox>(chord_box_id), &QComboBox::activated, this,
          &dlg_chords::OnChordSelChange);
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          &dlg_chords::OnHelp);
  make_window_menu();
  make_notation_actions();
  // What was last built or recognized, as the Save window takes it.
  outputs_ = new chord_outputs(this, [this] {
    return shown_chord{chord_.chord_text, chord_.frets};
  });
  connect_board();
  name_by_caption(item(chord_box_id), board::chord_label_at, translated(texts::chord_box_name));
  name_by_caption(item(fret_edit_id), board::fret_label_at, translated(texts::fret_edit_name));
}

void dlg_chords::connect_board() {
  // Each key on the board is the click on its cell, through the same handlers.
  board_ = new board_view(this);
  // The cell's point on the board of the hand it is drawn for, as a click there would be.
  const auto at = [this](board::point p) {
    const board::point placed = board::placed(board_hand(), p);
    return QPoint(placed.x, placed.y);
  };
  connect(board_, &board_view::press_requested, this,
          [this, at](int string, int fret) { OnLButtonDown(at(board::cell_point(string, fret))); });
  connect(board_, &board_view::mute_requested, this,
          [this, at](int string) { OnRButtonDown(at(board::cell_point(string, 0))); });
  connect(board_, &board_view::cycle_requested, this,
          [this, at](int string) { OnLButtonDown(at(board::cycle_point(string))); });
}

void dlg_chords::make_window_menu() {
  // The desktop keeps the window menu to itself, so the About command lives in a menu of the
  // window's own, behind a small button in the corner that no control or picture uses. The
  // menu itself is made when it is first opened: most runs never open it.
  menu_button_ = new QToolButton(this);
  menu_button_->setObjectName(QStringLiteral("menu_button"));
  menu_button_->setText(QStringLiteral("?"));
  menu_button_->setToolTip(translated(texts::menu_tip));
  // Drawn with its frame, so that it looks like the button it is.
  menu_button_->setAutoRaise(false);
  // Out of the Tab order, which stays the one the layout gives; the keyboard has Shift+F10.
  menu_button_->setFocusPolicy(Qt::NoFocus);
  const QSize size(24, 24);
  menu_button_->setGeometry(
      QRect(QPoint(width() - size.width() - 4, height() - size.height() - 4), size));
  connect(menu_button_, &QToolButton::clicked, this, &dlg_chords::show_window_menu);
  for (const QKeySequence& keys :
       {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &dlg_chords::show_window_menu);
  }
}

void dlg_chords::show_window_menu() {
  if (window_menu_ == nullptr) {
    window_menu_ = new QMenu(this);
    window_menu_->setObjectName(QStringLiteral("window_menu"));
    QAction* about = window_menu_->addAction(translated(texts::about_command));
    about->setObjectName(QStringLiteral("about_action"));
    connect(about, &QAction::triggered, this, &dlg_chords::OnAbout);
    add_notation_entries(window_menu_);
    outputs_->add_entries(*window_menu_);
    menu_button_->setMenu(window_menu_);
    menu_button_->setPopupMode(QToolButton::InstantPopup);
  }
  // The first entry is highlighted as the menu opens, so that Enter takes it at once.
  QTimer::singleShot(0, window_menu_, [menu = window_menu_] {
    if (menu->isVisible() && menu->activeAction() == nullptr && !menu->actions().isEmpty())
      menu->setActiveAction(menu->actions().front());
  });
  menu_button_->showMenu();
}

void dlg_chords::DoDataExchange(data_exchange& exchange) {
  exchange.integer(fret_edit_id, start_fret_, 0, 9);
  int ticked = show_incomplete_ ? 1 : 0;  // the exchange counts a check box 1 or 0
  exchange.check(incomplete_box_id, ticked);
  show_incomplete_ = ticked != 0;
  exchange.combo_text(chord_box_id, chord_name_);
}

bool dlg_chords::OnInitDialog() {
  template_dialog::OnInitDialog();
  setWindowIcon(app_icon());
  return true;
}

void dlg_chords::OnOK() { OnShowChord(); }

void dlg_chords::OnCancel() {}

void dlg_chords::OnClose() { OnLeave(); }

void dlg_chords::OnLeave() {
  if (update_data(true)) accept();
}

void dlg_chords::OnShowChord() {
  if (build_from_controls(exchange_report::message_box)) update();
}

bool dlg_chords::build_from_controls(exchange_report report) {
  if (standard_notation()) return build_standard_from_controls(report);
  const bool read = update_data(true, report);
  // From inside a paint, what went wrong is told once the paint is over: a box opened during
  // the paint would let the same paint run again beneath it.
  const bool painting = report == exchange_report::quiet;
  if (!read && painting) QTimer::singleShot(0, this, [this] { update_data(true); });
  if (std::optional<built_chord> built = build_chord(chord_name_, start_fret_)) {
    chord_ = std::move(*built);
    return true;
  }
  // The chord on screen stays, and cycling goes on among its tones.
  if (painting) {
    QTimer::singleShot(0, this, [] { message_box(parse_failure_text(), box_icon::exclamation); });
  } else {
    message_box(parse_failure_text(), box_icon::exclamation);
  }
  return false;
}

void dlg_chords::OnHelp() {
  dlg_help help(this);
  help.exec();
}

void dlg_chords::OnAbout() {
  dlg_about about(this);
  about.exec();
}

void dlg_chords::OnSaveChord() {
  // What was last built or recognized: the chord box is not read first.
  dlg_save save(chord_.chord_text, chord_.frets, this);
  save.exec();
}

void dlg_chords::OnLButtonDown(QPoint point) {
  const board::hit hit = board::left_click_at({point.x(), point.y()}, board_hand());
  if (hit.kind == board::hit_kind::cycle_tone) {
    if (standard_notation()) {
      standard_.cycle(chord_, hit.string);
    } else {
      cycle_tone(chord_, hit.string);
    }
  } else if (hit.kind == board::hit_kind::set_fret) {
    press_or_mute(hit.string, hit.fret);
  }
  update();
}

void dlg_chords::press_or_mute(int string, int fret) {
  // The string takes its fret before the controls are read: a paint beneath the message about
  // a bad start fret already shows the pressed or muted string.
  chord_.frets[string] = fret;
  update_data(true);
  if (standard_notation()) {
    if (fret == muted) {
      standard_.mute(chord_, string, spelling());
    } else {
      standard_.press(chord_, string, fret, spelling());
    }
  } else if (fret == muted) {
    mute_string(chord_, string, show_incomplete_);
  } else {
    press_string(chord_, string, fret, show_incomplete_);
  }
}

void dlg_chords::OnRButtonDown(QPoint point) {
  const board::hit hit = board::right_click_at({point.x(), point.y()}, board_hand());
  if (hit.kind == board::hit_kind::mute) {
    press_or_mute(hit.string, muted);
  } else {
    // Beside the board nothing is muted, but a typed name's final comma goes ("Am," shows Am).
    settle_chord_text(chord_.chord_text);
  }
  update();
}

void dlg_chords::OnShowIncompleteClicked() {
  update_data(true);
  if (standard_notation()) {
    standard_.name_again(chord_, spelling());
  } else {
    name_again(chord_, show_incomplete_);
  }
  update();
}

void dlg_chords::OnChordSelChange() {
  // The build waits for the paint, by which time the chord box shows the chosen entry.
  rebuild_pending_ = true;
  update();
}

void dlg_chords::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::RightButton) {
    template_dialog::mousePressEvent(event);
    OnRButtonDown(point);
    return;
  }
  if (event->button() == Qt::LeftButton) OnLButtonDown(point);
  template_dialog::mousePressEvent(event);
}

void dlg_chords::layout_controls() {
  update_data(true, exchange_report::quiet);
  move_to_bottom(fret_edit_id, {100, 15});
  move_to_bottom(show_button_id, {150, 21});
  move_to_bottom(exit_button_id, {125, 260});
  move_to_bottom(help_button_id, {345, 260});
  move_to_bottom(save_button_id, {230, 260});
  move_to_bottom(incomplete_box_id, {190, 0});
  item_as<QLineEdit>(fret_edit_id)->setMaxLength(1);
  move_to_bottom(chord_box_id, {5, 15});

  auto* chord_box = item_as<QComboBox>(chord_box_id);
  chord_box->setEditText(QStringLiteral("A"));
  QStringList entries;
  for (const std::string& entry : chord_box_entries()) entries << from_cp1251(entry);
  const QString text = chord_box->currentText();
  chord_box->addItems(entries);
  // Filling the list leaves the edit field and the (empty) selection as they were.
  chord_box->setCurrentIndex(-1);
  chord_box->setEditText(text);
  // The picture takes the keyboard after the chord box, before the start-fret edit.
  setTabOrder(chord_box, board_);
}

void dlg_chords::prepare_paint() {
  if (need_layout_) layout_controls();
  if (rebuild_pending_) {
    rebuild_pending_ = false;  // before the build, so that a paint beneath its message skips it
    build_from_controls(exchange_report::quiet);
  }
  update_data(true, exchange_report::quiet);
}

void dlg_chords::paintEvent(QPaintEvent*) {
  prepare_paint();
  QPainter painter(this);
  draw_picture(painter);
  need_layout_ = false;
}

}  // namespace zelkor
