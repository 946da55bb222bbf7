// SPDX-License-Identifier: GPL-3.0-or-later
// The three layouts in which a chord is saved: bytes in Windows-1251 with line feeds.
#pragma once

#include <string>
#include <string_view>

#include "model/chord.h"

namespace zelkor {

enum class layout { text, reduced, full };

// "Аккорд: A (E,B,G,D,A,E): (022200)\n" for the start-up chord.
std::string text_layout(std::string_view chord_text, const fingering& frets);

// A header, then a fret grid with the strings 6..1 as columns, rows start..highest + 1.
std::string reduced_layout(std::string_view chord_text, const fingering& frets);

// A header, then one line per string across frets 1..14: "B -*------------".
std::string full_layout(std::string_view chord_text, const fingering& frets);

std::string render_layout(layout which, std::string_view chord_text, const fingering& frets);

// The least fret, muted strings (-1) included: 0 2 2 2 0 0 => 0.
int lowest_fret(const fingering& frets);
// The greatest fret, or 0 when every string is muted.
int highest_fret(const fingering& frets);

// The rows of the reduced diagram, each "    " + row number + "  " + six cells + "\n".
std::string fret_grid(int lowest, int highest, const fingering& frets);

}  // namespace zelkor
