// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument window: a tuning by name or by its notes, and a capo.
#include "window/dlg_instrument.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "dialog_kit/translation.h"
#include "model/tunings.h"
#include "window/notation_settings.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

// The tunings' names in the window: the preset's own where guitarists say it so, else a text
// of the catalogue.
QString preset_name(std::string_view name) {
  if (name == "standard") return translated(texts::tuning_standard);
  if (name == "half-step-down") return translated(texts::tuning_half_step_down);
  if (name == "whole-step-down") return translated(texts::tuning_whole_step_down);
  if (name == "drop-d") return QStringLiteral("Drop D");
  if (name == "double-drop-d") return QStringLiteral("Double drop D");
  if (name == "dadgad") return QStringLiteral("DADGAD");
  if (name == "open-d") return QStringLiteral("Open D");
  if (name == "open-g") return QStringLiteral("Open G");
  if (name == "open-e") return QStringLiteral("Open E");
  if (name == "open-c") return QStringLiteral("Open C");
  // A preset without a line above still appears, under its bare name from the table. The length is
  // passed along because a string_view need not end in a null.
  return QString::fromLatin1(name.data(), static_cast<int>(name.size()));
}

// The index of the preset with these notes in guitar_tunings(), or -1.
int preset_index(const instrument& tuning) {
  // The first preset with equal strings wins. For the six-string guitar this index is also the row
  // in the tuning list, since fill_tunings adds the presets in the same order.
  const auto presets = guitar_tunings();
  for (std::size_t k = 0; k < presets.size(); ++k) {
    if (presets[k].strings == tuning) return static_cast<int>(k);
  }
  return -1;
}

// tuning_text's notes, each with its octave; a tuning written with flats anywhere has flats
// everywhere ("Eb2 Ab2 Db3 Gb3 Bb3 Eb4", not "... C#3 F#3 ...").
QStringList written_notes(const instrument& tuning) {
  // The split counts on tuning_text putting one space between notes; each piece is then a letter,
  // an optional sign and an octave.
  QStringList notes = QString::fromStdString(tuning_text(tuning)).split(QLatin1Char(' '));
  // One flat is enough to turn the sharps of the whole tuning; without any, the notes stay as
  // tuning_text wrote them.
  const bool flats = std::any_of(notes.begin(), notes.end(), [](const QString& n) {
    return n.size() > 1 && n[1] == QLatin1Char('b');
  });
  if (!flats) return notes;
  static const QString letters = QStringLiteral("CDEFGAB");
  for (QString& n : notes) {
    // Naturals and flats pass unchanged.
    if (n.size() < 2 || n[1] != QLatin1Char('#')) continue;
    const qsizetype letter = letters.indexOf(n[0]);
    // E and B are left out because the next letter is only a half step above them: E# sounds as F,
    // not Fb, and B# would also change the octave number.
    if (letter < 0 || n[0] == QLatin1Char('E') || n[0] == QLatin1Char('B')) continue;
    // A sharp becomes the flat of the next letter: "C#3" has letter 0, so it turns into
    // letters[1], "b" and the rest, "Db3". "A#2" gives "Bb2"; the octave stays right because
    // octaves turn over at C, which this step does not cross.
    n = QString(letters[(letter + 1) % 7]) + QLatin1Char('b') + n.mid(2);
  }
  return notes;
}

// The notes field is filled with this text and the tuning is read back from it on OK, so the form
// must remain one that typed_tuning accepts.
QString written_tuning(const instrument& tuning) { return written_notes(tuning).join(QLatin1Char(' ')); }

}  // namespace

// Reads six notes for the standard guitar. Blank text, a character outside ASCII, a hyphen, notes
// that read_tuning cannot read and a wrong number of strings all give nullopt, which the window
// treats as unreadable.
std::optional<instrument> typed_guitar_tuning(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  for (const QChar c : trimmed) {
    // Checked before toLatin1, which would replace what it cannot hold instead of reporting it.
    if (c.unicode() > 0x7F) return std::nullopt;
  }
  // Notes only: a preset's name is chosen in the list, not typed.
  for (const QChar c : trimmed) {
    // The hyphen is what gives away names such as "half-step-down".
    if (c == QLatin1Char('-')) return std::nullopt;
  }
  // The bytes need a name of their own: read_tuning gets a view into them, not a copy.
  const QByteArray ascii = trimmed.toLatin1();
  tuning_reading read =
      read_tuning(std::string_view(ascii.constData(), static_cast<std::size_t>(ascii.size())),
                  standard_guitar, true);
  if (!read.strings || read.strings->count != string_count) return std::nullopt;
  return read.strings;
}

