// SPDX-License-Identifier: GPL-3.0-or-later
// The chord on screen in the standard notation: the symbol last shown, the finder's voicings of
// it that the board can show, which of them is on screen, and the tones that cycling moves among.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/chord.h"
#include "standard/symbol.h"
#include "voicing/voicing.h"

namespace zelkor {

// The frets the board shows, and so the frets of every voicing the window lists.
inline constexpr fret_range board_frets{0, 14};

// The tones of a symbol, pitch classes 0..11: the root first, in the type's order, then a slash
// bass that is no chord tone: D/F# => 2 6 9, C/Bb => 0 4 7 10.
std::vector<int> symbol_tones(const standard::chord_symbol& symbol);

enum class standard_failure {
  none,
  no_voicing,              // no hand plays the chord on frets 0..14
  nothing_from_start_fret  // every voicing frets a note below the start fret
};

// What the finger marks of a standard picture show: the finger on each string and the barre.
struct hand_shape {
  finger_list fingers{};  // 0: no number (open, muted, or no hand plays the fingering)
  std::optional<barre> bar;
};

class standard_chord {
 public:
  // The symbol's voicings on frets 0..14 in the finder's order, and on screen its entry for the
  // start fret: the first whose fretted notes all lie at or above it (open strings may ring).
  // On success the chord's frets, note names and chord text (the spelled symbol) are set; on a
  // failure nothing changes, here or in `chord`.
  standard_failure show(const standard::chord_symbol& symbol, int start_fret,
                        standard::spelling how, built_chord& chord);

  // Whether a symbol has been shown since the notation was chosen.
  bool has_list() const { return !voicings_.empty(); }
  const std::vector<voicing>& voicings() const { return voicings_; }
  std::size_t current() const { return current_; }
  const standard::chord_symbol& symbol() const { return symbol_; }

  // The next (+1) or the previous (-1) voicing of the list, round at either end, put on screen
  // with the symbol as the chord text. Nothing happens without a list.
  void step(int by, standard::spelling how, built_chord& chord);

  // A press (fret 0: open) or a mute of string 1..6, and the chord named again with the ranked
  // standard names: the fingering no longer is the list's entry.
  void press(built_chord& chord, int string, int fret, standard::spelling how);
  void mute(built_chord& chord, int string, standard::spelling how);
  void name_again(built_chord& chord, standard::spelling how);
  // Moves string 1..6 to the next tone of the symbol shown (fret 0..11), as the program's own
  // cycling does; the chord text stays. Without a symbol shown, the built chord's tones serve.
  void cycle(built_chord& chord, int string);

  // The chord text again in another spelling: the symbol while its voicing is on screen, the
  // ranked names of the fingering otherwise.
  void respell(built_chord& chord, standard::spelling how);

  // " (вариант 2 из 11)" in the window's language while a voicing of the list is on screen,
  // else "".
  QString chord_line_note() const;

  // The fingers and barre of `frets`: the voicing's own while it is on screen, otherwise what a
  // hand would use, or no numbers when no hand can press the fingering.
  hand_shape shape_of(const fingering& frets) const;

  // Forgets the symbol and its list, for a switch of notation.
  void clear() { *this = standard_chord(); }

 private:
  void put_on_screen(built_chord& chord, standard::spelling how);

  standard::chord_symbol symbol_;
  std::vector<int> tones_;         // symbol_tones(symbol_)
  std::vector<voicing> voicings_;  // empty until a symbol is shown
  std::size_t current_ = 0;
  bool on_screen_ = false;                  // the fingering shown is voicings_[current_]
  std::array<int, string_count> choice_{};  // per string, 1-based into tones_; 0: none
};

// The ranked standard names of a fingering, or "неизвестен" (Windows-1251) when none fits.
std::string standard_chord_text(const fingering& frets, standard::spelling how);

}  // namespace zelkor
