// SPDX-License-Identifier: GPL-3.0-or-later
// A fingering written as chord books write it: one word from the low E string up, "x32010".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/chord_state.h"

namespace zelkor::standard {

// What reading a fingering word gave: the fingering, or why there is none.
struct fingering_word_reading {
  std::optional<fingering> frets;
  std::string error;  // when frets is empty: one English phrase, ASCII apart from the word
};

// Six strings from string 6 (the low E) up to string 1, each x or X (muted), one digit, or a
// fret 0..24 in parentheses: "x32010" is an open C, "x(10)(12)(12)(11)x" a barre at the tenth.
fingering_word_reading read_fingering_word(std::string_view word);

}  // namespace zelkor::standard