// Reads typed notes for the chosen instrument. The six-string guitar goes to typed_guitar_tuning;
// the others pass a list of allowed characters first, so "ukulele" already stops at its "u".
std::optional<instrument> typed_tuning(const QString& text, const instrument_preset& on) {
  if (on.strings == standard_guitar) return typed_guitar_tuning(text);
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  // Notes only: letters A..G, signs, octaves and what stands between them; a preset's name is
  // chosen in the list, not typed.
  static const QString note_characters = QStringLiteral("ABCDEFGabcdefg#0123456789, ");
  // The allowed characters are all ASCII, so the conversion below loses nothing.
  for (const QChar c : trimmed) {
    if (!note_characters.contains(c)) return std::nullopt;
  }
  const QByteArray ascii = trimmed.toLatin1();
  const tuning_reading read =
      read_tuning(std::string_view(ascii.constData(), static_cast<std::size_t>(ascii.size())),
                  on.strings, true);
  // Readable notes are still refused if there are too few or too many: three notes do not tune a
  // four-string instrument.
  if (!read.strings || read.strings->count != on.strings.count) return std::nullopt;
  return read.strings;
}

// Any name without a line here is titled as the six-string guitar, so a new instrument preset
// needs its line here and in instrument_word.
QString instrument_title(std::string_view preset) {
  if (preset == "seven-string") return translated(texts::seven_string_guitar);
  if (preset == "ukulele") return translated(texts::ukulele);
  if (preset == "low-g-ukulele") return translated(texts::low_g_ukulele);
  if (preset == "baritone-ukulele") return translated(texts::baritone_ukulele);
  if (preset == "mandolin") return translated(texts::mandolin);
  if (preset == "banjo") return translated(texts::banjo);
  return translated(texts::six_string_guitar);
}

// The short name for the chord line. It is empty for the six-string guitar, which tuning_note
// leaves unnamed.
QString instrument_word(std::string_view preset) {
  if (preset == "seven-string") return translated(texts::seven_string_word);
  if (preset == "ukulele") return translated(texts::ukulele_word);
  if (preset == "low-g-ukulele") return translated(texts::low_g_ukulele_word);
  if (preset == "baritone-ukulele") return translated(texts::baritone_ukulele_word);
  if (preset == "mandolin") return translated(texts::mandolin_word);
  if (preset == "banjo") return translated(texts::banjo_word);
  return {};
}

// Note names without octaves, the highest string first: index 0 holds the last of the written
// notes. Callers that show them from the lowest string must walk them backwards.
std::vector<std::string> tuning_letters(const instrument& tuning) {
  std::vector<std::string> letters(static_cast<std::size_t>(tuning.count));
  const QStringList notes = written_notes(tuning);  // the lowest string first
  for (qsizetype k = 0; k < notes.size() && k < tuning.count; ++k) {
    // Digits and a minus sign are the octave and come off the end: "Eb2" becomes "Eb".
    QString name = notes[k];
    while (!name.isEmpty() && (name.back().isDigit() || name.back() == QLatin1Char('-'))) name.chop(1);
    // This turns the order round: of six notes, the first (k = 0) goes to index 5 and the last to
    // index 0.
    letters[static_cast<std::size_t>(notes.size() - 1 - k)] = name.toStdString();
  }
  return letters;
}

// A preset's name if the notes match one, otherwise the letters run together from the lowest
// string: C2 G2 D3 G3 B3 E4 gives "CGDGBE" when no preset has those notes.
QString tuning_name(const instrument& tuning) {
  const int index = preset_index(tuning);
  if (index >= 0) return preset_name(guitar_tunings()[static_cast<std::size_t>(index)].name);
  QString letters;
  const std::vector<std::string> names = tuning_letters(tuning);
  for (auto name = names.rbegin(); name != names.rend(); ++name)
    letters += QString::fromStdString(*name);
  return letters;
}

