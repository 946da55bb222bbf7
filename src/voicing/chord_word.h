// SPDX-License-Identifier: GPL-3.0-or-later
// A voicing written as chord books write it: one word from the low E string up.
#pragma once

#include <string>

#include "voicing/voicing.h"

namespace zelkor {

// The frets from string 6 (the low E) to string 1, x for a muted string, a fret above 9 in
// parentheses: chord_book_word of C's {0, 1, 0, 2, 3, -1} == "x32010";
// {-1, 11, 12, 12, 10, -1} => "x(10)(12)(12)(11)x".
std::string chord_book_word(const fingering& frets);

// The fingers in the same order: x muted, 0 open, 1..4 the finger: F's barre => "134211".
std::string finger_word(const fingering& frets, const finger_list& fingers);

}  // namespace zelkor
