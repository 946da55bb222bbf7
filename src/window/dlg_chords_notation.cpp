// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's choices of notation, spelling and hand: their menu entries, the standard
// notation's chord box and builds, stepping through the voicings, and the picture they draw.
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QValidator>
#include <array>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/data_exchange.h"
#include "dialog_kit/desktop.h"
#include "recognize/chord_edits.h"
#include "standard/chord_types.h"
#include "window/board/board_painter.h"
#include "window/board/board_view.h"
#include "window/board/diagram_marks.h"
#include "window/dialog_templates.h"
#include "window/dlg_chords.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

// The types the chord box lists for each root in the standard notation, in the dictionary's
// order of rank: the triads, sevenths, suspensions, sixths and ninths of everyday songs.
constexpr std::array<std::string_view, 22> common_types{
    "",    "m",     "5",    "7",    "m7",   "maj7",  "sus4",  "sus2",  "6", "m6", "dim",
    "aug", "7sus4", "add9", "m7b5", "dim7", "madd9", "mmaj7", "7sus2", "9", "m9", "maj9"};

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

QAction* checkable(QObject* parent, const ui_text& text, const char* name, bool checked) {
  auto* action = new QAction(translated(text), parent);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

}  // namespace

void dlg_chords::make_notation_actions() {
  settings_ = load_settings();
  actions_.standard =
      checkable(this, texts::standard_entry, "standard_action", standard_notation());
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

  auto* chord_box = item_as<QComboBox>(chord_box_id);
  classic_validator_ = chord_box->validator();
  standard_validator_ = new symbol_validator(chord_box);
  if (standard_notation()) {
    // The run starts from A, shown as the standard notation shows a chord.
    classic_chord_ = chord_;
    chord_box->setValidator(standard_validator_);
    standard_.show(*standard::parse_symbol("A").symbol, 0, spelling(), chord_);
  }
  for (QAction* action : {actions_.sharps, actions_.flats, actions_.next, actions_.previous})
    action->setEnabled(standard_notation());
}

void dlg_chords::add_notation_entries(QMenu* menu) {
  menu->addSeparator();
  menu->addAction(actions_.standard);
  menu->addAction(actions_.sharps);
  menu->addAction(actions_.flats);
  menu->addSeparator();
  menu->addAction(actions_.next);
  menu->addAction(actions_.previous);
  menu->addSeparator();
  menu->addAction(actions_.left_handed);
}

std::vector<std::string> dlg_chords::chord_box_entries() const {
  std::vector<std::string> entries;
  if (!standard_notation()) {
    for (const std::string& entry : combo_entries()) entries.push_back(entry);
    return entries;
  }
  for (int root = 0; root < 12; ++root) {
    for (std::string_view type : common_types) {
      const std::optional<int> row = standard::find_type(type);
      if (row) entries.push_back(standard::spell_symbol({root, *row, std::nullopt}, spelling()));
    }
  }
  return entries;
}

void dlg_chords::fill_chord_box() {
  auto* chord_box = item_as<QComboBox>(chord_box_id);
  const QString text = chord_box->currentText();
  QStringList entries;
  for (const std::string& entry : chord_box_entries()) entries << from_cp1251(entry);
  chord_box->clear();
  chord_box->addItems(entries);
  chord_box->setCurrentIndex(-1);
  chord_box->setEditText(text);
}

