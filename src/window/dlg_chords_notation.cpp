// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's choices of notation, spelling and hand: their menu entries, the chord box
// of each notation, swapping the chord session, stepping through the voicings, and what the
// board is handed to draw.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "dialog_kit/cp1251.h"
#include "export/chord_box.h"
#include "export/fingered_box.h"
#include "dialog_kit/desktop.h"
#include "standard/chord_types.h"
#include "window/board/board_painter.h"
#include "window/board/board_view.h"
#include "window/board/diagram_marks.h"
#include "window/board/voicing_row.h"
#include "window/dialog_templates.h"
#include "window/dlg_chords.h"
#include "window/dlg_instrument.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

session_kind session_kind_of(notation chords) {
  return chords == notation::standard ? session_kind::standard : session_kind::classic;
}

// The standard notation's chord box takes what the code page holds and, beyond it, the signs
// lead sheets write: ♯ ♭ − and those of the dictionary's aliases (Δ ø).
class symbol_validator final : public QValidator {
 public:
  explicit symbol_validator(QObject* parent) : QValidator(parent) {
    signs_ = QString::fromUtf8("♯♭−");
    for (const standard::chord_type& type : standard::chord_types) {
      for (const QChar c :
           QString::fromUtf8(type.aliases.data(), static_cast<qsizetype>(type.aliases.size()))) {
        if (c.unicode() > 0x7f && !signs_.contains(c)) signs_ += c;
      }
    }
  }

  State validate(QString& input, int&) const override {
    for (const QChar c : input) {
      if (!signs_.contains(c) && !to_cp1251(QString(c))) return Invalid;
    }
    return Acceptable;
  }

 private:
  QString signs_;
};

// The chord box's list drawn by its own delegate, with a line above the first entry of each
// group: the roots of the standard notation, each with its types.
class grouped_entries final : public QAbstractItemDelegate {
 public:
  grouped_entries(QAbstractItemDelegate* plain, QObject* parent)
      : QAbstractItemDelegate(parent), plain_(plain) {}

  void set_starts(std::vector<std::size_t> starts) { starts_ = std::move(starts); }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    plain_->paint(painter, option, index);
    const auto row = static_cast<std::size_t>(index.row());
    if (row == 0 || std::find(starts_.begin(), starts_.end(), row) == starts_.end()) return;
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->drawLine(option.rect.topLeft(), option.rect.topRight());
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return plain_->sizeHint(option, index);
  }

 private:
  QAbstractItemDelegate* plain_;
  std::vector<std::size_t> starts_;
};

// Enter on a name that the completion has finished takes the finished name and goes on to
// the window, which builds it: Qt's line edit would only take the completion and stop there.
class enter_takes_completion final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The box takes the keys and hands them to its line edit, which may have them itself.
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (auto* box = qobject_cast<QComboBox*>(watched)) edit = box->lineEdit();
    if (edit == nullptr || (key != Qt::Key_Return && key != Qt::Key_Enter)) return false;
    if (edit->hasSelectedText() && edit->selectionEnd() == edit->text().size()) {
      edit->deselect();
      edit->end(false);
    }
    return false;
  }
};

QAction* checkable(QObject* parent, const ui_text& text, const char* name, bool checked) {
  auto* action = new QAction(translated(text), parent);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

}  // namespace

