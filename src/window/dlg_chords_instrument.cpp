// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's guitar: its tuning and capo, chosen in the instrument window.
#include <string>

#include "standard/symbol.h"
#include "window/dlg_chords.h"
#include "window/dlg_instrument.h"
#include "window/dlg_song.h"

namespace zelkor {

void dlg_chords::OnInstrument() {
  dlg_instrument window(this, guitar_, spelling());
  if (window.exec() != QDialog::Accepted) return;
  if (const std::optional<guitar_setup> chosen = window.chosen()) choose_guitar(*chosen);
}

void dlg_chords::choose_guitar(const guitar_setup& setup) {
  // The symbol on screen is shown again on the new strings, from the same start fret.
  std::optional<std::string> shown;
  if (session_->kind() == session_kind::standard && standard().has_list())
    shown = standard::spell_symbol(standard().symbol(), spelling());
  guitar_ = setup;
  tell_settings_problem(keep_guitar_setup(guitar_));
  // The program's own notation knows the standard guitar only.
  const bool switch_notation = !guitar_.is_standard() && settings_.chords != notation::standard;
  if (switch_notation) {
    settings_.chords = notation::standard;
    actions_.standard->setChecked(true);
  }
  apply_notation();
  if (switch_notation) store_choices();
  if (shown) session_->build({*shown, *shown}, start_fret_);
  if (song_window_ != nullptr) song_window_->take_setup(guitar_);
  update();
}

}  // namespace zelkor
