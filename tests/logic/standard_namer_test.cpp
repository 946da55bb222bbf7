// SPDX-License-Identifier: GPL-3.0-or-later
// The standard namer: the chord-book word, the lowest note, the ranking on shapes a guitarist
// knows, and names that read back as chords of the notes that sound.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "standard/chord_types.h"
#include "standard/fingering_word.h"
#include "standard/namer.h"

namespace zelkor::standard {
namespace {

constexpr int x = muted;

fingering word(std::string_view text) {
  const fingering_word_reading reading = read_fingering_word(text);
  EXPECT_TRUE(reading.frets.has_value()) << text << ": " << reading.error;
  return reading.frets.value_or(fingering{});
}

TEST(fingering_word, reads_from_the_low_string_up) {
  struct row_t {
    const char* text;
    fingering frets;  // string 1 first
  };
  const row_t rows[] = {
      {"x32010", {{0, 1, 0, 2, 3, x}}},
      {"x(10)(12)(12)(11)x", {{x, 11, 12, 12, 10, x}}},
      {"XXXXXX", {{x, x, x, x, x, x}}},
      {"(0)(24)(7)000", {{0, 0, 0, 7, 24, 0}}},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.text);
    const fingering_word_reading reading = read_fingering_word(row.text);
    ASSERT_TRUE(reading.frets.has_value()) << reading.error;
    EXPECT_EQ(*reading.frets, row.frets);
  }
}

TEST(fingering_word, refusals) {
  struct row_t {
    const char* text;
    const char* error;
  };
  const row_t rows[] = {
      {"", "six strings expected, found 0"},
      {"x3201", "six strings expected, found 5"},
      {"x320100", "more than six strings"},
      {"x32a10", "string 3: a fret is x, a digit or a fret 0..24 in parentheses"},
      {"x(25)0000", "string 5: a fret in parentheses is a whole number from 0 to 24"},
      {"x()0000", "string 5: a fret in parentheses is a whole number from 0 to 24"},
      {"x(007)000", "string 5: a fret in parentheses is a whole number from 0 to 24"},
      {"x(1", "string 5: a fret in parentheses is a whole number from 0 to 24"},
      {"x 3 2 0 1 0", "string 5: a fret is x, a digit or a fret 0..24 in parentheses"},
      {"-1xxxxx", "string 6: a fret is x, a digit or a fret 0..24 in parentheses"},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.text);
    const fingering_word_reading reading = read_fingering_word(row.text);
    EXPECT_FALSE(reading.frets.has_value());
    EXPECT_EQ(reading.error, row.error);
  }
}

TEST(standard_namer, lowest_note_is_by_pitch_not_by_string) {
  EXPECT_EQ(lowest_pitch_class(word("x32010")), 0);
  EXPECT_EQ(lowest_pitch_class(word("022100")), 4);
  EXPECT_EQ(lowest_pitch_class(word("70xxxx")), 9);     // B2 on the low E over the open A2
  EXPECT_EQ(lowest_pitch_class(word("50xxxx")), 9);     // A2 on both: A
  EXPECT_EQ(lowest_pitch_class(word("x(12)0xxx")), 2);  // A3 over the open D3
  EXPECT_EQ(lowest_pitch_class(word("xxxxxx")), std::nullopt);
}

struct shape_row {
  const char* word;
  const char* names;  // the whole ranked list
};