bool dlg_chords::build_standard_from_controls(exchange_report report) {
  const bool read = update_data(true, report);
  const bool painting = report == exchange_report::quiet;
  if (!read && painting) QTimer::singleShot(0, this, [this] { update_data(true); });
  // The box may hold signs beyond the code page (B♭), so it is read here as it stands.
  const QString typed = item_as<QComboBox>(chord_box_id)->currentText();
  const QByteArray utf8 = typed.toUtf8();
  const standard::symbol_reading reading =
      standard::parse_symbol(std::string_view(utf8.constData(), utf8.size()));
  QString problem;
  if (!reading.symbol) {
    problem = refusal_message(typed, utf8, reading.error);
  } else {
    const QString chord =
        QString::fromStdString(standard::spell_symbol(*reading.symbol, spelling()));
    switch (standard_.show(*reading.symbol, start_fret_, spelling(), chord_)) {
      case standard_failure::none:
        return true;
      case standard_failure::no_voicing:
        problem = translated(texts::no_voicing).arg(chord);
        break;
      case standard_failure::nothing_from_start_fret:
        problem = translated(texts::nothing_from_start_fret).arg(chord).arg(start_fret_);
        break;
    }
  }
  // The chord on screen stays, as with a name the program's own notation does not read.
  if (painting) {
    QTimer::singleShot(0, this, [problem] { message_box(problem, box_icon::exclamation); });
  } else {
    message_box(problem, box_icon::exclamation);
  }
  return false;
}

void dlg_chords::OnNotationToggled(bool standard) {
  settings_.chords = standard ? notation::standard : notation::classic;
  apply_notation();
  store_choices();
  update();
}

void dlg_chords::apply_notation() {
  auto* chord_box = item_as<QComboBox>(chord_box_id);
  standard_.clear();
  if (standard_notation()) {
    // The fingering stays and is named anew; the chord as it was comes back on the way back.
    classic_chord_ = chord_;
    chord_.chord_text = standard_chord_text(chord_.frets, spelling());
    chord_box->setValidator(standard_validator_);
  } else {
    if (classic_chord_ && classic_chord_->frets == chord_.frets) {
      chord_ = *classic_chord_;
    } else {
      update_data(true);
      name_again(chord_, show_incomplete_);
    }
    classic_chord_.reset();
    // What the code page cannot hold leaves the box with its signs written as the program's
    // own names write them.
    QString text = chord_box->currentText();
    text.replace(QString::fromUtf8("♯"), QStringLiteral("#"));
    text.replace(QString::fromUtf8("♭"), QStringLiteral("b"));
    if (!to_cp1251(text)) text.clear();
    chord_box->setValidator(classic_validator_);
    chord_box->setEditText(text);
  }
  for (QAction* action : {actions_.sharps, actions_.flats, actions_.next, actions_.previous})
    action->setEnabled(standard_notation());
  if (!need_layout_) fill_chord_box();  // before the first paint, its layout fills the list
}

void dlg_chords::OnAccidentalsToggled() {
  settings_.roots = actions_.sharps->isChecked()  ? accidentals::sharps
                    : actions_.flats->isChecked() ? accidentals::flats
                                                  : accidentals::automatic;
  if (standard_notation()) {
    standard_.respell(chord_, spelling());
    if (!need_layout_) fill_chord_box();
  }
  store_choices();
  update();
}

void dlg_chords::OnLeftHandedToggled(bool left_handed) {
  settings_.left_handed = left_handed;
  store_choices();
  update();
}

void dlg_chords::OnNextVoicing() { step_voicing(1); }

void dlg_chords::OnPreviousVoicing() { step_voicing(-1); }

void dlg_chords::step_voicing(int by) {
  if (!standard_notation()) return;
  if (!standard_.has_list()) {
    // Nothing shown yet in this notation: the first step shows the chord box's chord.
    OnShowChord();
    return;
  }
  standard_.step(by, spelling(), chord_);
  update();
}

void dlg_chords::store_choices() {
  const std::optional<settings_problem> problem = store_settings(settings_);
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

void dlg_chords::draw_picture(QPainter& painter) {
  board_picture picture = picture_of(chord_);
  picture.hand = board_hand();
  diagram_marks marks;
  if (standard_notation()) {
    const hand_shape shape = standard_.shape_of(chord_.frets);
    marks = {shape.fingers, shape.bar};
    picture.diagram = &marks;
    picture.chord_line_note = standard_.chord_line_note();
  }
  draw_board(painter, picture, picture_font_);
  board_->show_picture(picture);
}

}  // namespace zelkor