void dlg_chords::make_notation_actions() {
  settings_ = starting_settings();
  actions_.standard = checkable(this, texts::standard_entry, "standard_action",
                                settings_.chords == notation::standard);
  actions_.sharps =
      checkable(this, texts::sharps_entry, "sharps_action", settings_.roots == accidentals::sharps);
  actions_.flats =
      checkable(this, texts::flats_entry, "flats_action", settings_.roots == accidentals::flats);
  actions_.left_handed =
      checkable(this, texts::left_handed_entry, "left_handed_action", settings_.left_handed);
  actions_.next = new QAction(translated(texts::next_voicing_entry), this);
  actions_.next->setObjectName(QStringLiteral("next_voicing_action"));
  actions_.next->setShortcut(QKeySequence(Qt::Key_PageDown));
  actions_.previous = new QAction(translated(texts::previous_voicing_entry), this);
  actions_.previous->setObjectName(QStringLiteral("previous_voicing_action"));
  actions_.previous->setShortcut(QKeySequence(Qt::Key_PageUp));
  actions_.whole_list = checkable(this, texts::whole_list_entry, "whole_list_action",
                                  settings_.all_voicings);
  // On the window itself, so that the keys step whether or not the menu was ever opened.
  addAction(actions_.next);
  addAction(actions_.previous);

  connect(actions_.standard, &QAction::triggered, this, &dlg_chords::OnNotationToggled);
  connect(actions_.sharps, &QAction::triggered, this, [this](bool on) {
    if (on) actions_.flats->setChecked(false);
    OnAccidentalsToggled();
  });
  connect(actions_.flats, &QAction::triggered, this, [this](bool on) {
    if (on) actions_.sharps->setChecked(false);
    OnAccidentalsToggled();
  });
  connect(actions_.left_handed, &QAction::triggered, this, &dlg_chords::OnLeftHandedToggled);
  connect(actions_.next, &QAction::triggered, this, &dlg_chords::OnNextVoicing);
  connect(actions_.previous, &QAction::triggered, this, &dlg_chords::OnPreviousVoicing);
  connect(actions_.whole_list, &QAction::triggered, this, &dlg_chords::OnWholeListToggled);

  auto* chord_box = item_as<QComboBox>(chord_box_id);
  classic_validator_ = chord_box->validator();
  standard_validator_ = new symbol_validator(chord_box);
  guitar_ = kept_guitar_setup();
  session_ = session_after(nullptr);
  session_->set_whole_list(actions_.whole_list->isChecked());
  fit_chord_box_to_session();
}

void dlg_chords::add_notation_entries(QMenu* menu) {
  menu->addSeparator();
  menu->addAction(actions_.standard);
  menu->addAction(actions_.sharps);
  menu->addAction(actions_.flats);
  menu->addSeparator();
  menu->addAction(actions_.next);
  menu->addAction(actions_.previous);
  menu->addAction(actions_.whole_list);
  menu->addSeparator();
  menu->addAction(actions_.left_handed);
}

void dlg_chords::fill_chord_box() {
  auto* chord_box = item_as<QComboBox>(chord_box_id);
  const QString text = chord_box->currentText();
  QStringList entries;
  for (const std::string& entry : session_->chord_box_entries()) entries << from_cp1251(entry);
  chord_box->clear();
  chord_box->addItems(entries);
  chord_box->setCurrentIndex(-1);
  chord_box->setEditText(text);
  fit_chord_box_aids();
}

void dlg_chords::fit_chord_box_aids() {
  auto* chord_box = item_as<QComboBox>(chord_box_id);
  if (plain_delegate_ == nullptr) {
    plain_delegate_ = chord_box->itemDelegate();
    grouped_delegate_ = new grouped_entries(plain_delegate_, chord_box);
  }
  const std::vector<std::size_t> starts = session_->chord_box_group_starts();
  static_cast<grouped_entries*>(grouped_delegate_)->set_starts(starts);
  QAbstractItemDelegate* delegate = starts.empty() ? plain_delegate_ : grouped_delegate_;
  if (chord_box->itemDelegate() != delegate) chord_box->setItemDelegate(delegate);

  if (completion_keys_ == nullptr) completion_keys_ = new enter_takes_completion(chord_box);
  for (QObject* target :
       {static_cast<QObject*>(chord_box), static_cast<QObject*>(chord_box->lineEdit())})
    target->removeEventFilter(completion_keys_);
  if (!session_->completes_names()) {
    chord_box->setCompleter(nullptr);
    return;
  }
  for (QObject* target :
       {static_cast<QObject*>(chord_box), static_cast<QObject*>(chord_box->lineEdit())})
    target->installEventFilter(completion_keys_);
  // Typing completes to the list's names: the roots in the order of their names, so that a
  // root comes before the roots it begins ("B" before "Bb", "E" before "Eb"), each with its
  // types in the list's order of rank ("Cma" completes to Cmaj7). What is typed in full stays.
  std::vector<QStringList> groups;
  for (int row = 0; row < chord_box->count(); ++row) {
    if (groups.empty() ||
        std::find(starts.begin(), starts.end(), static_cast<std::size_t>(row)) != starts.end()) {
      groups.emplace_back();
    }
    groups.back() << chord_box->itemText(row);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const QStringList& a, const QStringList& b) {
    return a.front() < b.front();
  });
  QStringList names;
  for (const QStringList& group : groups) names += group;
  if (completer_ == nullptr) {
    completer_ = new QCompleter(new QStringListModel(chord_box), chord_box);
    completer_->setCompletionMode(QCompleter::InlineCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setModelSorting(QCompleter::UnsortedModel);
  }
  static_cast<QStringListModel*>(completer_->model())->setStringList(names);
  if (chord_box->completer() != completer_) chord_box->setCompleter(completer_);
}

