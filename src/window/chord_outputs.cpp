// SPDX-License-Identifier: GPL-3.0-or-later
// The export, print and listen commands: actions of the window, shown in its menu.
#include "window/chord_outputs.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "sound/strum.h"
#include "voicing/instrument_voicings.h"
#include "window/chord_export.h"
#include "window/chord_player.h"
#include "window/window_texts.h"

namespace zelkor {

// Turns three window commands into work on the chord of the moment. Each handler asks current_ for
// the chord when it runs, then hands it to export_chord, print_chord or the player, with the frets
// from frets_of where the strings may be any instrument's. The actions are made in the initializer
// list and make_action already uses window_, so that member must stay declared before them.
chord_outputs::chord_outputs(QWidget* window, std::function<shown_chord()> current)
    : QObject(window),
      window_(window),
      current_(std::move(current)),
      player_(new chord_player(this)),
      export_action_(make_action(texts::export_entry, "export_action", &chord_outputs::OnExport)),
      print_action_(make_action(texts::print_entry, "print_action", &chord_outputs::OnPrint)),
      listen_action_(make_action(texts::listen_entry, "listen_action", &chord_outputs::OnListen)) {
  print_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  listen_action_->setShortcut(QKeySequence(Qt::Key_F5));
}

// The action belongs to this object, itself a child of the window; the window and the menu only
// refer to it.
QAction* chord_outputs::make_action(const ui_text& text, const char* name,
                                    void (chord_outputs::*handler)()) {
  auto* action = new QAction(translated(text), this);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, handler);
  // Its key works in the window before the menu is first made, which most runs never do.
  window_->addAction(action);
  return action;
}

void chord_outputs::add_entries(QMenu& menu) {
  menu.addSeparator();
  menu.addAction(export_action_);
  menu.addAction(print_action_);
  menu.addAction(listen_action_);
}

namespace {

string_frets frets_of(const shown_chord& chord) {
  return chord.on_strings ? *chord.on_strings : frets_on_guitar(chord.frets);
}

}  // namespace

void chord_outputs::OnExport() {
  const shown_chord chord = current_();
  export_chord(window_, chord.chord_text, frets_of(chord), chord.strings, chord.capo,
               chord.capo_strings);
}

void chord_outputs::OnPrint() {
  const shown_chord chord = current_();
  print_chord(window_, chord.chord_text, frets_of(chord), chord.strings, chord.capo,
              chord.capo_strings);
}

std::optional<std::vector<std::int16_t>> strum_of(const shown_chord& chord) {
  if (chord.strings == standard_guitar) return strum(chord.frets);
  // The capo needs no argument here: it is already counted in the strings, so a guitar with a capo
  // on differs from standard_guitar and comes this way.
  return strum(frets_of(chord), chord.strings);
}

void chord_outputs::OnListen() {
  const shown_chord chord = current_();
  if (chord.strings == standard_guitar) {
    player_->play(chord.frets);
    return;
  }
  if (const std::optional<std::vector<std::int16_t>> samples = strum_of(chord)) {
    player_->play_samples(*samples);
  } else {
    // A fret off the neck gives no samples, so the player is stopped instead of being given a
    // strum.
    player_->stop();
  }
}

}  // namespace zelkor
