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

#include "session/standard_session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zelkor {

// The guitar's notes typed by the user: six notes from the bass string, with octaves ("D2 A2
// D3 G3 A3 D4") or without ("DADGAD", "D A D G A D"); nullopt for anything else.
std::optional<instrument> typed_guitar_tuning(const QString& text);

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

  standard::spelling how_;
  QComboBox* tunings_ = nullptr;
  QLineEdit* notes_ = nullptr;
  QSpinBox* capo_ = nullptr;
  QLabel* problem_ = nullptr;
};

}  // namespace zelkor