// The shapes every guitarist knows; the first name is the one they would say.
TEST(standard_namer, classic_shapes) {
  const shape_row rows[] = {
      {"x32010", "C"},
      {"x02220", "A"},
      {"320003", "G"},
      {"320033", "G"},
      {"022100", "E"},
      {"xx0232", "D"},
      {"x02210", "Am,C6/A,C6"},
      {"022000", "Em,G6/E,G6"},
      {"xx0231", "Dm,F6/D,F6"},
      {"133211", "F"},  // E-shape barre
      {"133111", "Fm,Ab6/F,Ab6"},
      {"131211", "F7,Adim/F,Cm6/F"},
      {"131111", "Fm7,Ab/F,Ab6/F,Ab6"},
      {"x13331", "Bb"},  // A-shape barre
      {"x13321", "Bbm,C#6/A#,C#6"},
      {"x13131", "Bb7,Ddim/Bb,Fm6/Bb"},
      {"x13121", "Bbm7,C#/A#,C#6/A#,C#6"},
      {"x35553", "C"},
      {"x35543", "Cm,Eb6/C,Eb6"},
      {"032010", "C/E,C,C5/E"},  // first inversion
      {"332010", "C/G,C"},       // second inversion
      {"2x0232", "D/F#,D,D5/F#"},
      {"x32210", "C6,Am/C,Am,A5/C"},
      {"3x2210", "Am/G,Am7/G,C6/G,Am7,C6"},
      {"020100", "E7,Abdim/E,Bm6/E"},
      {"x02020", "A7,C#dim/A,Em6/A"},
      {"x32310", "C7"},  // no fifth: nothing else
      {"x35353", "C7,Edim/C,Gm6/C"},
      {"x21202", "B7,Ebdim/B,F#m6/B"},
      {"x32000", "Cmaj7,Em/C,G6/C"},
      {"x02120", "Amaj7,C#m/A,E6/A"},
      {"xx0211", "Dm7,F/D,F6/D,F6"},
      {"x02010", "Am7,C/A,C6/A,C6"},
      {"x02230", "Asus4,Dsus2/A,E7sus4/A,E11/A,Dsus2,E7sus4,E11"},
      {"xx0230", "Dsus2,Asus4/D,E7sus4/D,E11/D,Asus4,E7sus4,E11,A5/D"},
      {"x32030", "Cadd9,Em7/C,D11/C,D11"},
      {"x7678x", "E7#9"},
      {"x4535x", "C#dim7,Edim/C#,Gm6/C#"},  // dim7 named after its bass alone
      {"x3211x", "Caug"},                   // and aug: not Eaug, not Abaug
      {"xxxxxx", ""},
      {"xxxxx0", ""},  // one note names nothing
      {"xxxx00", "E5/B,E5"},
  };
  for (const shape_row& row : rows) {
    SCOPED_TRACE(row.word);
    EXPECT_EQ(name_standard(word(row.word)), row.names);
  }
}

TEST(standard_namer, ranking_rules) {
  // Rooted on the bass first, then slashes over it, then the rest: C A E over C.
  EXPECT_EQ(name_standard(word("x32210")), "C6,Am/C,Am,A5/C");
  // Complete before incomplete: C F G Bb is C7sus4, then C11 without its third and ninth.
  EXPECT_EQ(name_standard(word("x35363")).substr(0, 13), "C7sus4,C11,Gm");
  // Fewer tones, then the commoner type: Am/G before Am7/G before C6/G.
  EXPECT_EQ(name_standard(word("3x2210")), "Am/G,Am7/G,C6/G,Am7,C6");
}

// A name rooted on the bass that leaves out more than its fifth comes after the slash names
// over that bass that leave out nothing; one that leaves out its fifth alone keeps its place.
TEST(standard_namer, names_on_the_bass_that_lack_more_than_the_fifth) {
  const shape_row rows[] = {
      // G C G Bb F G: Gm11 lacks its fifth and ninth; C7sus4/G lacks nothing.
      {"335363", "Fsus4/G,Bbsus2/G,C7sus4/G,Gm11,C11/G,C7sus4,C11"},
      // C G Bb F G: no full slash over C, so C11 (no third, no ninth) stays second.
      {"x35363", "C7sus4,C11,Gm7/C,Gm11/C,Gm11"},
      // C F Bb D: Bb over C, the slash chord as it is written, before C11 without E, G.
      {"x3333x", "Bb/C,Bbadd9/C,C11,Bbadd9"},
      {"xx0010", "C/D,Cadd9/D,D11,Cadd9"},  // D G C E
      // C G Bb F: C7sus4 complete first; C11 after the full slashes over C.
      {"x3x3x1", "C7sus4,Fsus4/C,Bbsus2/C,C11,Fsus4,Bbsus2,Bb5/C"},
      {"x32310", "C7"},  // only the fifth left out: first, as before
      {"x3x330", "C9"},  // C Bb D E: the same
      {"x35553", "C"},
  };
  for (const shape_row& row : rows) {
    SCOPED_TRACE(row.word);
    EXPECT_EQ(name_standard(word(row.word)), row.names);
  }
}

