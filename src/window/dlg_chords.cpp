// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers: each reads the controls, calls the chord logic and asks for a
// repaint; only painting draws.
#include "window/dlg_chords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include "construct/parser.h"
#include "dialog_kit/cp1251.h"
#include "dialog_kit/data_exchange.h"
#include "dialog_kit/desktop.h"
#include "dialog_kit/translation.h"
#include "song/capo_search.h"
#include "standard/symbol.h"
#include "window/app_icon_32.h"
#include "window/board/board_geometry.h"
#include "window/board/board_view.h"
#include "window/board/voicing_row.h"
#include "window/chord_outputs.h"
#include "window/dialog_templates.h"
#include "window/dlg_about.h"
#include "window/dlg_help.h"
#include "window/dlg_instrument.h"
#include "window/dlg_standard_help.h"
#include "window/dlg_save.h"
#include "window/dlg_song.h"
#include "window/window_texts.h"

// The icons live in a resource file of a static library, which has to be asked in by name.
static void load_window_resources() { Q_INIT_RESOURCE(zelkor); }

namespace zelkor {
namespace {

QString refusal_message(const QString& typed, const QByteArray& utf8,
                        const standard::symbol_error& error) {
  const QString part = QString::fromUtf8(
      utf8.mid(static_cast<qsizetype>(error.offset), static_cast<qsizetype>(error.length)));
  switch (error.part) {
    case standard::symbol_part::empty:
      return translated(texts::empty_symbol);
    case standard::symbol_part::root:
      return translated(texts::root_refused).arg(typed.trimmed(), part);
    case standard::symbol_part::type:
      return translated(texts::type_refused).arg(typed.trimmed(), part);
    case standard::symbol_part::bass:
      if (part.trimmed().isEmpty()) return translated(texts::bass_missing).arg(typed.trimmed());
      return translated(texts::bass_refused).arg(typed.trimmed(), part);
  }
  return translated(texts::empty_symbol);
}

// What a build that failed tells, in the window's language.
QString build_failure_text(const build_outcome& built, const QString& typed,
                           const QByteArray& utf8) {
  const QString chord = QString::fromStdString(built.chord);
  switch (built.message) {
    case session_message::none:
      break;
    case session_message::not_a_chord_name:
      return translated(texts::messages_context, parse_failure_message);
    case session_message::not_a_symbol:
      if (!built.suggestion.empty()) {
        return refusal_message(typed, utf8, built.refused) + QLatin1Char('\n') +
               translated(texts::symbol_suggestion)
                   .arg(typed.trimmed(), QString::fromStdString(built.suggestion));
      }
      return refusal_message(typed, utf8, built.refused);
    case session_message::no_voicing:
      return translated(texts::no_voicing).arg(chord);
    case session_message::nothing_from_start_fret:
      return translated(texts::nothing_from_start_fret).arg(chord).arg(built.start_fret);
  }
  return {};
}

// The window's icon is the 32-pixel one; the larger renderings are the desktop's, in the theme.
// Compiled in and read by Qt's built-in XPM reader: Qt's image reader, even told the format,
// first asks every image-format plugin installed which formats it reads, opening each of them
// at start-up.
QIcon app_icon() { return QIcon(QPixmap::fromImage(QImage(app_icon_32_xpm))); }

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
    // Another tuning or a capo sounds as the standard notation plays it.
    if (session_->kind() == session_kind::standard) {
      shown_chord shown{chord().chord_text, chord().frets, standard().played(),
                        standard().setup().capo};
      shown.on_strings = session_->on_strings().frets;
      shown.capo_strings = capo_strings_words(standard().setup());
      return shown;
    }
    return shown_chord{chord().chord_text, chord().frets};
  });
  connect_board();
  fit_window_to_session();
  name_by_caption(item(chord_box_id), board::chord_label_at, translated(texts::chord_box_name));
  name_by_caption(item(fret_edit_id), board::fret_label_at, translated(texts::fret_edit_name));
}

