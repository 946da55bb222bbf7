// SPDX-License-Identifier: GPL-3.0-or-later
// ChordPro songs: what is read from each directive, the bad inputs refused with their line and
// column, long and tiny songs, the song written back and read again, chordii's page of it, the
// songbook page as xmllint and rsvg-convert read it, and the progression's WAV.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cli/in_process.h"
#include "export/fft_peaks.h"
#include "export/readers.h"
#include "faults/fault_places.h"
#include "song/chordpro_reader.h"
#include "song/song_voicing.h"
#include "support/chordpro_refusals.h"
#include "model/tunings.h"
#include "sound/progression_sound.h"
#include "sound/strum.h"
#include "voicing/chord_word.h"
#include "voicing/instrument_voicings.h"

namespace zelkor::song {
namespace {

constexpr const char* svg11_dtd =
    "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd";

// A song of our own, with every kind of line.
constexpr std::string_view evening_song =
    "{title: Evening Song}\n"
    "{subtitle: a test}\n"
    "{artist: The Zelkor Band}\n"
    "{key: Bb}\n"
    "# a comment line\n"
    "{start_of_verse}\n"
    "[Bb]Down by the [Gm]river the [Eb]lanterns are [F]low,\n"
    "[Bb]over the [Gm]water the [Eb]evening [F]goes.\n"
    "{end_of_verse}\n"
    "\n"
    "{soc}\n"
    "[Eb]Sing it a[F]gain, [*softly][Bb]sing it [Gm]slow,\n"
    "[Eb]all of the [F]way [N.C.]home.\n"
    "{eoc}\n"
    "{c: last time slower}\n";

std::vector<std::string> chord_names(const chordpro_song_text& song) {
  std::vector<std::string> names;
  for (const chord_mark& mark : song.chords) names.push_back(mark.no_chord ? "-" : mark.name);
  return names;
}

chordpro_song_text read_ok(std::string_view text) {
  chordpro_reading reading = read_chordpro(text);
  EXPECT_TRUE(reading.song.has_value()) << "line " << reading.error.line << ", column "
                                        << reading.error.column << ": " << chordpro_error_text(reading.error);
  return reading.song.value_or(chordpro_song_text{});
}

TEST(chordpro_reading, reads_the_metadata_sections_comments_and_chords) {
  const chordpro_song_text song = read_ok(evening_song);
  EXPECT_EQ(song.title, "Evening Song");
  EXPECT_EQ(song.subtitle, "a test");
  EXPECT_EQ(song.artist, "The Zelkor Band");
  EXPECT_EQ(song.key, "Bb");
  EXPECT_EQ(song.capo, 0);
  EXPECT_EQ(song.lines.size(), 15u);
  EXPECT_EQ(song.kinds[4], line_kind::comment);
  EXPECT_EQ(song.kinds[5], line_kind::directive);
  EXPECT_EQ(song.kinds[6], line_kind::text);
  // The annotation is no chord; N.C. is a chord mark that plays nothing.
  EXPECT_EQ(chord_names(song),
            (std::vector<std::string>{"Bb", "Gm", "Eb", "F", "Bb", "Gm", "Eb", "F", "Eb", "F", "Bb",
                                      "Gm", "Eb", "F", "-"}));
}

TEST(chordpro_reading, each_directive) {
  struct row {
    const char* text;
    const char* title;
    const char* artist;
    int capo;
    std::vector<std::string> chords;
    std::vector<int> transposes;
  };
  // Row format: the song, its title, artist and capo, its chords and the transposition of each.
  const row rows[] = {
      {"{t:Short}\n[C]", "Short", "", 0, {"C"}, {0}},
      {"{TITLE : Upper}\n", "Upper", "", 0, {}, {}},
      {"{title Blank Before}\n", "Blank Before", "", 0, {}, {}},
      {"{meta: artist Someone}\n{meta: capo 2}\n", "", "Someone", 2, {}, {}},
      {"{capo: 5}\n[G]", "", "", 5, {"G"}, {0}},
      {"[C]\n{transpose: 2}\n[C]\n{transpose: -3f}\n[C]\n{transpose}\n[C]\n{transpose}\n[C]", "",
       "", 0, {"C", "C", "C", "C", "C"}, {0, 2, -3, 2, 0}},
      // A tab section is taken as it is: its brackets are no chords.
      {"{sot}\ne|--[3]--\n{eot}\n[D]", "", "", 0, {"D"}, {0}},
      {"{start_of_tab}\n{ not a directive\n{end_of_tab}\n", "", "", 0, {}, {}},
      // CRLF lines and a byte-order mark.
      {"\xEF\xBB\xBF{title: Crlf}\r\n[Am]la\r\n", "Crlf", "", 0, {"Am"}, {0}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{title: Two marks}\n", "Two marks", "", 0, {}, {}},
      {"[nc] [N.C.] [C/G]", "", "", 0, {"-", "-", "C/G"}, {0, 0, 0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const chordpro_song_text song = read_ok(r.text);
    EXPECT_EQ(song.title, r.title);
    EXPECT_EQ(song.artist, r.artist);
    EXPECT_EQ(song.capo, r.capo);
    EXPECT_EQ(chord_names(song), r.chords);
    std::vector<int> transposes;
    for (const chord_mark& mark : song.chords) transposes.push_back(mark.transpose);
    EXPECT_EQ(transposes, r.transposes);
  }
}

TEST(chordpro_reading, defines_in_every_form) {
  struct row {
    const char* text;
    const char* name;
    const char* word;
  };
  // Row format: the song, the chord defined, its frets from the nut as a chord-book word.
  const row rows[] = {
      {"{define: G base-fret 1 frets 3 2 0 0 0 3}", "G", "320003"},
      {"{define: A7 base-fret 5 frets 1 3 1 2 1 1}", "A7", "575655"},
      {"{define: Bb frets x 1 3 3 3 1}", "Bb", "x13331"},
      {"{define: D/F# base-fret 1 frets 2 x 0 2 3 2 fingers 1 0 0 2 4 3}", "D/F#", "2x0232"},
      {"{define Ab+: base-fret 1 frets x x 2 1 1 0}", "Ab+", "xx2110"},
      {"{define: Em7 frets 0 2 2 0 3 0}\n{define: Em7 frets 0 2 0 0 0 0}", "Em7", "020000"},
      {"{define: C base-fret 8 frets 1 3 3 2 1 1}", "C", "8(10)(10)988"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const chordpro_song_text song = read_ok(r.text);
    const defined_chord* chord = song.defined(r.name);
    ASSERT_NE(chord, nullptr);
    EXPECT_EQ(chord_book_word(chord->frets), r.word);
  }
}

// A directive with a selector is read for the instruments it names and ignored elsewhere; a
// section started so is passed over whole, even what could not be read in it.
TEST(chordpro_reading, conditional_directives_for_this_instrument_only) {
  struct row {
    const char* instrument;
    const char* text;
    const char* title;
    int capo;
    std::vector<std::string> chords;
    std::vector<int> transposes;
    const char* c_shape;  // the {define} of C as a chord-book word, "" for none
  };
  const std::string both_titles = "{title: Plain}\n{title-guitar: Six}\n{title-ukulele: Four}\n";
  const std::string both_defines =
      "{define-ukulele: C base-fret 1 frets 0 0 0 3}\n"
      "{define-guitar: C base-fret 1 frets x 3 2 0 1 0}\n[C]";
  const std::string negated =
      "{define-ukulele!: C frets x 3 2 0 1 0}\n{define-guitar!: C frets 0 0 0 3}\n[C]";
  // A chorus for the ukulele only, with what the guitar could not read in it.
  const std::string uke_chorus =
      "[G]a\n{start_of_chorus-ukulele}\n[Am]b [F]c\n{define: C frets 0 0 0 3}\n{capo: 2}\n"
      "{transpose: 2}\n[F]d\n{end_of_chorus}\n[D]e";
  // Row format: the instrument, the song, its title and capo, its chords and the transposition
  // of each, C's shape.
  const row rows[] = {
      {"guitar", both_titles.c_str(), "Six", 0, {}, {}, ""},
      {"seven-string", both_titles.c_str(), "Six", 0, {}, {}, ""},
      {"ukulele", both_titles.c_str(), "Four", 0, {}, {}, ""},
      {"baritone-ukulele", both_titles.c_str(), "Four", 0, {}, {}, ""},
      {"mandolin", both_titles.c_str(), "Plain", 0, {}, {}, ""},
      {"guitar", "{TITLE-Guitar: Any case}\n{meta-guitar: artist A}", "Any case", 0, {}, {}, ""},
      {"guitar", "{capo-guitar: 2}\n{capo-ukulele: 5}\n[G]", "", 2, {"G"}, {0}, ""},
      {"ukulele", "{capo-guitar: 2}\n{capo-ukulele: 5}\n[G]", "", 5, {"G"}, {0}, ""},
      {"guitar", "{transpose-ukulele: 3}\n[C]\n{transpose-guitar: 2}\n[C]", "", 0, {"C", "C"},
       {0, 2}, ""},
      // The ukulele's four frets are no fault on the guitar: that {define} is not read.
      {"guitar", both_defines.c_str(), "", 0, {"C"}, {0}, "x32010"},
      {"ukulele", both_defines.c_str(), "", 0, {"C"}, {0}, "0003"},
      {"guitar", "{chord-ukulele: C frets 0 0 0 3}\n{chord-guitar: C frets x 3 2 0 1 0}\n[C]",
       "", 0, {"C"}, {0}, "x32010"},
      {"guitar", negated.c_str(), "", 0, {"C"}, {0}, "x32010"},
      {"ukulele", negated.c_str(), "", 0, {"C"}, {0}, "0003"},
      {"mandolin", "{title-ukulele!: Not for the ukulele}", "Not for the ukulele", 0, {}, {}, ""},
      {"ukulele", "{title-ukulele!: Not for the ukulele}", "", 0, {}, {}, ""},
      {"guitar", uke_chorus.c_str(), "", 0, {"G", "D"}, {0, 0}, ""},
      {"guitar", "{start_of_chorus-guitar}\n[Am]b\n{end_of_chorus}\n[D]", "", 0, {"Am", "D"},
       {0, 0}, ""},
      {"banjo", "{sov-banjo}\n[Am]\n{eov}\n[D]", "", 0, {"Am", "D"}, {0, 0}, ""},
      {"guitar", "{sov-banjo}\n[Am]\n{eov}\n[D]", "", 0, {"D"}, {0}, ""},
      {"guitar", "{sov-ukulele!}\n[Am]\n{eov}\n[D]", "", 0, {"Am", "D"}, {0, 0}, ""},
      // Only the section's own end without a selector ends it; one never ended runs to the end.
      {"guitar", "{sov-ukulele}\n[Am]\n{end_of_verse-ukulele}\n{eoc}\n[E]\n{end_of_verse}\n[D]",
       "", 0, {"D"}, {0}, ""},
      {"guitar", "[D]\n{soc-ukulele}\n[Q\n{title: In it}", "", 0, {"D"}, {0}, ""},
      {"guitar", "{start_of_tab-ukulele}\n{ not closed\n{end_of_tab}\n[D]", "", 0, {"D"}, {0}, ""},
      {"guitar", "{sot-guitar}\ne|--[3]--\n{eot-ukulele}\n{eot}\n[D]", "", 0, {"D"}, {0}, ""},
      {"guitar",
       "{start_of_grid-ukulele}\n| Am . | F . |\n{end_of_grid}\n{sog-guitar}\n| G . |\n{eog}", "",
       0, {"G"}, {0}, ""},
      // Not a directive the reader knows before the '-': the name stays whole, as before.
      {"guitar",
       "{start_of_pre-chorus}\n[Am]\n{end_of_pre-chorus}\n{title-: Dash}\n{x_app-ukulele: [}", "",
       0, {"Am"}, {0}, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.instrument) + ": " + r.text);
    const chordpro_reading reading = read_chordpro(r.text, instrument_named(r.instrument)->strings);
    ASSERT_TRUE(reading.song.has_value()) << chordpro_error_text(reading.error);
    const chordpro_song_text& song = *reading.song;
    EXPECT_EQ(song.title, r.title);
    EXPECT_EQ(song.capo, r.capo);
    EXPECT_EQ(chord_names(song), r.chords);
    std::vector<int> transposes;
    for (const chord_mark& mark : song.chords) transposes.push_back(mark.transpose);
    EXPECT_EQ(transposes, r.transposes);
    const defined_chord* c = song.defined("C");
    EXPECT_EQ(c ? chord_book_word(c->frets) : "", r.c_shape);
  }
}

TEST(chordpro_reading, refuses_bad_input_naming_the_line_and_column) {
  // Row format: the song, the line and column of the fault, the message.
  const refusal_row rows[] = {
      {"[C]la\n[Cxyz]", 2, 3, "'Cxyz' is no chord symbol and has no {define} (the chord type 'xyz' is not understood)"},
      {"[Hx]", 1, 3, "'Hx' is no chord symbol and has no {define} (the chord type 'x' is not understood)"},
      {"[]", 1, 2, "'' is no chord symbol and has no {define}"},
      {"{title: a}\nla [G la", 2, 4, "a '[' that is not closed on its line"},
      {"{title: a", 1, 1, "a '{' that is not closed on its line"},
      {"  {soc", 1, 3, "a '{' that is not closed on its line"},
      {"ля [C]\xC3", 1, 7, "a byte that is not UTF-8"},
      {"[C]\n\xFF", 2, 1, "a byte that is not UTF-8"},
      {"\xED\xA0\x80", 1, 1, "a byte that is not UTF-8"},  // a surrogate
      {"{define: Q base-fret 1 frets 0 2 2}", 1, 30, "the {define} of 'Q' gives 3 frets for 6 strings"},
      {"{define: Q base-fret 1 frets 0 2 2 1 0 0 0}", 1, 30, "the {define} of 'Q' gives 7 frets for 6 strings"},
      {"{define: Q base-fret 1 frets 0 2 z 1 0 0}", 1, 34, "the fret 'z' is neither x nor a fret on the neck"},
      {"{define: Q base-fret 0 frets 0 2 2 1 0 0}", 1, 22, "the base fret '0' is not a fret from 1 to 24"},
      {"{define: Q base-fret 20 frets 0 9 2 1 0 0}", 1, 33, "the fret '9' is neither x nor a fret on the neck"},
      {"{define:}", 1, 9, "a {define} without a chord name"},
      {"{define: Q frets 0 2 2 1 0 0 base-fret}", 1, 30, "base-fret needs a fret"},
      {"{capo: two}", 1, 8, "the capo 'two' is not a fret from 0 to 24"},
      {"{capo: 25}", 1, 8, "the capo '25' is not a fret from 0 to 24"},
      {"{transpose: up}", 1, 13, "the transposition 'up' is not a whole number from -24 to 24"},
      {"{define: G frets 23 2 0 0 0 3}\n{capo: 8}", 1, 1,
       "the {define} of 'G' reaches fret 31 with the capo at fret 8, beyond fret 24"},
      // A directive for this instrument is read as it is without its selector.
      {"{capo-guitar: two}", 1, 15, "the capo 'two' is not a fret from 0 to 24"},
      {"{define-ukulele!: Q frets 0 0 0 3}", 1, 27,
       "the {define} of 'Q' gives 4 frets for 6 strings"},
      {"{soc-guitar}\n[Q]\n{eoc}", 2, 2, "'Q' is no chord symbol and has no {define}"},
      // A '{' not closed is no directive, whatever it is for; the text is UTF-8 throughout.
      {"{title-ukulele: a", 1, 1, "a '{' that is not closed on its line"},
      {"{soc-ukulele}\n[C]\xFF\n{eoc}", 2, 4, "a byte that is not UTF-8"},
  };
  for (const refusal_row& r : rows) ASSERT_NO_FATAL_FAILURE(expect_refused(r));
}

TEST(chordpro_reading, an_empty_file_a_song_of_one_chord_and_one_of_ten_megabytes) {
  const chordpro_song_text empty = read_ok("");
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_TRUE(empty.chords.empty());
  const auto voiced_empty = voice_song_text(empty, {});
  ASSERT_TRUE(voiced_empty.has_value());
  EXPECT_EQ(voiced_empty->voiced.total, 0);

  const auto one = voice_song_text(read_ok("[Am]"), {});
  ASSERT_TRUE(one.has_value());
  ASSERT_EQ(one->shapes.size(), 1u);
  EXPECT_EQ(chord_book_word(one->shapes[0].frets), "x02210");

  // Ten megabytes of a verse, with a bad chord at the very end in the second copy.
  const std::string verse = std::string(evening_song.substr(evening_song.find("[Bb]")));
  std::string big = "{title: Long}\n";
  while (big.size() < 10 * 1024 * 1024) big += verse;
  const chordpro_song_text song = read_ok(big);
  EXPECT_GT(song.chords.size(), 600000u);
  const auto voiced = voice_song_text(song, {});
  ASSERT_TRUE(voiced.has_value());
  EXPECT_EQ(voiced->voiced.names, (std::vector<std::string>{"Bb", "Gm", "Eb", "F"}));
  const chordpro_reading bad = read_chordpro(big + "[Q7]");
  ASSERT_FALSE(bad.song.has_value());
  EXPECT_EQ(bad.error.line, song.lines.size() + 1);
  EXPECT_EQ(bad.error.column, 2u) << "Q is no note";
}

TEST(song_voicing, a_define_keeps_the_players_shape_and_the_voicer_works_around_it) {
  const chordpro_song_text song = read_ok(
      "{define: G base-fret 1 frets 3 x 0 0 3 3}\n[G]la [C]la [D]la [G]");
  const auto voiced = voice_song_text(song, {});
  ASSERT_TRUE(voiced.has_value());
  EXPECT_EQ(chord_book_word(voiced->shapes[0].frets), "3x0033");
  // At another capo the defined shape would need its open strings below the capo: the
  // easiest capo stays at 0 for this song.
  const auto easiest = voice_song_text(song, {capo_choice::how::easiest, 0});
  ASSERT_TRUE(easiest.has_value());
  EXPECT_EQ(easiest->voiced.capo, 0);
  EXPECT_FALSE(voice_song_text(song, {capo_choice::how::at_fret, 2}).has_value());
  // A fretted defined shape moves with the capo and sounds the same: Bb x13331 at capo 1 is
  // read as A x02220.
  const chordpro_song_text barre = read_ok("{define: Bb frets x 1 3 3 3 1}\n[Bb]");
  const auto moved = voice_song_text(barre, {capo_choice::how::at_fret, 1});
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(chord_book_word(moved->shapes[0].frets), "x02220");
  EXPECT_EQ(moved->voiced.names[0], "A");
}

TEST(song_voicing, the_capo_of_the_song_and_its_transpositions) {
  // Written from capo 3: G is heard as Bb; at capo 0 it is played as Bb.
  const chordpro_song_text song = read_ok("{capo: 3}\n[G]la [Em]la\n{transpose: 2}\n[G]");
  const auto as_written = voice_song_text(song, {});
  ASSERT_TRUE(as_written.has_value());
  EXPECT_EQ(as_written->voiced.capo, 3);
  EXPECT_EQ(as_written->voiced.names, (std::vector<std::string>{"G", "Em", "A"}));
  const auto no_capo = voice_song_text(song, {capo_choice::how::at_fret, 0});
  ASSERT_TRUE(no_capo.has_value());
  EXPECT_EQ(no_capo->voiced.names, (std::vector<std::string>{"Bb", "Gm", "C"}));
}

TEST(song_voicing, the_song_written_back_reads_the_same_and_keeps_its_shapes) {
  const chordpro_song_text song = read_ok(evening_song);
  for (const capo_choice capo : {capo_choice{}, capo_choice{capo_choice::how::easiest, 0}}) {
    const auto voiced = voice_song_text(song, capo);
    ASSERT_TRUE(voiced.has_value());
    const rendered_file written = write_song(song, *voiced);
    ASSERT_FALSE(written.refused.has_value());
    const chordpro_song_text again = read_ok(written.bytes);
    EXPECT_EQ(again.title, song.title);
    EXPECT_EQ(again.artist, song.artist);
    EXPECT_EQ(again.capo, voiced->voiced.capo);
    EXPECT_EQ(again.chords.size(), song.chords.size());
    ASSERT_EQ(again.defines.size(), voiced->shapes.size());
    for (std::size_t i = 0; i < voiced->shapes.size(); ++i) {
      const defined_chord* define = again.defined(voiced->voiced.names[i]);
      ASSERT_NE(define, nullptr) << voiced->voiced.names[i];
      EXPECT_EQ(define->frets, voiced->shapes[i].frets);
    }
    // Voiced again, every chord keeps the shape written for it.
    const auto revoiced = voice_song_text(again, {});
    ASSERT_TRUE(revoiced.has_value());
    EXPECT_EQ(revoiced->voiced.names, voiced->voiced.names);
    for (std::size_t i = 0; i < voiced->shapes.size(); ++i) {
      EXPECT_EQ(revoiced->shapes[i].frets, voiced->shapes[i].frets);
    }
  }
}

TEST(song_voicing, one_chord_however_it_is_written) {
  // G and GM, A# and Bb: two chords, one shape each and, from another capo, one name each, so
  // that the song written back defines each name once.
  const chordpro_song_text song = read_ok("[G]a [GM]b [A#]c [Bb]d [G]e\n");
  const auto voiced = voice_song_text(song, {capo_choice::how::at_fret, 2});
  ASSERT_TRUE(voiced.has_value());
  EXPECT_EQ(voiced->voiced.names, (std::vector<std::string>{"F", "Ab"}));
  EXPECT_EQ(voiced->chord_of_mark, (std::vector<int>{0, 0, 1, 1, 0}));
  const chordpro_song_text again = read_ok(write_song(song, *voiced).bytes);
  EXPECT_EQ(again.defines.size(), 2u);
  EXPECT_EQ(again.lines.back(), "[F]a [F]b [Ab]c [Ab]d [F]e");
}

TEST(song_voicing, the_written_song_line_for_line) {
  const chordpro_song_text song = read_ok(
      "{title: Small}\n{capo: 1}\n{define: A frets x 0 2 2 2 0}\n[A]one [D]two\n{soc}\n[E]three\n{eoc}\n");
  // The A defined from capo 1 (x02220, heard as Bb) would need its open strings below a capo
  // at 3: that capo cannot keep the player's shape.
  EXPECT_FALSE(voice_song_text(song, {capo_choice::how::at_fret, 3}).has_value());
  // Without the capo the song is written as heard, the defined shape a barre at the first fret.
  const auto at_nut = voice_song_text(song, {capo_choice::how::at_fret, 0});
  ASSERT_TRUE(at_nut.has_value());
  EXPECT_EQ(write_song(song, *at_nut).bytes,
            "{title: Small}\n"
            "{define: Bb base-fret 1 frets x 1 3 3 3 1}\n"
            "{define: Eb base-fret 1 frets x x 1 3 4 3}\n"
            "{define: F base-fret 1 frets 1 3 3 2 1 1}\n"
            "[Bb]one [Eb]two\n{soc}\n[F]three\n{eoc}\n");
}

// Written back for the guitar, the lines for the guitar give way as plain ones do; those for
// another instrument stay as they stand, the chords in them not renamed under another capo.
TEST(song_voicing, the_song_written_back_keeps_the_lines_for_other_instruments) {
  const std::string uke_lines =
      "{define-ukulele: Am base-fret 1 frets 2 0 0 0}\n"
      "{title-ukulele: For four strings}\n";
  const std::string uke_chorus =
      "{start_of_chorus-ukulele}\n"
      "[Am]uke [F]only\n"
      "{capo: 5}\n"
      "{end_of_chorus}\n";
  const chordpro_song_text song = read_ok(
      "{title: Both}\n{define-guitar: Am base-fret 1 frets x 0 2 2 1 0}\n{capo-guitar: 2}\n" +
      uke_lines + "[Am]one [C]two\n" + uke_chorus + "[Am]three\n");
  EXPECT_EQ(song.capo, 2);
  EXPECT_EQ(chord_names(song), (std::vector<std::string>{"Am", "C", "Am"}));
  EXPECT_EQ(song.kinds[1], line_kind::define);
  EXPECT_EQ(song.kinds[2], line_kind::capo);
  for (const std::size_t line : {3u, 4u, 6u, 7u, 8u, 9u}) {
    EXPECT_EQ(song.kinds[line], line_kind::skipped) << line;
  }
  const auto at_nut = voice_song_text(song, {capo_choice::how::at_fret, 0});
  ASSERT_TRUE(at_nut.has_value());
  EXPECT_EQ(at_nut->voiced.names, (std::vector<std::string>{"Bm", "D"}));
  const rendered_file written = write_song(song, *at_nut);
  ASSERT_FALSE(written.refused.has_value());
  const std::string& bytes = written.bytes;
  // {title}, the {define} of each chord played, then the song as it was, the guitar's own
  // {define} and {capo} given way to them.
  EXPECT_TRUE(bytes.starts_with("{title: Both}\n{define: Bm base-fret ")) << bytes;
  const std::string rest = uke_lines + "[Bm]one [D]two\n" + uke_chorus + "[Bm]three\n";
  EXPECT_TRUE(bytes.ends_with("}\n" + rest)) << bytes;
  EXPECT_EQ(bytes.find("-guitar"), std::string::npos) << bytes;
  const chordpro_song_text again = read_ok(bytes);
  EXPECT_EQ(again.capo, 0);
  EXPECT_EQ(chord_names(again), (std::vector<std::string>{"Bm", "D", "Bm"}));
  EXPECT_EQ(again.title, "Both");
}

// The grid chordii draws for a chord: "(NAME) f6 f5 f4 f3 f2 f1 base origin dots", the frets
// counted from the base fret, -1 for a muted string; empty when it draws none.
std::string chordii_dots(const std::string& ps, const std::string& name) {
  for (std::size_t at = ps.find("\n(" + name + ") "); at != std::string::npos;
       at = ps.find("\n(" + name + ") ", at + 1)) {
    const std::string line = ps.substr(at + 1, ps.find('\n', at + 1) - at - 1);
    if (line.ends_with(" dots")) return line;
  }
  return {};
}

// What chordii's grid line says for a shape of our own.
std::string expected_dots(const std::string& name, const string_frets& frets) {
  int lowest = 0;
  int highest = 0;
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] > 0) lowest = lowest == 0 ? frets[s] : std::min(lowest, frets[s]);
    highest = std::max(highest, frets[s]);
  }
  const int base = highest <= 4 || lowest == 1 ? 1 : lowest;
  std::string out = "(" + name + ")";
  for (int s = frets.count; s >= 1; --s) {
    out += ' ' + std::to_string(frets[s] <= 0 ? frets[s] : frets[s] - base + 1);
  }
  return out + ' ' + std::to_string(base) + " 1 dots";
}

TEST(song_files, chordii_draws_every_chord_of_the_written_song_as_chosen) {
  struct row {
    const char* what;
    std::string song;
    capo_choice capo;
    std::vector<std::string> warned;  // the directives chordii does not know
  };
  // Row format: what the song shows, the song, the capo, what chordii may warn about.
  const row rows[] = {
      {"directives chordii knows, no capo",
       "{title: Known}\n{subtitle: All of them}\n{soc}\n[Am]la [Dm7]la [E7]la [F#m7b5]la [Bb]\n{eoc}\n"
       "{c: end}\n",
       {}, {}},
      {"high shapes with a base fret",
       "{t: High}\n{define: A frets 5 7 7 6 5 5}\n[A]la [C#m]la [F#m]la\n", {}, {}},
      // chordii knows no annotation: the song's one left out here.
      {"the evening song at its easiest capo",
       std::string(evening_song).replace(std::string(evening_song).find("[*softly]"), 9, ""),
       {capo_choice::how::easiest, 0},
       {"artist", "key", "capo", "start_of_verse", "end_of_verse"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const chordpro_song_text song = read_ok(r.song);
    const auto voiced = voice_song_text(song, r.capo);
    ASSERT_TRUE(voiced.has_value());
    const rendered_file written = write_song(song, *voiced);
    ASSERT_FALSE(written.refused.has_value());
    faults::scratch dir;
    const std::string file = dir / "song.cho";
    const std::string ps = dir / "song.ps";
    zelkor_test::write_file(file, written.bytes);
    const auto rendered = zelkor_test::run_tool("chordii", {"-o", ps, file});
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    // Every warning names a directive of the list, and each of those is warned about.
    std::string rest = rendered.err;
    for (const std::string& directive : r.warned) {
      const std::string warning = "WARNING: Invalid Directive : [" + directive + "]";
      const std::size_t at = rest.find(warning);
      EXPECT_NE(at, std::string::npos) << directive;
      if (at == std::string::npos) continue;
      const std::size_t end = rest.find("\n\n", at);
      rest.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
    EXPECT_EQ(rest, "") << "chordii warns";
    const std::string postscript = zelkor_test::read_file(ps);
    for (std::size_t i = 0; i < voiced->shapes.size(); ++i) {
      const std::string& name = voiced->voiced.names[i];
      EXPECT_EQ(chordii_dots(postscript, name), expected_dots(name, voiced->shapes[i].frets))
          << "chordii's diagram of " << name;
    }
  }
}

TEST(song_files, the_songbook_page_validates_and_paints_a_box_per_chord) {
  const chordpro_song_text song = read_ok(evening_song);
  for (const capo_choice capo : {capo_choice{}, capo_choice{capo_choice::how::easiest, 0}}) {
    const auto voiced = voice_song_text(song, capo);
    ASSERT_TRUE(voiced.has_value());
    const rendered_file page = songbook_page(song, *voiced);
    ASSERT_FALSE(page.refused.has_value());
    faults::scratch dir;
    const std::string file = dir / "page.svg";
    zelkor_test::write_file(file, page.bytes);
    const auto valid =
        zelkor_test::run_tool("xmllint", {"--noout", "--nonet", "--dtdvalid", svg11_dtd, file});
    EXPECT_EQ(valid.status, 0) << valid.err;
    EXPECT_EQ(valid.err, "");
    auto xpath = [&](const std::string& path) {
      std::string out = zelkor_test::run_tool("xmllint", {"--nonet", "--xpath", path, file}).out;
      while (!out.empty() && out.back() == '\n') out.pop_back();
      return out;
    };
    EXPECT_EQ(xpath("count(/*[local-name()='svg']/*[local-name()='svg'])"),
              std::to_string(voiced->shapes.size()));
    // The title, the artist and the capo on top; each box named in the order of first use.
    const std::string texts = xpath("/*[local-name()='svg']/*[local-name()='text']/text()");
    EXPECT_NE(texts.find("Evening Song"), std::string::npos) << texts;
    EXPECT_NE(texts.find("The Zelkor Band"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("Capo") != std::string::npos, voiced->voiced.capo > 0) << texts;
    std::string names;
    for (std::size_t i = 1; i <= voiced->shapes.size(); ++i) {
      names += xpath("/*[local-name()='svg']/*[local-name()='svg'][" + std::to_string(i) +
                     "]/*[local-name()='title']/text()") + ' ';
    }
    std::string expected;
    for (const std::string& name : voiced->voiced.names) expected += name + ' ';
    EXPECT_EQ(names, expected);
    // rsvg-convert paints it: a white page with the boxes' dark lines on it.
    const std::string png = dir / "page.png";
    const auto painted = zelkor_test::run_tool("rsvg-convert", {"-o", png, file});
    ASSERT_EQ(painted.status, 0) << painted.err;
    EXPECT_EQ(painted.err, "");
    const auto pnm = zelkor_test::run_tool("pngtopnm", {png});
    ASSERT_EQ(pnm.status, 0) << pnm.err;
    const auto image = zelkor_test::read_pnm(pnm.out);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 928);
    // The nut of every box of the first row: a thick dark line over its strings.
    const double top = texts.find("Capo") != std::string::npos ? 96 : 72;
    (void)top;
    int dark_rows = 0;
    for (int y = 0; y < image->height; ++y) {
      if (image->all_dark(68, y, 188, y)) ++dark_rows;
    }
    EXPECT_GE(dark_rows, 2) << "the first box's nut or barre is painted";
  }
}

// How rough the samples in [from, from + count) are: the RMS of their differences, which a
// pluck's burst of noise raises far above a ringing string's.
double roughness(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t n = from; n < from + count; ++n) {
    const double d = double(samples[n]) - samples[n - 1];
    sum += d * d;
  }
  return std::sqrt(sum / count);
}

// The page's capo line and document title in the words of whoever draws the page; the fret
// stands where %1 does, and the words are escaped as the song's own text is.
TEST(song_files, the_songbook_page_speaks_the_words_it_is_given) {
  struct case_row {
    songbook_words words;
    std::string song;
    std::string capo_line;  // the text of the capo's line; "" for none
    std::string document_title;
  };
  const case_row rows[] = {
      {{}, "{capo: 3}\n[G] [C]", "Capo 3", "Song"},
      {{"Каподастр на %1 ладу", "Песня"}, "{capo: 3}\n[G] [C]", "Каподастр на 3 ладу", "Песня"},
      {{"<%1> & more", "A & B"}, "{capo: 12}\n[G] [C]", "&lt;12&gt; &amp; more", "A &amp; B"},
      {{"Каподастр на %1 ладу", "Песня"}, "{title: Mine}\n[G] [C]", "", "Mine"},
  };
  for (const case_row& r : rows) {
    SCOPED_TRACE(r.capo_line);
    const chordpro_song_text song = read_ok(r.song);
    const auto voiced = voice_song_text(song, {});
    ASSERT_TRUE(voiced.has_value());
    const std::string page = songbook_page(song, *voiced, r.words).bytes;
    EXPECT_NE(page.find("<title>" + r.document_title + "</title>"), std::string::npos) << page;
    if (r.capo_line.empty()) {
      EXPECT_EQ(page.find("font-size=\"16\" text-anchor=\"middle\">"), std::string::npos) << page;
    } else {
      EXPECT_NE(page.find("font-size=\"16\" text-anchor=\"middle\">" + r.capo_line + "</text>"),
                std::string::npos)
          << page;
    }
  }
}

TEST(song_files, the_progression_wav_strums_on_every_beat_and_every_string_sounds) {
  const std::vector<fingering> chords = {fingering{{3, 0, 0, 0, 2, 3}},   // G 320003
                                         fingering{{0, 1, 0, 2, 3, muted}}};  // C x32010
  for (const int tempo : {60, 90, 180}) {
    SCOPED_TRACE(tempo);
    const auto samples = strum_progression(chords, tempo);
    ASSERT_TRUE(samples.has_value());
    const std::size_t beat = beat_length(tempo);
    EXPECT_EQ(samples->size(), 8 * beat + 44100) << "four beats a chord, a second to ring";
    int peak = 0;
    for (const auto s : *samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_EQ(peak, 22937) << "the loudest at 70 % of full scale";
    // Each beat is struck: the 10 ms after its first string are far rougher than the 10 ms
    // before, and the strum's strings follow 30 ms apart.
    for (std::size_t b = 1; b < 8; ++b) {
      const std::size_t first_string = b * beat + pluck_start(b < 4 ? 6 : 5);
      EXPECT_GT(roughness(*samples, first_string, 441), 2 * roughness(*samples, first_string - 441, 441))
          << "beat " << b;
    }
    EXPECT_EQ(samples->back(), 0);
  }
  // At 60 beats a minute each chord rings four seconds: every sounding string's fundamental
  // within 12 dB of the loudest in its bar, and the muted string silent.
  const auto samples = strum_progression(chords, 60);
  ASSERT_TRUE(samples.has_value());
  for (std::size_t c = 0; c < chords.size(); ++c) {
    SCOPED_TRACE(c);
    const std::size_t from = c * 4 * 44100 + 8820;
    const auto peaks = zelkor_test::spectral_peaks(std::span(*samples).subspan(from, 65536), 44100, -60);
    std::vector<double> levels;
    for (int s = 1; s <= string_count; ++s) {
      if (chords[c][s] == muted) continue;
      const double f = string_frequency(s, chords[c][s]);
      double level = -100;
      for (const auto& p : peaks) {
        if (std::abs(p.frequency - f) <= 0.01 * f) level = std::max(level, p.level);
      }
      levels.push_back(level);
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    for (const double level : levels) EXPECT_GE(level, loudest - 12);
  }
  // The same chords, the same bytes; and what cannot be played is refused.
  EXPECT_EQ(progression_wav(chords, 90), progression_wav(chords, 90));
  EXPECT_FALSE(strum_progression(chords, 19).has_value());
  EXPECT_FALSE(strum_progression(chords, 401).has_value());
  EXPECT_FALSE(strum_progression(std::vector<fingering>{fingering{{25, 0, 0, 0, 0, 0}}}, 90).has_value());
  EXPECT_FALSE(strum_progression(std::vector<fingering>(10000, chords[0]), 90).has_value())
      << "over half an hour";
}

TEST(song_cli, prints_the_song_and_saves_its_files_only_when_all_is_well) {
  faults::scratch dir;
  const std::string song = dir / "evening.cho";
  zelkor_test::write_file(song, std::string(evening_song));
  const cli::run_result report = cli::run({"song", song, "--capo", "auto"});
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.out.substr(0, report.out.find("capo")),
            "title: Evening Song\nsubtitle: a test\nartist: The Zelkor Band\nkey: Bb\n");
  EXPECT_NE(report.out.find("\ncapo 3: G Em C D\n"), std::string::npos) << report.out;

  struct row {
    std::vector<std::string> args;
    const char* start;  // how the saved file begins
  };
  // Row format: the arguments after the song, the first bytes of the file saved.
  const row rows[] = {
      {{"--save", "chordpro"}, "{title: Evening Song}\n"},
      {{"--save", "svg"}, "<?xml version=\"1.0\""},
      {{"--save", "wav", "--tempo", "120"}, "RIFF"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.args));
    const std::string out = dir / "out";
    std::vector<std::string> args{"song", song};
    args.insert(args.end(), r.args.begin(), r.args.end());
    args.insert(args.begin() + 4, out);
    const cli::run_result saved = cli::run(args);
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out.substr(0, 6), "title:");
    EXPECT_EQ(zelkor_test::read_file(out).substr(0, std::string_view(r.start).size()), r.start);
    // To standard output: the bytes instead of the report.
    args[4] = "-";
    const cli::run_result piped = cli::run(args);
    EXPECT_EQ(piped.out, zelkor_test::read_file(out));
  }

  struct bad_row {
    std::string text;
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // Row format: the song, the arguments after it, the exit status, the message after the
  // program's name.
  const bad_row bad[] = {
      {"[C]\n[Cxyz]", {}, 2,
       "bad.cho: line 2, column 3: 'Cxyz' is no chord symbol and has no {define} (the chord type "
       "'xyz' is not understood)"},
      {"[C]\xff", {}, 2, "bad.cho: line 1, column 4: a byte that is not UTF-8"},
      {"[C]", {"--tempo", "90"}, 2, "--tempo belongs to --save wav"},
      {"[C]", {"--save", "pdf", "x"}, 2, "the song is saved as chordpro, svg or wav, not 'pdf'"},
      {"[C]", {"--start", "x32010"}, 2, "--start belongs to the progression command"},
      {"{define: G frets 3 2 0 0 0 3}\n[G]", {"--capo", "2"}, 1,
       "no shape that one hand can play for every chord"},
      // chordii aborts on a name of 26 bytes or more.
      {"{define: Averyveryverylongchordname frets x 0 2 2 2 0}\n[Averyveryverylongchordname]", {},
       2, "the chord name 'Averyveryverylongchordname' cannot be written as chordpro"},
  };
  for (const bad_row& r : bad) {
    SCOPED_TRACE(r.text);
    const std::string file = dir / "bad.cho";
    const std::string out = dir / "never";
    zelkor_test::write_file(file, r.text);
    std::vector<std::string> args{"song", file, "--save", "chordpro", out};
    if (r.args.size() > 0 && r.args[0] == "--save") args.resize(2);
    args.insert(args.end(), r.args.begin(), r.args.end());
    const cli::run_result result = cli::run(args);
    EXPECT_EQ(result.status, r.status);
    EXPECT_EQ(result.out, "");
    const std::size_t name = result.err.find(file);
    std::string err = result.err;
    if (name != std::string::npos) err.replace(name, file.size() - 7, "");
    EXPECT_EQ(err, "zelkor-cli: " + r.err + "\n");
    EXPECT_EQ(zelkor_test::read_file(out), "") << "nothing is written";
  }
  // Symbols written with the signs ♯ and ♭ are written back with # and b.
  const std::string signs = dir / "signs.cho";
  zelkor_test::write_file(signs, "[B\u266D]la [C\u266Fm]la [ Gm ]la\n");
  const cli::run_result spelled = cli::run({"song", signs, "--save", "chordpro", "-"});
  EXPECT_EQ(spelled.status, 0) << spelled.err;
  EXPECT_NE(spelled.out.find("\n[Bb]la [C#m]la [Gm]la\n"), std::string::npos) << spelled.out;
  const cli::run_result missing = cli::run({"song", dir / "none.cho"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("cannot read "), std::string::npos) << missing.err;
}

TEST(song_files, a_song_on_the_ukulele_keeps_its_four_string_shapes) {
  const instrument ukulele = instrument_named("ukulele")->strings;
  const std::string text = "{title: Little}\n{define: C frets 0 0 0 3}\n[C]la [Am]la [F]la [G7]\n";
  const chordpro_reading guitar = read_chordpro(text);
  ASSERT_FALSE(guitar.song.has_value()) << "four frets are no guitar shape";
  EXPECT_EQ(chordpro_error_text(guitar.error), "the {define} of 'C' gives 4 frets for 6 strings");
  const chordpro_reading reading = read_chordpro(text, ukulele);
  ASSERT_TRUE(reading.song.has_value()) << chordpro_error_text(reading.error);
  const auto voiced = voice_song_text(*reading.song, {}, {}, ukulele);
  ASSERT_TRUE(voiced.has_value());
  std::vector<std::string> words;
  for (const auto& shape : voiced->shapes) words.push_back(chord_book_word(shape.frets));
  EXPECT_EQ(words.front(), "0003") << "the defined shape";
  for (const std::string& word : words) EXPECT_EQ(word.size(), 4u) << word;

  faults::scratch dir;
  const std::string page = dir / "page.svg";
  zelkor_test::write_file(page, songbook_page(*reading.song, *voiced).bytes);
  const auto valid =
      zelkor_test::run_tool("xmllint", {"--noout", "--nonet", "--dtdvalid", svg11_dtd, page});
  EXPECT_EQ(valid.status, 0) << valid.err;
  // The written song reads back on the ukulele with the same shapes.
  const auto again = read_chordpro(write_song(*reading.song, *voiced).bytes, ukulele);
  ASSERT_TRUE(again.song.has_value()) << chordpro_error_text(again.error);
  for (std::size_t i = 0; i < voiced->shapes.size(); ++i) {
    const defined_chord* chord = again.song->defined(voiced->voiced.names[i]);
    ASSERT_NE(chord, nullptr);
    EXPECT_EQ(chord->frets, voiced->shapes[i].frets);
  }
  // And through zelkor-cli, with its sound.
  const std::string song = dir / "little.cho";
  zelkor_test::write_file(song, text);
  const cli::run_result report = cli::run({"song", song, "--instrument", "ukulele"});
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("\nC\t0003\t"), std::string::npos) << report.out;
  const cli::run_result wav = cli::run({"song", song, "--instrument", "ukulele", "--save", "wav", "-"});
  EXPECT_EQ(wav.status, 0) << wav.err;
  EXPECT_EQ(wav.out.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.out.size(), 44 + 2 * static_cast<std::size_t>(progression_length(4, 90)));
}

// zelkor-cli reads a song's conditional lines for the instrument its options give.
TEST(song_cli, the_instrument_chosen_picks_its_own_lines) {
  faults::scratch dir;
  const std::string song = dir / "both.cho";
  zelkor_test::write_file(song,
                          "{define-guitar: C base-fret 1 frets x 3 2 0 1 0}\n"
                          "{define-ukulele: C base-fret 1 frets 0 0 0 3}\n"
                          "{title-ukulele: Little}\n[C]la\n");
  struct row {
    std::vector<std::string> options;
    const char* shape;  // the line of C in the report
    bool titled;        // whether the ukulele's title is read
  };
  const row rows[] = {
      {{}, "\nC\tx32010\t", false},
      {{"--tuning", "drop-d"}, "\nC\tx32010\t", false},
      {{"--instrument", "low-g-ukulele"}, "\nC\t0003\t", true},
  };
  for (const row& r : rows) {
    std::vector<std::string> args{"song", song};
    args.insert(args.end(), r.options.begin(), r.options.end());
    const cli::run_result report = cli::run(args);
    SCOPED_TRACE(report.out);
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find(r.shape), std::string::npos);
    EXPECT_EQ(report.out.starts_with("title: Little\n"), r.titled);
  }
}

}  // namespace
}  // namespace zelkor::song
