// SPDX-License-Identifier: GPL-3.0-or-later
// Chord symbols of the standard dictionary: reading "F#m7b5" or "D/F#", writing them back, and
// the chord they sound as a chord_notes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/chord_notes.h"

namespace zelkor::standard {

// The seven note letters, in the order of the scale from C.
enum class note_letter { C, D, E, F, G, A, B };

// A chord symbol: root, one row of chord_types and an optional slash bass, with the letters
// the root and the bass were written on. A symbol the namer made has no letters: its root and
// bass are spelled as the chosen spelling says; a symbol read from text keeps them, so that a
// root written Gb is written Gb again (its sharp or flat follows from letter and pitch class).
struct chord_symbol {
  int root = 0;             // pitch class 0..11, 0 for C
  int type = 0;             // index into chord_types; 0 is the major triad
  std::optional<int> bass;  // pitch class 0..11 of a slash bass; never equal to the root
  std::optional<note_letter> root_letter;  // as written; H is the letter B
  std::optional<note_letter> bass_letter;  // as written, only with a bass

  friend constexpr bool operator==(const chord_symbol&, const chord_symbol&) = default;
};

// The part of a symbol that was not understood.
enum class symbol_part {
  empty,  // nothing but blanks
  root,   // no note A..G (or H) at the start, or an H with a sharp or flat ("H#")
  type,   // the text after the root is no chord type ("Cxyz", "Dsus3")
  bass,   // what follows the last '/' is no note ("C/", "Am/X", "C/H#")
};

// Where the part that was not understood lies in the text given to parse_symbol.
struct symbol_error {
  symbol_part part = symbol_part::empty;
  std::size_t offset = 0;  // byte offset of the part
  std::size_t length = 0;  // its length in bytes
};

struct symbol_reading {
  std::optional<chord_symbol> symbol;
  symbol_error error;  // when symbol is empty
};

// Reads a chord symbol written as lead sheets write it. The text is UTF-8 (the command line's
// arguments and the window's text as they come, not the model's Windows-1251): the root is a
// letter A..G in either case, optionally followed by one of # b ♯ ♭; H (or h) is B natural
// and takes no sign. The type is the spelling or an alias of a row of chord_types, with ♯ ♭
// for # b, − for -, and parentheses around a part ignored ("m(maj7)", "7(b9)"). A '/' and a
// note give the bass. Blanks around the symbol are ignored; nothing else is, so a symbol is
// read whole or refused.
// parse_symbol("Bbmaj7") => root 10, type maj7; parse_symbol("Cxyz") => type error at 1, 3.
// A bass equal to the root is no slash bass: "C/C" reads as "C".
symbol_reading parse_symbol(std::string_view utf8);

// The chord a symbol sounds: root, every tone, the tones a voicing may leave out, the bass.
chord_notes notes_of(const chord_symbol& symbol);

// The tones of a symbol as pitch classes 0..11: the root first, in the type's order, then a
// slash bass that is no chord tone: D/F# => 2 6 9, C/Bb => 0 4 7 10.
std::vector<int> symbol_tones(const chord_symbol& symbol);

// parse_symbol then notes_of: nullopt when the text is no chord symbol.
std::optional<chord_notes> parse_notes(std::string_view utf8);

// How roots and basses are spelled.
enum class spelling {
  standard,  // C C# D Eb E F F# G Ab A Bb B
  sharps,    // C C# D D# E F F# G G# A A# B
  flats,     // C Db D Eb E F Gb G Ab A Bb B
};

// The name of pitch class 0..11: note_name(10, spelling::standard) == "Bb". ASCII.
std::string_view note_name(int pitch_class, spelling how);

// Root, the type's spelling and "/bass": "Cmaj7", "D/F#", "C6/9". ASCII, so the same bytes in
// UTF-8 and in Windows-1251. A root or bass with its letter is written as it was read, whatever
// `how` says ("Gb7" stays Gb7); without one, the root takes `how`'s name and the bass is
// spelled from the root (tone_spelling.h's spelled_bass): the namer's D over F# is "D/F#" in
// every spelling, its A# over D "A#/D" with sharps and its Bb over D "Bb/D".
std::string spell_symbol(const chord_symbol& symbol, spelling how = spelling::standard);

}  // namespace zelkor::standard
