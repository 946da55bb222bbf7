// SPDX-License-Identifier: GPL-3.0-or-later
// Naming the chord that a fingering forms.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/chord.h"

namespace zelkor {

// Every chord of the quality table, on every root 1..12, whose tones include all the pitches
// that sound. Roots in pitch order, rows in recognition order.
// With show_incomplete clear a triad needs exactly three sounding pitches and a four-tone
// chord exactly four; five or more sounding pitches name nothing.
// 0 1 0 2 0 0 => {"C6", "Am7"}; 0 1 2 3 4 5 => {}.
std::vector<std::string> recognize_chord(const fingering& frets, bool show_incomplete);

// The chord text of recognized names, the one place where it is made: the names joined by ','
// without blanks, or "неизвестен" when there are none. {"C6", "Am7"} => "C6,Am7". Windows-1251.
std::string chord_text_of(std::span<const std::string> names);

// The text of recognize_chord through chord_text_of: 0 1 0 2 0 0 => "C6,Am7".
// Answers from a table over the 4096 pitch-class sets, made on first use from the same rules.
std::string_view name_chord(const fingering& frets, bool show_incomplete);

// A chord text made fit to show: "" becomes "неизвестен", otherwise one final ',' is removed.
// A right click beside the board does this to the text on screen, which may be a name typed
// with a comma at its end ("Am," builds Am). Windows-1251.
void settle_chord_text(std::string& chord_text);

// The pitch-class bit that string 1..6 sounds at a fret: bit p - 1 for pitch p, none (0) for
// a muted string or a negative fret. pitch_bit(5, 0) == 1u << 9 (A).
constexpr unsigned pitch_bit(int string, int fret) {
  return fret < 0 ? 0u : 1u << pitch_class_of(sounding_pitch(string, fret));
}

// The set of pitch classes that a fingering sounds: the pitch_bit of every string.
unsigned sounding_set(const fingering& frets);

}  // namespace zelkor