void dlg_chords::OnNotationToggled(bool standard) {
  settings_.chords = standard ? notation::standard : notation::classic;
  apply_notation();
  store_choices();
  update();
}

std::unique_ptr<chord_session> dlg_chords::session_after(const chord_session* before) {
  if (settings_.chords == notation::standard)
    return make_standard_session(spelling(), before, board_frets, guitar_);
  return make_session(session_kind_of(settings_.chords), spelling(), before, controls_reader(),
                      board_frets);
}

void dlg_chords::apply_notation() {
  // The fingering stays and is named anew; the chord as it was comes back on the way back.
  session_ = session_after(session_.get());
  session_->set_whole_list(actions_.whole_list->isChecked());
  fit_chord_box_to_session();
  auto* chord_box = item_as<QComboBox>(chord_box_id);
  if (!session_->reads_lead_sheet_signs()) {
    // What the code page cannot hold leaves the box with its signs written as the program's
    // own names write them.
    QString text = chord_box->currentText();
    text.replace(QString::fromUtf8("♯"), QStringLiteral("#"));
    text.replace(QString::fromUtf8("♭"), QStringLiteral("b"));
    if (!to_cp1251(text)) text.clear();
    chord_box->setEditText(text);
  }
  if (!need_layout_) fill_chord_box();  // before the first paint, its layout fills the list
}

void dlg_chords::fit_chord_box_to_session() {
  item_as<QComboBox>(chord_box_id)
      ->setValidator(session_->reads_lead_sheet_signs() ? standard_validator_ : classic_validator_);
  for (QAction* action : {actions_.sharps, actions_.flats}) {
    action->setEnabled(session_->follows_spelling());
  }
  for (QAction* action : {actions_.next, actions_.previous, actions_.whole_list}) {
    action->setEnabled(session_->offers_voicings());
  }
  if (!need_layout_) limit_start_fret();  // before the first paint, its layout limits it
  if (row_ != nullptr) fit_window_to_session();  // made with the board, after the session
}

int dlg_chords::shift_of_strings() const {
  return board::layout_of(session_->strings()).shift();
}

void dlg_chords::place_under_board() {
  if (!laid_out_) return;  // the layout puts them in their own place, then here
  const int shift = shift_of_strings();
  const int by = shift - board_shift_;
  if (by == 0) return;
  for (const int id : {exit_button_id, help_button_id, save_button_id}) {
    QWidget* button = item(id);
    button->move(button->x(), button->y() + by);
  }
  menu_button_->move(menu_button_->x(), menu_button_->y() + by);
  board_shift_ = shift;
}

void dlg_chords::fit_window_to_session() {
  board_->set_strings(board::layout_of(session_->strings()));
  place_under_board();
  if (!session_->offers_voicings()) {
    row_->hide();
    setFixedSize(own_size_);
    return;
  }
  // Under the buttons, the row of boxes; wider windows show more of them.
  const int shift = shift_of_strings();
  const QSize smallest(own_size_.width(),
                       own_size_.height() + shift + voicing_row::row_height + 6);
  setMinimumSize(smallest);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The window keeps the height the user gave it, less what fewer strings take away.
  QSize wanted = size().expandedTo(smallest);
  if (wanted.height() > smallest.height() && row_->isVisible() && shift < row_shift_)
    wanted.setHeight(std::max(smallest.height(), wanted.height() - (row_shift_ - shift)));
  row_shift_ = shift;
  resize(wanted);
  place_voicing_row();
  row_->show();
}

void dlg_chords::place_voicing_row() {
  const int top = own_size_.height() + shift_of_strings();
  row_->setGeometry(4, top, width() - 8, height() - top - 4);
}

