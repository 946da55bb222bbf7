// SPDX-License-Identifier: GPL-3.0-or-later
// A ChordPro song read: its metadata, its lines as written, every chord in the lyrics and the
// shapes it defines; or the line and column of the first thing that cannot be read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/chord.h"
#include "model/instrument.h"

namespace zelkor::song {

// One [chord] in a lyric line, or one chord of a grid section.
struct chord_mark {
  std::size_t line = 0;   // index into the song's lines
  std::size_t begin = 0;  // byte offset of the name in that line (after '[')
  std::size_t end = 0;    // byte offset of the ']'
  std::string name;       // UTF-8, as written
  int transpose = 0;      // semitones of the {transpose} in force where it stands
  bool no_chord = false;  // N.C.: nothing is played
  bool grid = false;      // a cell of a grid: the name stands between blanks, not in brackets
  bool repeated = false;  // played again by a '%' of a grid; begin == end, at the '%'
};

// A {define}: the player's own shape of a chord, frets counted from the nut (or the capo).
struct defined_chord {
  std::string name;
  string_frets frets;  // as many as the instrument has strings
  std::size_t line = 0;
};

// What each directive line is, so that the song can be written back.
enum class line_kind {
  text,       // lyrics (with or without chords), a blank line, a line of a tab
  comment,    // a line starting with '#'
  metadata,   // {title} {subtitle} {artist} {key} and the other {meta} items
  capo,       // {capo}
  transpose,  // {transpose}
  define,     // {define}
  diagram,    // {chord} with frets: a diagram drawn where it stands, its shape taken as a {define}
  directive,  // any other: sections, comments, layout
  // For another instrument: a directive whose selector does not name this one ({define-ukulele}
  // in a guitar song), or any line of a section started so, its end included. Nothing in it is
  // read; it is written back as it stands.
  skipped,
};

struct chordpro_song_text {
  std::string title;
  std::string subtitle;
  std::string artist;
  std::string key;
  int capo = 0;
  std::vector<std::string> lines;  // as written, without their line ends
  std::vector<line_kind> kinds;    // one per line
  std::vector<chord_mark> chords;  // in the order they stand
  std::vector<defined_chord> defines;

  // The shape defined for `name`, the last definition winning; nullptr when there is none.
  const defined_chord* defined(std::string_view name) const;
};

// What could not be read, for each front end to word in its own language.
enum class chordpro_fault {
  none,
  not_utf8,             // a byte that is not UTF-8
  open_brace,           // a '{' that is not closed on its line
  open_bracket,         // a '[' that is not closed on its line
  bad_capo,             // the capo `subject` is not a fret from 0 to 24
  bad_transpose,        // the transposition `subject` is not a whole number from -24 to 24
  define_without_name,  // a {define} without a chord name
  base_fret_missing,    // base-fret with no fret after it
  bad_base_fret,        // the base fret `subject` is not a fret from 1 to 24
  define_fret_count,    // the {define} of `subject` gives `count` frets for `limit` strings
  bad_fret,             // the fret `subject` is neither x nor a fret on the neck
  define_beyond_neck,   // the {define} of `subject` reaches fret `count` with the capo at `limit`
  not_a_symbol,         // `subject` is no chord symbol and has no {define}; `part`: the type
};

struct chordpro_error {
  std::size_t line = 0;    // 1-based
  std::size_t column = 0;  // 1-based, in characters
  chordpro_fault fault = chordpro_fault::none;
  std::string subject;  // the song's own text the fault is about, UTF-8
  std::string part;     // not_a_symbol: the chord type not understood; "" when it is another part
  int count = 0;        // define_fret_count: the frets given; define_beyond_neck: the fret reached
  int limit = 0;        // define_fret_count: the strings; define_beyond_neck: the capo's fret
};

// The fault as one English phrase, the song's own text in single quotes: "the {define} of 'G'
// gives 4 frets for 6 strings".
std::string chordpro_error_text(const chordpro_error& error);

struct chordpro_reading {
  std::optional<chordpro_song_text> song;
  chordpro_error error;  // when song is empty
};

// Reads a song in UTF-8 (a byte-order mark first is skipped; lines end in \n or \r\n). The
// directives are read by their long and short names ({title} {t}, {subtitle} {st}, {artist},
// {key}, {capo}, {transpose}, {define}, {start_of_chorus} {soc} and the other sections, the
// comments), in any case, with a colon or a blank before their argument; lines starting with
// '#' are comments; [NAME] marks a chord in a lyric line, [*...] an annotation, [N.C.] no
// chord; the lines of a tab section are taken as they are. In a grid section ({start_of_grid}
// {sog} ... {end_of_grid} {eog}) the cells between blanks are chords played in the order
// written: bar lines (| || |. |: :| :|: and |2 for an ending) and '.' '/' (the chord kept) are
// no chords, '%' plays the previous bar's chords again and '%%' the previous two bars', C~G
// puts two chords in one cell; with a shape giving margins ("1+4x4+1") the words before the
// first bar line and after the last are notes. {chord: NAME frets ...} is read as a {define};
// without frets it only asks for the diagram of a known shape. Refused, with the line and column
// of the fault: bytes that are not UTF-8, a '[' or '{' not closed on its line, a capo or
// transpose that is not a whole number in range, a {define} without a name, with a fret that
// is not x or a number, with other than `strings` frets, or reaching beyond fret 24 with the
// song's capo.
// A directive followed by '-' and a selector ({title-guitar: ...}, {define-ukulele: ...},
// {start_of_chorus-mandolin}) is for the instruments of that family only, the instrument's
// family (instrument_family: guitar, ukulele, mandolin, banjo) being compared in any case; a
// '!' after the selector turns it round ({define-ukulele!: ...} is for all but the ukulele). A
// directive for this instrument is read as it is without the selector; one for another is
// ignored, and a section it starts is passed over up to its end without a selector
// ({end_of_chorus}), nothing in it read (no fault but bytes that are not UTF-8), its chords not
// the song's.
chordpro_reading read_chordpro(std::string_view utf8, const instrument& strings = standard_guitar);

}  // namespace zelkor::song
