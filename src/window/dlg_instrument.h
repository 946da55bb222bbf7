// SPDX-License-Identifier: GPL-3.0-or-later
// "Инструмент и строй…": the guitar the standard notation plays, its tuning chosen by name or
// typed as six notes, and a capo.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/tunings.h"
#include "session/standard_session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zelkor {

// The guitar's notes typed by the user: six notes from the bass string, with octaves ("D2 A2
// D3 G3 A3 D4") or without ("DADGAD", "D A D G A D"); nullopt for anything else.
std::optional<instrument> typed_guitar_tuning(const QString& text);
// The same for an instrument preset's strings: as many notes as it has strings, in the order
// of its tuning ("G C E A" on the ukulele), the kind of the instrument kept (the banjo's short
// string).
std::optional<instrument> typed_tuning(const QString& text, const instrument_preset& on);

// The window's name of an instrument preset: "Укулеле" in the list, "укулеле" on the chord line.
QString instrument_title(std::string_view preset);
QString instrument_word(std::string_view preset);

// The open strings' letters as the tuning is written ("Eb", "F#", "D"), string 1 (the thin
// string) first, one a string.
std::vector<std::string> tuning_letters(const instrument& tuning);

// The name the window gives a tuning: its preset's ("DADGAD", "Drop D", "На полтона ниже") in
// the window's language, else its notes' letters ("DGCGCD").
QString tuning_name(const instrument& tuning);

// What the chord line adds after the chord when the guitar is not in standard tuning without
// a capo: " (DADGAD)", " (Drop D, капо 2)", " (капо 3)"; empty otherwise.
QString tuning_note(const guitar_setup& setup);

class dlg_instrument : public QDialog {
  Q_OBJECT

 public:
  dlg_instrument(QWidget* parent, const guitar_setup& setup, standard::spelling how);

  // The guitar as the controls set it; nullopt while the typed notes are no tuning.
  std::optional<guitar_setup> chosen() const;

  void accept() override;

 private:
  void preset_picked(int index);
  void notes_edited();
  void instrument_picked(int index);
  // The tunings of the instrument chosen in the list of tunings, and the tip of its notes.
  void fill_tunings();
  const instrument_preset& chosen_instrument() const;
  std::optional<instrument> typed() const;
  int tuning_index(const instrument& tuning) const;
  QString notes_tip() const;
  // The strings under the capo as typed, bit n - 1 for string n (0: all of them); nullopt when
  // the text names no strings side by side of the instrument.
  std::optional<unsigned> typed_capo_strings(const instrument& strings) const;
  void fit_capo_strings();
  static QString notes_example(const instrument& strings);

  standard::spelling how_;
  QComboBox* instruments_ = nullptr;
  QComboBox* tunings_ = nullptr;
  QLineEdit* notes_ = nullptr;
  QSpinBox* capo_ = nullptr;
  QLineEdit* capo_strings_ = nullptr;
  QLabel* problem_ = nullptr;
};

}  // namespace zelkor