void dlg_chords::show_voicing_row() {
  if (!row_->isVisible() && !session_->offers_voicings()) return;
  const std::optional<voicing_position> at = session_->position();
  const std::optional<std::size_t> shown =
      at ? std::optional<std::size_t>(at->number - 1) : std::nullopt;
  row_->show_list(session_->voicing_count(), shown, session_->list_version(),
                  [this](std::size_t index) {
                    const voicing_box box = session_->box_of(index);
                    voicing_row::box made;
                    // The guitar's box as it always was; another instrument's strings in its
                    // own box, as many as it has.
                    made.svg = session_->strings() == standard_guitar
                                   ? chord_box_svg(fingered_chord_box(box.name, box.frets)).bytes
                                   : chord_box_svg(fingered_instrument_box(
                                                       box.name, box.on_strings,
                                                       session_->strings(), {}))
                                         .bytes;
                    made.partial = box.partial;
                    made.base_fret = window_of(box.on_strings).base_fret;
                    std::array<std::string_view, most_strings> notes;
                    for (std::size_t s = 0; s < notes.size(); ++s)
                      notes[s] = box.notes_on_strings[s];
                    made.description = describe_fingering(box.on_strings, notes);
                    return made;
                  });
}

void dlg_chords::OnAccidentalsToggled() {
  settings_.roots = actions_.sharps->isChecked()  ? accidentals::sharps
                    : actions_.flats->isChecked() ? accidentals::flats
                                                  : accidentals::automatic;
  if (session_->respell(spelling()) && !need_layout_) fill_chord_box();
  store_choices();
  update();
}

void dlg_chords::OnLeftHandedToggled(bool left_handed) {
  settings_.left_handed = left_handed;
  board_->set_hand(board_hand());
  store_choices();
  update();
}

void dlg_chords::OnWholeListToggled(bool whole) {
  settings_.all_voicings = whole;
  if (session_->set_whole_list(whole)) update();
  store_choices();
}

void dlg_chords::OnNextVoicing() { step_voicing(1); }

void dlg_chords::OnPreviousVoicing() { step_voicing(-1); }

void dlg_chords::step_voicing(int by) {
  if (!session_->offers_voicings()) return;
  if (!session_->has_list()) {
    // Nothing shown yet in this notation: the first step shows the chord box's chord.
    OnShowChord();
    return;
  }
  session_->step(by);
  update();
}

void dlg_chords::store_choices() { tell_settings_problem(store_settings(settings_)); }

void dlg_chords::tell_settings_problem(const std::optional<settings_problem>& problem) {
  if (!problem) return;
  const QString path = QString::fromStdString(problem->path);
  const QString reason =
      translated(texts::save_errors_context, describe_error_code(problem->error_code));
  QString text;
  switch (problem->what) {
    case settings_problem::kind::not_saved:
      text = translated(texts::settings_not_saved).arg(path, reason);
      break;
    case settings_problem::kind::unsafe_folder:
      text = translated(texts::settings_folder_refused).arg(path, reason);
      break;
    case settings_problem::kind::too_large:
      text = translated(texts::settings_too_large).arg(path);
      break;
  }
  message_box(text, box_icon::exclamation);
}

QString dlg_chords::chord_line_note() const {
  const std::optional<voicing_position> at = session_->position();
  if (!at) return {};
  return translated(texts::voicing_note)
      .arg(static_cast<qulonglong>(at->number))
      .arg(static_cast<qulonglong>(at->count));
}

void dlg_chords::show_picture() {
  board_picture picture = picture_of(chord());
  // The standard notation plays the chord on the instrument's strings, as many as it has.
  const strings_chord shown = session_->on_strings();
  picture.frets = shown.frets;
  for (std::size_t s = 0; s < shown.note_names.size(); ++s) picture.note_names[s] = shown.note_names[s];
  picture.strings = board::layout_of(session_->strings());
  picture.hand = board_hand();
  diagram_marks marks;
  if (const std::optional<hand_shape> shape = session_->diagram()) {
    marks = {shape->fingers, shape->bar};
    picture.diagram = &marks;
  }
  picture.chord_line_note = chord_line_note();
  // A voicing of the list says whether it is a full shape; an edited fingering, whether a hand
  // can hold it.
  if (const std::optional<voicing_position> at = session_->position()) {
    picture.chord_line_remark =
        translated(at->full ? texts::full_shape_note : texts::partial_shape_note);
  } else if (!session_->hand_can_hold()) {
    picture.chord_line_remark = translated(texts::out_of_hand_note);
  }
  if (session_->kind() == session_kind::standard && !guitar_.is_standard()) {
    const std::vector<std::string> letters = tuning_letters(guitar_.tuning);
    std::copy(letters.begin(), letters.end(), picture.open_names.begin());
    picture.chord_line_tuning = tuning_note(guitar_);
  }
  board_->show_picture(picture);
  show_voicing_row();
}

}  // namespace zelkor