void dlg_chords::connect_board() {
  own_size_ = size();
  row_ = new voicing_row(this);
  row_->hide();
  connect(row_, &voicing_row::show_requested, this, &dlg_chords::OnShowVoicing);
  board_ = new board_view(this, picture_font_);
  board_->set_hand(board_hand());
  connect(board_, &board_view::press_requested, this, &dlg_chords::OnPress);
  connect(board_, &board_view::mute_requested, this, &dlg_chords::OnMute);
  connect(board_, &board_view::cycle_requested, this, &dlg_chords::OnCycle);
  connect(board_, &board_view::missed, this, &dlg_chords::OnBoardMissed);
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
    QAction* instrument = window_menu_->addAction(translated(texts::instrument_entry));
    instrument->setObjectName(QStringLiteral("instrument_action"));
    connect(instrument, &QAction::triggered, this, &dlg_chords::OnInstrument);
    window_menu_->addSeparator();
    QAction* song = window_menu_->addAction(translated(texts::song_entry));
    song->setObjectName(QStringLiteral("song_action"));
    connect(song, &QAction::triggered, this, &dlg_chords::OnSong);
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

void dlg_chords::OnSong() {
  if (song_window_ == nullptr) {
    // A box clicked in the song window puts its shape on the board, named as the notation on
    // screen names it.
    song_window_ = new dlg_song(this, [this](const dlg_song::shown_shape& shape) {
      show_song_shape(shape.name, shape.frets);
    }, guitar_);
  }
  song_window_->show();
  song_window_->raise();
  song_window_->activateWindow();
}

void dlg_chords::show_song_shape(const std::string& name, const string_frets& frets) {
  // The page names the shape as read from its own capo; the board sounds it from its capo.
  std::string symbol = name;
  if (const standard::symbol_reading reading = standard::parse_symbol(name); reading.symbol) {
    symbol = standard::spell_symbol(
        guitar_.capo == 0 ? *reading.symbol : song::transposed_symbol(*reading.symbol, guitar_.capo),
        spelling());
  }
  session_->show_shape(symbol, frets, controls_reader()());
  if (session_->kind() == session_kind::standard && standard().has_list()) {
    // The chord box and the start fret say what is on the board, as a pick of the chord would
    // have left them (the shape is not built again), the start fret where the hand is:
    // "Показать аккорд" then shows the same shape where it is a voicing of the list, and the
    // list's nearest where it is the player's own.
    auto* chord_box = item_as<QComboBox>(chord_box_id);
    const QString chord = from_cp1251(standard::spell_symbol(standard().symbol(), spelling()));
    const int entry = chord_box->findText(chord, Qt::MatchExactly | Qt::MatchCaseSensitive);
    chord_box->setCurrentIndex(entry);
    if (entry < 0) chord_box->setEditText(chord);
    item_as<QLineEdit>(fret_edit_id)->setText(QString::number(standard().shown_start_fret()));
  }
  update();
}

void dlg_chords::DoDataExchange(data_exchange& exchange) {
  exchange.integer(fret_edit_id, start_fret_, 0, session_->highest_start_fret());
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
  const bool read = update_data(true, report);
  const bool painting = report == exchange_report::quiet;
  if (!read && painting) tell_after_paint([this] { update_data(true); });
  // The box may hold signs beyond the code page (B♭), which the standard notation reads: the
  // text is handed over as it stands beside the name as the exchange read it.
  const QString typed = item_as<QComboBox>(chord_box_id)->currentText();
  const QByteArray utf8 = typed.toUtf8();
  const build_outcome built =
      session_->build({chord_name_, std::string_view(utf8.constData(), utf8.size())}, start_fret_);
  if (built.built()) return true;
  // The chord on screen stays, and cycling goes on among its tones.
  const QString problem = build_failure_text(built, typed, utf8);
  if (painting) {
    tell_after_paint([problem] { message_box(problem, box_icon::exclamation); });
  } else {
    message_box(problem, box_icon::exclamation);
  }
  return false;
}

void dlg_chords::tell_after_paint(std::function<void()> tell) {
  QTimer::singleShot(0, this, std::move(tell));
}

void dlg_chords::limit_start_fret() {
  // As many digits as the highest start fret has: one in the program's own notation.
  item_as<QLineEdit>(fret_edit_id)
      ->setMaxLength(static_cast<int>(QString::number(session_->highest_start_fret()).size()));
}

control_reader dlg_chords::controls_reader() {
  return [this] {
    update_data(true);
    return control_values{start_fret_, show_incomplete_};
  };
}

void dlg_chords::OnHelp() {
  // The standard notation has a Help page of its own; the program's own notation its Help.
  if (session_->reads_lead_sheet_signs()) {
    dlg_standard_help help(this);
    help.exec();
    return;
  }
  dlg_help help(this);
  help.exec();
}

void dlg_chords::OnAbout() {
  dlg_about about(this);
  about.exec();
}

void dlg_chords::OnSaveChord() {
  // The layouts draw the guitar in standard tuning: a chord on other strings goes out by Export.
  if (session_->kind() == session_kind::standard && !standard().setup().is_standard()) {
    message_box(translated(texts::layouts_standard_only), box_icon::exclamation);
    return;
  }
  // What was last built or recognized: the chord box is not read first.
  dlg_save save(chord().chord_text, chord().frets, this);
  save.exec();
}

void dlg_chords::OnPress(int string, int fret) {
  session_->press(string, fret, controls_reader());
  update();
}

void dlg_chords::OnMute(int string) {
  session_->mute(string, controls_reader());
  update();
}

void dlg_chords::OnCycle(int string) {
  session_->cycle(string);
  update();
}

void dlg_chords::OnShowVoicing(std::size_t index) {
  session_->show_voicing(index);
  update();
}

void dlg_chords::OnBoardMissed(Qt::MouseButton button) {
  // Beside the board nothing is muted, but a typed name's final comma goes ("Am," shows Am).
  if (button == Qt::RightButton) session_->settle();
  update();
}

void dlg_chords::OnShowIncompleteClicked() {
  update_data(true);
  session_->name_again({start_fret_, show_incomplete_});
  update();
}

void dlg_chords::OnChordSelChange() {
  // The build waits for the paint, by which time the chord box shows the chosen entry.
  rebuild_pending_ = true;
  update();
}

void dlg_chords::mousePressEvent(QMouseEvent* event) {
  // The board lies over the whole window; a press that reaches the window itself means what
  // it means on the board.
  board_->click(event->button(), event->position().toPoint());
  template_dialog::mousePressEvent(event);
}

void dlg_chords::resizeEvent(QResizeEvent* event) {
  template_dialog::resizeEvent(event);
  if (board_ != nullptr) board_->resize(size());
  if (row_ != nullptr) place_voicing_row();
}

void dlg_chords::layout_controls() {
  update_data(true, exchange_report::quiet);
  move_to_bottom(fret_edit_id, {100, 15});
  move_to_bottom(show_button_id, {150, 21});
  move_to_bottom(exit_button_id, {125, 260});
  move_to_bottom(help_button_id, {345, 260});
  move_to_bottom(save_button_id, {230, 260});
  move_to_bottom(incomplete_box_id, {190, 0});
  limit_start_fret();
  move_to_bottom(chord_box_id, {5, 15});

  auto* chord_box = item_as<QComboBox>(chord_box_id);
  chord_box->setEditText(QStringLiteral("A"));
  QStringList entries;
  for (const std::string& entry : session_->chord_box_entries()) entries << from_cp1251(entry);
  const QString text = chord_box->currentText();
  chord_box->addItems(entries);
  // Filling the list leaves the edit field and the (empty) selection as they were.
  chord_box->setCurrentIndex(-1);
  chord_box->setEditText(text);
  fit_chord_box_aids();
  // The picture takes the keyboard after the chord box, before the start-fret edit, and stays
  // beneath the controls that have just gone to the bottom.
  setTabOrder(chord_box, board_);
  setTabOrder(board_, row_);
  board_->lower();
  laid_out_ = true;
  place_under_board();
}

void dlg_chords::before_paint() {
  if (need_layout_) layout_controls();
  if (rebuild_pending_) {
    rebuild_pending_ = false;  // before the build, so that a paint beneath its message skips it
    build_from_controls(exchange_report::quiet);
  }
  update_data(true, exchange_report::quiet);
  show_picture();
  need_layout_ = false;
}

bool dlg_chords::event(QEvent* event) {
  // The window's paint comes before the board's, which paints the picture.
  if (event->type() == QEvent::Paint) before_paint();
  return template_dialog::event(event);
}

}  // namespace zelkor
