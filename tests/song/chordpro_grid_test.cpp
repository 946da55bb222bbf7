// SPDX-License-Identifier: GPL-3.0-or-later
// Grid sections and {chord} diagrams in a ChordPro song: the chords a grid plays, its bad cells
// refused where they stand, the diagrams taken as defines, and both written back.
#include <gtest/gtest.h>

#include "song/chordpro_reader.h"
#include "song/song_voicing.h"
#include "support/chordpro_refusals.h"
#include "voicing/chord_word.h"

namespace zelkor::song {
namespace {

chordpro_song_text read_ok(std::string_view text) {
  chordpro_reading reading = read_chordpro(text);
  EXPECT_TRUE(reading.song.has_value()) << "line " << reading.error.line << ", column "
                                        << reading.error.column << ": " << chordpro_error_text(reading.error);
  return reading.song.value_or(chordpro_song_text{});
}

// The chords played, "-" for N.C., a '%' after the chords a repeat plays again.
std::string played(const chordpro_song_text& song) {
  std::string out;
  for (const chord_mark& mark : song.chords) {
    if (!out.empty()) out += ' ';
    out += mark.no_chord ? "-" : mark.name;
    if (mark.repeated) out += '%';
  }
  return out;
}

TEST(chordpro_grid, the_chords_a_grid_plays) {
  struct row {
    const char* text;
    const char* chords;
  };
  // Row format: the song, the chords it plays in order.
  const row rows[] = {
      {"{start_of_grid}\n|| Am . . . | C . . . | D . . . | F . . . |\n{end_of_grid}\n", "Am C D F"},
      {"{sog}\n| G / / / | Em / / / |\n{eog}\n[C]la", "G Em C"},
      // Every bar line, and the endings.
      {"{sog}\n|: G . | D . :|: Em . :| C . |. \n{eog}", "G D Em C"},
      {"{sog}\n| G . |1 D . :| |2 C . ||\n{eog}", "G D C"},
      // % plays the bar before again, %% the two before; over a line end too.
      {"{sog}\n| G . C . | % | D . |\n| % | %% |\n{eog}", "G C G% C% D D% D% D%"},
      {"{sog}\n| G . | D . | %% |\n{eog}", "G D G% D%"},
      // A repeat with nothing before it plays nothing.
      {"{sog}\n| % | A . |\n{eog}", "A"},
      // Two chords in one cell, no chord, slash chords, the song's chords around the grid.
      {"[E]a\n{sog}\n| C~G . | N.C. . | D/F# . |\n{eog}\n[B7]b", "E C G - D/F# B7"},
      // Margins from the shape: the words before the first bar line and after the last.
      {"{start_of_grid 1+4x2+1}\nIntro | A . | E . | x2\n{end_of_grid}", "A E"},
      {"{start_of_grid shape=\"1+4x2+1\" label=\"Verse\"}\nfirst | A . | E . | twice\n{eog}", "A E"},
      // Comments and directives inside the grid; after it, lines are lyrics again.
      {"{sog: 4x4}\n# a note\n{c: slowly}\n| Dm . |\n\n{eog}\nDm . . | la", "Dm"},
      // A transposition reaches the grid's chords.
      {"{transpose: 2}\n{sog}\n| C . |\n{eog}", "C"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(played(read_ok(r.text)), r.chords);
  }
  const chordpro_song_text song = read_ok("{transpose: 2}\n{sog}\n| C . | % |\n{eog}");
  ASSERT_EQ(song.chords.size(), 2u);
  EXPECT_EQ(song.chords[0].transpose, 2);
  EXPECT_EQ(song.chords[1].transpose, 2);
  EXPECT_TRUE(song.chords[0].grid);
  EXPECT_EQ(song.lines[song.chords[0].line].substr(song.chords[0].begin, 1), "C");
}

TEST(chordpro_grid, a_bad_cell_is_refused_where_it_stands) {
  // Row format: the song, the line and column of the fault, the message.
  const refusal_row rows[] = {
      {"{sog}\n| G . | Hx . |\n{eog}", 2, 10, "'Hx' is no chord symbol and has no {define} (the chord type 'x' is not understood)"},
      {"{sog}\n| G . | Coda |\n{eog}", 2, 10, "'Coda' is no chord symbol and has no {define} (the chord type 'oda' is not understood)"},
      {"{sog}\n| C~ . |\n{eog}", 2, 5, "'' is no chord symbol and has no {define}"},
      {"{sog}\n| [C] . |\n{eog}", 2, 3, "'[C]' is no chord symbol and has no {define}"},
      // Without margins in the shape, words outside the bars are cells too.
      {"{sog}\nIntro | A . |\n{eog}", 2, 1, "'Intro' is no chord symbol and has no {define}"},
      {"{sog}\n| A . |\n| D . | Xm |\n{eog}", 3, 9, "'Xm' is no chord symbol and has no {define}"},
  };
  for (const refusal_row& r : rows) ASSERT_NO_FATAL_FAILURE(expect_refused(r));
}

TEST(chordpro_grid, a_chord_diagram_with_frets_is_a_define_without_adds_nothing) {
  struct row {
    const char* text;
    const char* name;  // the chord defined, or "" for none
    const char* word;  // its frets from the nut as a chord-book word
    line_kind kind;    // what the {chord} line is
  };
  // Row format: the song, the chord defined, its frets, the kind of its first line.
  const row rows[] = {
      {"{chord: G base-fret 1 frets 3 2 0 0 0 3}\n[G]", "G", "320003", line_kind::diagram},
      {"{chord: A7 base-fret 5 frets 1 3 1 2 1 1 fingers 1 3 1 2 1 1}", "A7", "575655", line_kind::diagram},
      {"{CHORD: Bb FRETS x 1 3 3 3 1}", "Bb", "x13331", line_kind::diagram},
      {"{chord: Am}\n[Am]", "", "", line_kind::directive},
      {"{chord Dm7}", "", "", line_kind::directive},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const chordpro_song_text song = read_ok(r.text);
    EXPECT_EQ(song.kinds.front(), r.kind);
    if (*r.name == '\0') {
      EXPECT_TRUE(song.defines.empty());
      continue;
    }
    const defined_chord* chord = song.defined(r.name);
    ASSERT_NE(chord, nullptr);
    EXPECT_EQ(chord_book_word(chord->frets), r.word);
  }
  // Its frets are read as a define's are, and refused the same way.
  const chordpro_reading bad = read_chordpro("{chord: Q frets 0 2 z 1 0 0}");
  ASSERT_FALSE(bad.song.has_value());
  EXPECT_EQ(bad.error.column, 21u);
  EXPECT_EQ(chordpro_error_text(bad.error), "the fret 'z' is neither x nor a fret on the neck");
  const chordpro_reading nameless = read_chordpro("{chord:}");
  ASSERT_FALSE(nameless.song.has_value());
  EXPECT_EQ(nameless.error.fault, chordpro_fault::define_without_name);
}

constexpr std::string_view grid_song =
    "{title: Grid}\n"
    "{chord: G base-fret 3 frets 1 3 3 2 1 1}\n"
    "{start_of_grid}\n"
    "|| G . . . | Em . . . | % | C~D . . . ||\n"
    "{end_of_grid}\n"
    "[G]Round and [Em]round we [C]go\n"
    "{chord: Em}\n";

TEST(chordpro_grid, the_grid_and_the_diagrams_written_back) {
  const chordpro_song_text song = read_ok(grid_song);
  EXPECT_EQ(played(song), "G Em Em% C D G Em C");
  // From the song's own capo the grid and the diagrams stay as written.
  const auto as_written = voice_song_text(song, {capo_choice::how::at_fret, 0});
  ASSERT_TRUE(as_written.has_value());
  const rendered_file same = write_song(song, *as_written);
  ASSERT_FALSE(same.refused.has_value());
  EXPECT_NE(same.bytes.find("{chord: G base-fret 3 frets 1 3 3 2 1 1}\n{start_of_grid}\n"
                            "|| G . . . | Em . . . | % | C~D . . . ||\n{end_of_grid}\n"),
            std::string::npos)
      << same.bytes;
  EXPECT_NE(same.bytes.find("{chord: Em}\n"), std::string::npos);
  // From another capo the grid's chords are renamed as the lyrics' are, its '%' kept, and the
  // diagram with the shape of the old capo gives way to the {define} written above.
  const auto capo_2 = voice_song_text(song, {capo_choice::how::at_fret, 2});
  ASSERT_TRUE(capo_2.has_value());
  const rendered_file moved = write_song(song, *capo_2);
  ASSERT_FALSE(moved.refused.has_value());
  EXPECT_NE(moved.bytes.find("{start_of_grid}\n|| F . . . | Dm . . . | % | Bb~C . . . ||\n"
                             "{end_of_grid}\n[F]Round and [Dm]round we [Bb]go\n{chord: Em}\n"),
            std::string::npos)
      << moved.bytes;
  EXPECT_EQ(moved.bytes.find("{chord: G"), std::string::npos);
  for (const auto* voiced : {&*as_written, &*capo_2}) {
    const rendered_file written = write_song(song, *voiced);
    const chordpro_song_text again = read_ok(written.bytes);
    EXPECT_EQ(again.chords.size(), song.chords.size());
    EXPECT_EQ(again.capo, voiced->voiced.capo);
    for (std::size_t i = 0; i < voiced->shapes.size(); ++i) {
      const defined_chord* define = again.defined(voiced->voiced.names[i]);
      ASSERT_NE(define, nullptr) << voiced->voiced.names[i];
      EXPECT_EQ(define->frets, voiced->shapes[i].frets);
    }
  }
  // The diagram's G is the player's shape, the barre at the third fret.
  EXPECT_EQ(chord_book_word(as_written->shapes[0].frets), "355433");
}

TEST(chordpro_grid, a_diagram_no_longer_in_force_is_not_written_back) {
  // The define after the diagram wins: the diagram would give G another shape on reading back.
  const chordpro_song_text song =
      read_ok("{chord: G frets 3 2 0 0 0 3}\n{define: G frets 3 x 0 0 3 3}\n[G]la\n");
  const auto voiced = voice_song_text(song, {capo_choice::how::at_fret, 0});
  ASSERT_TRUE(voiced.has_value());
  const std::string written = write_song(song, *voiced).bytes;
  EXPECT_EQ(written, "{define: G base-fret 1 frets 3 x 0 0 3 3}\n[G]la\n");
}

}  // namespace
}  // namespace zelkor::song
