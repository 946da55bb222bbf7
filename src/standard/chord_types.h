// SPDX-License-Identifier: GPL-3.0-or-later
// The chord types of the standard dictionary: their tones, what a voicing may leave out, their
// rank and the other ways lead sheets write them.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "model/chord_notes.h"

namespace zelkor::standard {

// The intervals of a chord type in semitones above the root, in the order a chord is spelled
// (root, third, fifth, seventh, ninth, eleventh, thirteenth): {0, 4, 7, 10, 14} for a ninth.
struct interval_list {
  std::array<int, 7> semitones{};
  int count = 0;

  constexpr interval_list(std::initializer_list<int> list) {
    for (int s : list) semitones[count++] = s;
  }
  // As a pitch-class set of the root C: {0, 4, 7} gives C E G.
  constexpr pitch_class_set set() const {
    pitch_class_set bits = 0;
    for (int i = 0; i < count; ++i) bits |= pitch_class_bit(semitones[i] % 12);
    return bits;
  }
};

// Semitones above the root as a pitch-class set of the root C, for the tones a voicing may
// leave out: intervals({fifth}) is G.
constexpr pitch_class_set intervals(std::initializer_list<int> semitones) {
  return interval_list(semitones).set();
}

// A set of pitch classes moved up from the root C to `root` 0..11: rotate(C E G, 9) is A C# E.
constexpr pitch_class_set rotate(pitch_class_set set, int root) {
  return ((set << root) | (set >> (12 - root))) & 0xFFFu;
}

struct chord_type {
  std::string_view spelling;  // as names are written: "maj7", "m7b5", "6/9"; "" for major
  interval_list steps;        // the tones above the root, the root (0) first
  pitch_class_set may_omit;   // the tones a voicing may leave out, from the root C; never C
  int rank;                   // 1 the simplest, most common type; larger is rarer or richer
  // The other ways of writing the type, separated by blanks, UTF-8. Letter runs of three or
  // more letters are written in lower case here and read in any case ("MAJ7", "Sus4"); shorter
  // runs are read exactly as written, so that "M7" and "m7" stay apart.
  std::string_view aliases;

