// SPDX-License-Identifier: GPL-3.0-or-later
// A ChordPro song voiced: one shape for each of its chords, the capo, and the song written
// back, as a songbook page and as the sound of its progression.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/chord_box.h"
#include "export/refusal.h"
#include "song/capo_search.h"
#include "song/chordpro_reader.h"

namespace zelkor::song {

// Where the capo goes: where the song puts it, at a fret, or at the easiest of 0..7.
struct capo_choice {
  enum class how { as_written, at_fret, easiest } what = how::as_written;
  int fret = 0;  // at_fret
};

struct song_voicing {
  voiced_chords voiced;  // names and shapes as the player reads them from voiced.capo
  // Per [chord] of the song: the index of its distinct chord (into voiced.names), -1 for N.C.
  std::vector<int> chord_of_mark;
  // Per distinct chord: its shape (the same wherever it is played).
  std::vector<shape> shapes;
};

// The song's chords as a voicing request: the chords heard are those written, raised by the
// song's capo and by the {transpose} in force; a chord with a {define} keeps its shape. Then
// voiced with one shape per chord. nullopt when some chord has no playable shape.
std::optional<song_voicing> voice_song_text(const chordpro_song_text& song, capo_choice capo,
                                            const voicer_choices& choices = {},
                                            const instrument& strings = standard_guitar);

// The song written back, UTF-8: its lines as they were, the chords named as read from the
// chosen capo, its {capo}, {transpose} and {define} lines replaced by a {capo} (when the capo
// is not 0) and a {define} of every chord in its chosen shape, in the order of first use,
// after the song's leading metadata. A chord name the format cannot carry is refused.
rendered_file write_song(const chordpro_song_text& song, const song_voicing& voiced);

// The first chord name that a ChordPro file cannot carry (a blank, a brace, a colon, a comma,
// a character Windows-1251 lacks, more than 25 bytes...), or nullopt.
std::optional<std::string> unwritable_chord(const song_voicing& voiced);

// The page's own words, UTF-8, in the language of whoever draws it.
struct songbook_words {
  std::string capo = "Capo %1";  // %1: the capo's fret, "Capo 3"
  std::string untitled = "Song";  // the document's title when the song has none
};

// One chord's box as the songbook page draws it: the shape's frets, fingers and barre, or the
// frets alone where the fingers do not make a box.
instrument_box songbook_box(const std::string& name, const shape& played);

// The songbook page as an SVG 1.1 document: the title and the artist on top, the capo, then
// the chord boxes in rows of four, one per chord in the order of first use, each drawn as the
// single chord box is (fingers, barre, position label).
rendered_file songbook_page(const chordpro_song_text& song, const song_voicing& voiced,
                            const songbook_words& words = {});

}  // namespace zelkor::song
