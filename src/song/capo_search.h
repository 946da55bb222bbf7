// SPDX-License-Identifier: GPL-3.0-or-later
// A progression or a song voiced at a capo, or at the easiest capo of 0 to 7.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "song/progression.h"
#include "standard/symbol.h"

namespace zelkor::song {

inline constexpr int highest_capo = 7;

// One distinct chord of a progression or a song.
struct written_chord {
  std::string name;                               // UTF-8, as written
  std::optional<standard::chord_symbol> sounding;  // the chord heard (capo and transpose in)
  // The player's own shape ({define}), its frets counted from the nut: an open string under a
  // capo at fret k stands at k. It is kept wherever the chord is played.
  std::optional<string_frets> given;
};

struct voicing_request {
  std::vector<written_chord> chords;  // distinct, each with a sounding chord or a given shape
  std::vector<int> sequence;          // indices into chords, in the order played
  std::optional<string_frets> start;  // the hand's shape before the first chord, from the capo
  instrument strings = standard_guitar;  // as tuned, without the capo
  voicer_choices choices;
  std::optional<int> capo;  // this capo; none: the easiest of 0..highest_capo, ties to the lower
  bool one_shape_per_chord = false;  // a song keeps each chord's shape wherever it is played
};

struct voiced_chords {
  int capo = 0;
  std::vector<std::string> names;  // per distinct chord, as the player reads it from the capo
  std::vector<shape> shapes;       // per chord played, frets counted from the capo
  std::vector<int> moves;          // per chord played
  int total = 0;                   // own costs, moves and the capo's points
};

// The shapes at the capo asked for, or at the easiest; nullopt when some chord has no
// playable shape at any capo tried (a given shape needs every string at or above the capo).
std::optional<voiced_chords> voice_chords(const voicing_request& request);

// A chord symbol `semitones` higher (lower when negative), spelled afresh: without the letters
// it was typed with.
standard::chord_symbol transposed_symbol(const standard::chord_symbol& symbol, int semitones);

}  // namespace zelkor::song