  constexpr pitch_class_set tones() const { return steps.set(); }  // from the root C
};

// Semitones of the tones a voicing may leave out.
inline constexpr int fifth = 7, third = 4, ninth = 2, eleventh = 5;

// Row format: spelling, tones, may leave out, rank, aliases.
inline constexpr std::array<chord_type, 41> chord_types{{
    {"", {0, 4, 7}, 0, 1, "M maj"},
    {"m", {0, 3, 7}, 0, 2, "min mi -"},
    {"5", {0, 7}, 0, 3, ""},
    {"7", {0, 4, 7, 10}, intervals({fifth}), 4, "dom7"},
    {"m7", {0, 3, 7, 10}, intervals({fifth}), 5, "min7 mi7 -7 MI7"},
    {"maj7", {0, 4, 7, 11}, intervals({fifth}), 6, "M7 Ma7 ma7 MA7 Δ Δ7 j7"},
    {"sus4", {0, 5, 7}, 0, 7, "sus"},
    {"sus2", {0, 2, 7}, 0, 8, ""},
    {"6", {0, 4, 7, 9}, intervals({fifth}), 9, "M6 maj6 add6"},
    {"m6", {0, 3, 7, 9}, intervals({fifth}), 10, "min6 mi6 -6"},
    {"dim", {0, 3, 6}, 0, 11, "° o mb5 m-5 min-5"},
    {"aug", {0, 4, 8}, 0, 12, "+ +5"},
    {"7sus4", {0, 5, 7, 10}, intervals({fifth}), 13, "7sus"},
    {"add9", {0, 4, 7, 14}, intervals({fifth}), 14, "add2"},
    {"m7b5", {0, 3, 6, 10}, 0, 15, "ø ø7 m7-5 min7b5 mi7b5 -7b5 -7-5 h7"},
    {"dim7", {0, 3, 6, 9}, 0, 16, "°7 o7"},
    {"madd9", {0, 3, 7, 14}, intervals({fifth}), 17, "madd2 minadd9 -add9"},
    {"mmaj7",
     {0, 3, 7, 11},
     intervals({fifth}),
     18,
     "mM7 m/maj7 minmaj7 -maj7 mΔ mΔ7 -Δ -Δ7 -M7"},
    {"7sus2", {0, 2, 7, 10}, intervals({fifth}), 19, ""},
    {"9", {0, 4, 7, 10, 14}, intervals({fifth}), 20, "dom9"},
    {"m9", {0, 3, 7, 10, 14}, intervals({fifth}), 21, "min9 mi9 -9"},
    {"maj9", {0, 4, 7, 11, 14}, intervals({fifth}), 22, "M9 Ma9 ma9 Δ9 j9"},
    {"6/9", {0, 4, 7, 9, 14}, intervals({fifth}), 23, "69 6add9 M6/9 M69"},
    {"m6/9", {0, 3, 7, 9, 14}, intervals({fifth}), 24, "m69 min6/9 min69 -6/9 -69 m6add9"},
    {"7#9", {0, 4, 7, 10, 15}, intervals({fifth}), 25, "7+9"},
    {"7b9", {0, 4, 7, 10, 13}, intervals({fifth}), 26, "7-9"},
    {"7b5", {0, 4, 6, 10}, 0, 27, "7-5"},
    {"7#5", {0, 4, 8, 10}, 0, 28, "7+5 7+ +7 aug7 7aug"},
    {"maj7#5", {0, 4, 8, 11}, 0, 29, "maj7+5 M7#5 M7+5 Δ#5 Δ+ Δ+5 +maj7 augmaj7 maj7aug"},
    {"maj7b5", {0, 4, 6, 11}, 0, 30, "maj7-5 M7b5 M7-5 Δb5 Δ-5"},
    {"9b5", {0, 4, 6, 10, 14}, 0, 31, "9-5"},
    {"9#5", {0, 4, 8, 10, 14}, 0, 32, "9+5 9+ +9 aug9"},
    {"7#11", {0, 4, 7, 10, 18}, intervals({fifth}), 33, "7+11"},
    {"mmaj9", {0, 3, 7, 11, 14}, intervals({fifth}), 34, "mM9 m/maj9 minmaj9 -maj9 mΔ9 -Δ9"},
    {"9#11", {0, 4, 7, 10, 14, 18}, intervals({fifth}), 35, "9+11"},
    {"11", {0, 4, 7, 10, 14, 17}, intervals({third, fifth, ninth}), 36, "dom11"},
    {"m11", {0, 3, 7, 10, 14, 17}, intervals({fifth, ninth}), 37, "min11 mi11 -11"},
    {"13", {0, 4, 7, 10, 14, 21}, intervals({fifth, ninth}), 38, "dom13"},
    {"m13", {0, 3, 7, 10, 14, 17, 21}, intervals({fifth, ninth, eleventh}), 39, "min13 mi13 -13"},
    {"maj11", {0, 4, 7, 11, 14, 17}, intervals({third, fifth, ninth}), 40, "M11 Ma11 ma11 Δ11 j11"},
    {"maj13", {0, 4, 7, 11, 14, 21}, intervals({fifth, ninth}), 41, "M13 Ma13 ma13 Δ13 j13"},
}};

// Index into chord_types of the type that `suffix` writes (the text after the root, without a
// slash bass): its spelling or an alias, with ♯ ♭ − for # b -, parentheses around a part left
// out, and letter runs of three or more letters in any case. "" is the major triad;
// find_type("m(maj7)") and find_type("MAJ7") find rows; find_type("Maj") finds major.
std::optional<int> find_type(std::string_view suffix);

}  // namespace zelkor::standard
