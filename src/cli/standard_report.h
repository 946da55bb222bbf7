// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of zelkor-cli that speak the standard dictionary: refusals, placing a chord on the
// strings and the build report.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/chord.h"
#include "standard/symbol.h"

namespace zelkor::cli {

// What name --standard prints when no name fits.
inline constexpr std::string_view no_standard_name = "-";

// One line for a name that is no chord symbol, naming the part that was not understood:
// "not a chord symbol: 'Cxyz' (the chord type 'xyz' is not understood)". UTF-8.
std::string symbol_refusal(std::string_view name, const standard::symbol_error& error);

// A chord of the standard dictionary on the guitar: each string on the chord tone that it
// reaches lowest at or above the start fret, as the program's own builder places them, and a
// slash bass on the low E string.
struct standard_fingering {
  std::vector<int> tones;  // pitch classes, root first, then a slash bass that is no chord tone
  fingering frets;
  std::array<int, string_count> choice{};  // 1-based index into tones
};

standard_fingering place_standard_chord(const standard::chord_symbol& symbol, int start_fret);

// The tones of a symbol as the build report lists them: pitch classes, root first in the
// type's order, then a slash bass that is no chord tone.
std::vector<int> standard_tones(const standard::chord_symbol& symbol);

// The five report lines of build --standard, in Windows-1251: the chord as spelled, its tones
// each by its degree from the root (spell_tones), the frets, each string's index into the tones
// and the notes (x for a muted string).
std::string standard_build_report(const standard::chord_symbol& symbol,
                                  const standard_fingering& placed, standard::spelling how);

}  // namespace zelkor::cli