// The remark about instrument, tuning and capo, ready to be appended, hence its leading space.
// "Drop D" without a capo gives " (Drop D)"; the standard guitar without a capo gives an empty
// string.
QString tuning_note(const guitar_setup& setup) {
  QStringList parts;
  // An unknown preset name gives null here and is then handled as a guitar, by its tuning alone.
  const instrument_preset* preset = instrument_named(setup.preset);
  if (preset != nullptr && preset->strings != standard_guitar) {
    // Another instrument by its name, then its tuning where it is not the usual one.
    parts << instrument_word(setup.preset);
    if (setup.tuning != preset->strings) parts << tuning_name(setup.tuning);
  } else if (setup.tuning != standard_guitar) {
    parts << tuning_name(setup.tuning);
  }
  // Empty words mean either a capo over all strings or no capo, so the fret decides between those
  // two below.
  const std::string under = capo_strings_words(setup);
  if (!under.empty()) {
    parts << translated(texts::tuning_partial_capo_note)
                 .arg(setup.capo)
                 .arg(QString::fromStdString(under));
  } else if (setup.capo > 0) {
    parts << translated(texts::tuning_capo_note).arg(setup.capo);
  }
  if (parts.isEmpty()) return {};
  return QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The order matters: the instrument is selected before the tunings are filled, because
// fill_tunings and notes_tip ask chosen_instrument(), and the signals are connected only after the
// fields hold the given setup.
dlg_instrument::dlg_instrument(QWidget* parent, const guitar_setup& setup, standard::spelling how)
    : QDialog(parent), how_(how) {
  setObjectName(QStringLiteral("instrument_dialog"));
  setWindowTitle(translated(texts::instrument_caption));
  auto* form = new QFormLayout;

  instruments_ = new QComboBox(this);
  instruments_->setObjectName(QStringLiteral("instrument_box"));
  int chosen_instrument = 0;
  for (const instrument_preset& preset : instrument_presets()) {
    // The count before adding is the row this preset is about to get. A name that matches none
    // leaves the first row chosen.
    if (preset.name == setup.preset) chosen_instrument = instruments_->count();
    instruments_->addItem(instrument_title(preset.name));
  }
  instruments_->setCurrentIndex(chosen_instrument);
  auto* instrument_label = new QLabel(translated(texts::instrument_label), this);
  instrument_label->setBuddy(instruments_);
  form->addRow(instrument_label, instruments_);

  tunings_ = new QComboBox(this);
  tunings_->setObjectName(QStringLiteral("tuning_box"));
  fill_tunings();
  auto* tuning_label = new QLabel(translated(texts::tuning_label), this);
  tuning_label->setBuddy(tunings_);
  form->addRow(tuning_label, tunings_);

  notes_ = new QLineEdit(this);
  notes_->setObjectName(QStringLiteral("string_notes_edit"));
  notes_->setToolTip(notes_tip());
  notes_->setText(written_tuning(setup.tuning));
  auto* notes_label = new QLabel(translated(texts::string_notes_label), this);
  notes_label->setBuddy(notes_);
  form->addRow(notes_label, notes_);

  capo_ = new QSpinBox(this);
  capo_->setObjectName(QStringLiteral("capo_box"));
  // Zero stands for no capo and is shown as the special text instead of a number.
  capo_->setRange(0, 12);
  capo_->setSpecialValueText(translated(texts::guitar_capo_off));
  // "на %1 ладу": the number stands inside the words.
  const QString at = translated(texts::guitar_capo_at);
  // The text is cut around its marker: "на " becomes the prefix and " ладу" the suffix, the 2
  // skipping "%1" itself. Each translation has to contain the marker.
  const qsizetype mark = at.indexOf(QStringLiteral("%1"));
  capo_->setPrefix(at.left(mark));
  capo_->setSuffix(at.mid(mark + 2));
  capo_->setValue(setup.capo);
  auto* capo_label = new QLabel(translated(texts::guitar_capo_label), this);
  capo_label->setBuddy(capo_);
  form->addRow(capo_label, capo_);

  capo_strings_ = new QLineEdit(this);
  capo_strings_->setObjectName(QStringLiteral("capo_strings_edit"));
  capo_strings_->setPlaceholderText(translated(texts::capo_strings_all));
  capo_strings_->setToolTip(translated(texts::capo_strings_tip));
  capo_strings_->setText(QString::fromStdString(capo_strings_words(setup)));
  auto* capo_strings_label = new QLabel(translated(texts::capo_strings_label), this);
  capo_strings_label->setBuddy(capo_strings_);
  form->addRow(capo_strings_label, capo_strings_);

  problem_ = new QLabel(this);
  problem_->setObjectName(QStringLiteral("tuning_problem"));
  problem_->setWordWrap(true);
  problem_->hide();

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ok_button"));
  ok->setDefault(true);
  buttons->addButton(translated(texts::instrument_cancel), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("cancel_button"));
  // This reaches the window's own accept(), which may keep the window open.
  connect(buttons, &QDialogButtonBox::accepted, this, &dlg_instrument::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &dlg_instrument::reject);

  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addWidget(problem_);
  column->addWidget(buttons);

  // Notes that match no listed tuning select the last row, the user's own.
  const int index = tuning_index(setup.tuning);
  tunings_->setCurrentIndex(index >= 0 ? index : tunings_->count() - 1);
  // activated and textEdited fire for the user's actions only, so the handlers can set the list
  // and the notes without setting each other off. valueChanged also fires for changes made by
  // code.
  connect(instruments_, &QComboBox::activated, this, &dlg_instrument::instrument_picked);
  connect(capo_, &QSpinBox::valueChanged, this, &dlg_instrument::fit_capo_strings);
  // The capo was set before its signal was connected, so the state of the strings field is worked
  // out once by hand.
  fit_capo_strings();
  connect(tunings_, &QComboBox::activated, this, &dlg_instrument::preset_picked);
  connect(notes_, &QLineEdit::textEdited, this, &dlg_instrument::notes_edited);
}

// Rows and presets share one order, so the row is the index. With no row selected the first preset
// answers, and callers need not handle a missing instrument.
const instrument_preset& dlg_instrument::chosen_instrument() const {
  const auto presets = instrument_presets();
  const int index = instruments_->currentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= presets.size()) return presets.front();
  return presets[static_cast<std::size_t>(index)];
}

