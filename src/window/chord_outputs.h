// SPDX-License-Identifier: GPL-3.0-or-later
// The window menu's "Экспорт…", "Печать…" and "Прослушать" for the chord on screen, with their
// keys, which work whether the menu has been opened or not.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/chord.h"
#include "model/instrument.h"

class QAction;
class QMenu;
class QWidget;

namespace zelkor {

class chord_player;
struct ui_text;

// The chord as the outputs take it: what was last built or recognized.
struct shown_chord {
  shown_chord(std::string text, const fingering& on_guitar,
              const instrument& played = standard_guitar, int capo_fret = 0)
      : chord_text(std::move(text)), frets(on_guitar), strings(played), capo(capo_fret) {}

  std::string chord_text;  // Windows-1251
  fingering frets;
  instrument strings = standard_guitar;  // as they sound, a capo on them counted in
  int capo = 0;                          // the capo's fret, 0 for none
  // The frets on the strings, as many as they are; none: the six of `frets`.
  std::optional<string_frets> on_strings;
  std::string capo_strings;  // a capo over only some strings: which ("1-5"); empty for all
};

// The strum that "Прослушать" plays: the frets on the chord's strings; nullopt for a fret off
// the neck.
std::optional<std::vector<std::int16_t>> strum_of(const shown_chord& chord);

class chord_outputs : public QObject {
  Q_OBJECT

 public:
  // The commands of `window`, whose chord `current` reads when one of them runs. Ctrl+P prints
  // and F5 plays while the window is active.
  chord_outputs(QWidget* window, std::function<shown_chord()> current);

  // Appends the three commands to the window menu, after a separator.
  void add_entries(QMenu& menu);

  chord_player& player() { return *player_; }

 private:
  void OnExport();
  void OnPrint();
  void OnListen();
  QAction* make_action(const ui_text& text, const char* name, void (chord_outputs::*handler)());

  QWidget* window_;
  std::function<shown_chord()> current_;
  chord_player* player_;
  QAction* export_action_;
  QAction* print_action_;
  QAction* listen_action_;
};

}  // namespace zelkor
