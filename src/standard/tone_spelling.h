// SPDX-License-Identifier: GPL-3.0-or-later
// Chord tones spelled as musicians spell them: each tone on the letter of its degree from the
// root, with one sharp or flat at most.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/chord.h"
#include "standard/chord_types.h"
#include "standard/symbol.h"

namespace zelkor::standard {

// A note written as a letter and at most one sharp or flat.
struct spelled_note {
  note_letter letter = note_letter::C;
  int accidental = 0;  // -1 flat, 0 natural, +1 sharp

  int pitch_class() const;
  std::string text() const;  // "C#", "Bb", "E": ASCII

  friend constexpr bool operator==(const spelled_note&, const spelled_note&) = default;
};

// The pitch class 0..11 of a letter without sign: natural_pitch_class(note_letter::F) == 5.
int natural_pitch_class(note_letter letter);

// The letter after `letter` by `steps` letters, round the octave: letter_above(B, 2) == D.
note_letter letter_above(note_letter letter, int steps);

// Pitch class 0..11 written on `letter` when one sign at most does it; else the simpler
// enharmonic, on the next letter towards which the signs point (up for sharps, down for
// flats) that needs one sign at most: on_letter(4, E) is E, on_letter(5, E) is E#,
// on_letter(7, F) is G (not F double sharp), on_letter(0, D) is C (not D double flat).
spelled_note on_letter(int pitch_class, note_letter letter);

// How many letters above the root the type's tone number `step` (an index into its steps)
// lies: 0 the root, 2 the third, 4 the fifth, 6 the seventh, 1 a second or ninth, 3 a fourth
// or eleventh, 5 a sixth or thirteenth. Sharp and flat degrees keep the letter of their degree
// (the #9 of C7#9 is a ninth, D#; the b5 of Cm7b5 a fifth, Gb), and the 9 semitones of dim7 are
// its diminished seventh, not a sixth (Cdim7: C Eb Gb Bbb, written A as the rule above says).
int letters_above_root(const chord_type& type, int step);

// The root as the symbol spells it: as written when it has its letter, else as `how` names it.
spelled_note spelled_root(const chord_symbol& symbol, spelling how = spelling::standard);

// The slash bass as the symbol spells it (nullopt without one): as written when it has its
// letter; else a chord tone by its degree, and a bass outside the chord by its interval from
// the root, as slash basses are written: a flat second, second, flat third, third, fourth,
// sharp fourth, fifth, flat sixth, sixth, flat seventh or seventh (C/F#, C/Ab, Am/G, C#/A#),
// except that a natural note stays natural (Abdim/E, not Abdim/Fb).
std::optional<spelled_note> spelled_bass(const chord_symbol& symbol,
                                         spelling how = spelling::standard);

// One tone of a chord with its name.
struct spelled_tone {
  int pitch_class = 0;
  spelled_note note;
};

// Every chord tone of the symbol by its degree from the root, in the order of the type's
// steps, then a slash bass that is no chord tone:
//   E7#9 => E G# B D G (the #9, F double sharp, written G)
//   B7 and H7 => B D# F# A;  Bbm7 => Bb Db F Ab;  Gb => Gb Bb Db;  Am/G => A C E G
// The root is spelled as spelled_root says, the bass as spelled_bass; `how` matters only for
// the root of a symbol without letters.
std::vector<spelled_tone> spell_tones(const chord_symbol& symbol,
                                      spelling how = spelling::standard);

// The name of a note that sounds in the chord: a chord tone by its degree, the slash bass as
// the symbol spells it, and any other note by its interval from the root as spelled_bass
// spells a bass outside the chord. In Ab7 the pitch class 6 is "Gb"; in E7#9 the pitch class
// 7 is "G"; in C the pitch class 10 is "Bb".
std::string tone_name(const chord_symbol& symbol, int pitch_class,
                      spelling how = spelling::standard);

// The name of the note each string sounds in standard tuning, string 1 first, "" for a muted
// string: by the chord's spelling when there is a chord (tone_name), else as `how` names
// each note. Ab7 on 4 4 5 4 6 4 (464544 from the low E) gives Ab Eb C Gb Eb Ab.
std::array<std::string, string_count> string_tone_names(const fingering& frets,
                                                        const std::optional<chord_symbol>& chord,
                                                        spelling how = spelling::standard);

}  // namespace zelkor::standard