// Rebuilds the rows for the chosen instrument and loses the selection, so the caller selects a row
// afterwards. Presets come first, in table order, and the user's own tuning is last; tuning_index,
// preset_picked and notes_edited rely on that.
void dlg_instrument::fill_tunings() {
  tunings_->clear();
  const instrument_preset& on = chosen_instrument();
  if (on.strings == standard_guitar) {
    for (const tuning_preset& preset : guitar_tunings()) {
      tunings_->addItem(preset_name(preset.name) + QStringLiteral(" (") +
                        written_tuning(preset.strings) + QLatin1Char(')'));
    }
  } else {
    // Another instrument has its usual tuning, and any other typed.
    tunings_->addItem(translated(texts::tuning_standard) + QStringLiteral(" (") +
                      written_tuning(on.strings) + QLatin1Char(')'));
  }
  tunings_->addItem(translated(texts::tuning_own));
}

// The row of a tuning in the list as fill_tunings built it, or -1, which callers turn into the
// last row.
int dlg_instrument::tuning_index(const instrument& tuning) const {
  if (chosen_instrument().strings == standard_guitar) return preset_index(tuning);
  return tuning == chosen_instrument().strings ? 0 : -1;
}

QString dlg_instrument::notes_tip() const {
  const instrument& strings = chosen_instrument().strings;
  if (strings == standard_guitar) return translated(texts::string_notes_tip);
  return translated(texts::instrument_notes_tip).arg(notes_example(strings));
}

QString dlg_instrument::notes_example(const instrument& strings) {
  QStringList letters;
  // tuning_letters starts at the highest string, so prepending restores the written order: for "G3
  // D4 A4 E5" the letters arrive as E, A, D, G and end as "G D A E".
  for (const std::string& letter : tuning_letters(strings)) letters.prepend(QString::fromStdString(letter));
  return translated(texts::notes_example_or)
      .arg(letters.join(QLatin1Char(' ')), written_tuning(strings));
}

void dlg_instrument::instrument_picked(int) {
  // Another instrument starts from its usual tuning.
  fill_tunings();
  // Selecting a row from code does not call preset_picked, so the notes are written here as well.
  tunings_->setCurrentIndex(0);
  notes_->setText(written_tuning(chosen_instrument().strings));
  notes_->setToolTip(notes_tip());
  problem_->hide();
  fit_capo_strings();
}