// A power chord takes any bass, after every other name: the three notes of a power chord over
// a note outside it are most often another chord, which comes first.
TEST(standard_namer, power_chords_over_a_bass_outside_them) {
  const shape_row rows[] = {
      {"x4x013", "C5/Db"},       // C# G C G: what build --standard C5/C# plays
      {"032010", "C/E,C,C5/E"},  // E C G: C over E first
      {"3x33xx", "Gm7,Bb5/G"},   // G F Bb
      {"x0x2x0", "A5"},          // no bass outside: a plain power chord
      {"xxxx00", "E5/B,E5"},     // a bass inside it: a slash as any chord's
  };
  for (const shape_row& row : rows) {
    SCOPED_TRACE(row.word);
    EXPECT_EQ(name_standard(word(row.word)), row.names);
  }
}

// 7#11 and 9#11 may leave out their fifth, as they are played.
TEST(standard_namer, sharp_elevenths_without_their_fifth) {
  const std::string x32332(name_standard(word("x32332")));  // C E Bb D F#
  EXPECT_NE(("," + x32332 + ",").find(",C9#11,"), std::string::npos) << x32332;
  constexpr int C = 0, E = 4, Gb = 6, Bb = 10;
  const pitch_class_set no_fifth =
      pitch_class_bit(C) | pitch_class_bit(E) | pitch_class_bit(Gb) | pitch_class_bit(Bb);
  const std::string names(name_standard(no_fifth, C, spelling::standard));
  EXPECT_NE(("," + names + ",").find(",C7#11,"), std::string::npos) << names;
}

TEST(standard_namer, spellings) {
  EXPECT_EQ(name_standard(word("2x0232"), spelling::flats), "D/F#,D,D5/F#");
  EXPECT_EQ(name_standard(word("x13331"), spelling::sharps), "A#");
  EXPECT_EQ(name_standard(word("xx1343"), spelling::standard), "Eb");
  EXPECT_EQ(name_standard(word("xx1343"), spelling::sharps), "D#");
}

// For every set and lowest note: the table holds the ranked names, and each name read back is
// a chord of those notes over that bass.
TEST(standard_namer, names_read_back_as_chords_of_the_sounding_notes) {
  for (pitch_class_set sounding = 1; sounding < 4096; ++sounding) {
    for (int lowest = 0; lowest < 12; ++lowest) {
      if ((sounding & pitch_class_bit(lowest)) == 0) continue;
      std::string joined[3];
      for (const chord_symbol& symbol : rank_names(sounding, lowest)) {
        for (int how = 0; how < 3; ++how) {
          const std::string name = spell_symbol(symbol, static_cast<spelling>(how));
          if (!joined[how].empty()) joined[how] += ',';
          joined[how] += name;
          const std::optional<chord_notes> wanted = parse_notes(name);
          ASSERT_TRUE(wanted.has_value()) << name;
          const pitch_class_set heard =
              wanted->tones | (wanted->bass ? pitch_class_bit(*wanted->bass) : 0);
          ASSERT_EQ(sounding & ~heard, 0u) << name << " leaves a sounding note unexplained";
          ASSERT_EQ(wanted->tones & ~wanted->may_omit & ~sounding, 0u) << name << " misses a tone";
          if (wanted->bass) {
            ASSERT_EQ(*wanted->bass, lowest) << name;
          }
        }
      }
      for (int how = 0; how < 3; ++how) {
        ASSERT_EQ(name_standard(sounding, lowest, static_cast<spelling>(how)), joined[how])
            << "set " << sounding << " over " << lowest;
      }
    }
  }
}

}  // namespace
}  // namespace zelkor::standard