void dlg_instrument::fit_capo_strings() {
  // A capo over some strings only sits where every string starts at the nut, and only while
  // there is a capo.
  const bool short_string = chosen_instrument().strings.has_short_string();
  // Switching the capo off only disables the field and keeps its text for when the capo returns;
  // an instrument with a short string clears it.
  if (short_string) capo_strings_->clear();
  capo_strings_->setEnabled(!short_string && capo_->value() > 0);
}

// The strings under the capo as a bit mask. 0 means no restriction, also when the field is blank
// or there is no capo; nullopt means the text cannot be read.
std::optional<unsigned> dlg_instrument::typed_capo_strings(const instrument& strings) const {
  const QString text = capo_strings_->text().trimmed();
  if (text.isEmpty() || capo_->value() == 0) return 0u;
  for (const QChar c : text) {
    if (c.unicode() > 0x7F) return std::nullopt;
  }
  // read_capo wants the fret and the strings in one text: fret 2 with "4" typed becomes "2:4".
  const std::string words = std::to_string(capo_->value()) + ":" + text.toStdString();
  const capo_reading read = read_capo(words, strings);
  if (!read.placed) return std::nullopt;
  // One bit per string, so six strings give 63. A list naming every string is stored as 0, which
  // keeps a full capo in a single form.
  const unsigned every = (1u << static_cast<unsigned>(strings.count)) - 1u;
  return read.placed->strings == every ? 0u : read.placed->strings;
}

void dlg_instrument::preset_picked(int index) {
  // Other instruments have two rows: the usual tuning, which writes its notes, and the user's own,
  // which leaves the field as it is.
  if (chosen_instrument().strings != standard_guitar) {
    if (index == 0) notes_->setText(written_tuning(chosen_instrument().strings));
    problem_->hide();
    return;
  }
  const auto presets = guitar_tunings();
  // The user's own row lies one past the presets and ends here, so the present notes remain as a
  // starting point for editing.
  if (index < 0 || static_cast<std::size_t>(index) >= presets.size()) return;
  notes_->setText(written_tuning(presets[static_cast<std::size_t>(index)].strings));
  problem_->hide();
}

// notes_edited, chosen and accept all read the field through this, so they agree on what counts as
// readable.
std::optional<instrument> dlg_instrument::typed() const {
  return typed_tuning(notes_->text(), chosen_instrument());
}

void dlg_instrument::notes_edited() {
  // The list follows the notes: a preset's notes pick it, any others are the user's own.
  const std::optional<instrument> notes = typed();
  // Half-typed notes are unreadable and also select the user's own row; the text itself is not
  // touched while the user types.
  const int index = notes ? tuning_index(*notes) : -1;
  tunings_->setCurrentIndex(index >= 0 ? index : tunings_->count() - 1);
}

// Reads the fields afresh, so it is asked while the window still exists. After an accepted exec()
// it has a value, because accept() lets the window close only when the same two readings succeed.
std::optional<guitar_setup> dlg_instrument::chosen() const {
  const std::optional<instrument> notes = typed();
  if (!notes) return std::nullopt;
  const std::optional<unsigned> under = typed_capo_strings(*notes);
  if (!under) return std::nullopt;
  return guitar_setup{*notes, capo_->value(), *under, chosen_instrument().name};
}

// Closes the window only if both the notes and the capo's strings can be read. The notes go first
// because the capo's strings are read against that tuning.
void dlg_instrument::accept() {
  const std::optional<instrument> notes = typed();
  if (!notes) {
    // The notes stay as typed, to be mended.
    const instrument& strings = chosen_instrument().strings;
    problem_->setText(strings == standard_guitar
                          ? translated(texts::tuning_unreadable)
                          : translated(texts::instrument_notes_unreadable)
                                .arg(notes_example(strings)));
    problem_->show();
    notes_->setFocus();
    notes_->selectAll();
    return;
  }
  if (!typed_capo_strings(*notes)) {
    // The message names the number of strings in the typed tuning.
    problem_->setText(translated(texts::capo_strings_refused).arg(notes->count));
    problem_->show();
    capo_strings_->setFocus();
    capo_strings_->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace zelkor
