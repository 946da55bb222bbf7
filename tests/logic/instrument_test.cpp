// SPDX-License-Identifier: GPL-3.0-or-later
// Notes, the instrument model and the guitar's one tuning as every part of the program reads it.
#include "model/instrument.h"

#include <gtest/gtest.h>

#include <cmath>

#include "construct/fingering_builder.h"
#include "model/pitch.h"
#include "model/tunings.h"
#include "sound/strum.h"
#include "standard/namer.h"
#include "voicing/fretboard.h"

namespace zelkor {
namespace {

TEST(note, pitch_class_and_octave) {
  struct case_row {
    int number, pitch_class, octave;
  };
  const case_row rows[] = {
      {60, 0, 4}, {40, 4, 2}, {69, 9, 4}, {59, 11, 3}, {0, 0, -1}, {11, 11, -1}, {127, 7, 9},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.number);
    const note n{row.number};
    EXPECT_EQ(n.pitch_class(), row.pitch_class);
    EXPECT_EQ(n.octave(), row.octave);
    EXPECT_EQ(note_in(row.pitch_class, row.octave), n);
  }
}

TEST(instrument, the_guitar_from_the_low_e_and_its_strings_from_the_thin_e) {
  EXPECT_EQ(standard_guitar.count, 6);
  EXPECT_EQ(standard_guitar.strings[0].open, note_in(4, 2));  // E2, the low E
  EXPECT_EQ(standard_guitar.open_note(1), note_in(4, 4));     // string 1 is the thin E, E4
  EXPECT_EQ(standard_guitar.open_note(2), note_in(11, 3));    // B3
  EXPECT_EQ(standard_guitar.note_at(6, 3), note_in(7, 2));    // G on the low E
  EXPECT_EQ(standard_guitar.note_at(5, 12), note_in(9, 3));   // A3
}

// Every part that sounds or names a string reads the one tuning.
TEST(instrument, every_reader_agrees_with_the_guitar) {
  for (int s = 1; s <= string_count; ++s) {
    SCOPED_TRACE(s);
    for (int fret = 0; fret <= 24; ++fret) {
      const note n = standard_guitar.note_at(s, fret);
      ASSERT_EQ(pitch_class_of(sounding_pitch(s, fret)), n.pitch_class());
      ASSERT_EQ(fretboard::note_at(s, fret), n.number);
      ASSERT_EQ(fretboard::tone_at(s, fret), pitch_class_bit(n.pitch_class()));
      ASSERT_NEAR(string_frequency(s, fret), 440.0 * std::pow(2.0, (n.number - 69) / 12.0), 1e-9);
      ASSERT_EQ(solfege_of(n), solfege_name(fret, open_pitch[s - 1]));
    }
  }
  // The namer hears the lowest note by pitch: 3 on the B string (D4) is above the open G (G3).
  EXPECT_EQ(standard::lowest_pitch_class(fingering{{-1, 3, 0, -1, -1, -1}}), 7);
}

// The lowest fret at or above a start fret agrees with the program's own builder.
TEST(instrument, lowest_fret_sounding_matches_the_builder) {
  for (int s = 1; s <= string_count; ++s) {
    for (int pc = 0; pc < 12; ++pc) {
      for (int start = 0; start <= 9; ++start) {
        SCOPED_TRACE(testing::Message() << "string " << s << " class " << pc << " from " << start);
        ASSERT_EQ(standard_guitar.lowest_fret_sounding(s, pc, start),
                  fret_for_pitch(open_pitch[s - 1], classic_pitch(pc), start));
      }
    }
  }
}

TEST(instrument, a_short_string_starts_up_the_neck) {
  instrument banjo = instrument_of({67, 50, 55, 59, 62}, 22);  // g4 D3 G3 B3 D4
  banjo.strings[0].first_fret = 5;
  struct case_row {
    int string, fret;
    bool there;
    int number;
  };
  const case_row rows[] = {
      {5, 0, true, 67}, {5, 1, false, 0}, {5, 5, false, 0}, {5, 6, true, 68},
      {5, 7, true, 69}, {4, 2, true, 52}, {1, 22, true, 84}, {1, 23, false, 0},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.string << " at " << row.fret);
    ASSERT_EQ(banjo.has_fret(row.string, row.fret), row.there);
    if (row.there) {
      EXPECT_EQ(banjo.note_at(row.string, row.fret).number, row.number);
    }
  }
}

}  // namespace
}  // namespace zelkor

namespace zelkor {
namespace {

TEST(tunings, a_tuning_as_the_user_writes_it) {
  struct case_row {
    const char* text;
    const char* base;  // instrument chosen, or "" for none (the guitar)
    const char* notes;
    bool ranks_by_bass;
    const char* family;  // the family of instruments it belongs to, as ChordPro selectors name it
  };
  const case_row rows[] = {
      {"standard", "", "E2 A2 D3 G3 B3 E4", true, "guitar"},
      {"Drop-D", "", "D2 A2 D3 G3 B3 E4", true, "guitar"},
      {"DADGAD", "", "D2 A2 D3 G3 A3 D4", true, "guitar"},
      {"dadgad", "guitar", "D2 A2 D3 G3 A3 D4", true, "guitar"},
      {"D2,A2,D3,G3,A3,D4", "", "D2 A2 D3 G3 A3 D4", true, "guitar"},
      {"d2 a2 d3 g3 a3 d4", "", "D2 A2 D3 G3 A3 D4", true, "guitar"},
      // written back the standard way
      {"EbAbDbGbBbEb", "", "Eb2 Ab2 C#3 F#3 Bb3 Eb4", true, "guitar"},
      {"C#F#BEG#C#", "", "C#2 F#2 B2 E3 Ab3 C#4", true, "guitar"},  // 3 semitones down
      // each note nearest its string: B3 below E4
      {"CGDAEB", "", "C2 G2 D3 A3 E4 B3", true, "guitar"},
      {"BEADGBE", "", "B1 E2 A2 D3 G3 B3 E4", true, "guitar"},  // seven strings
      {"standard", "seven-string", "B1 E2 A2 D3 G3 B3 E4", true, "guitar"},
      {"GCEA", "", "G4 C4 E4 A4", false, "ukulele"},            // the ukulele, re-entrant
      {"GDAE", "", "G3 D4 A4 E5", false, "mandolin"},           // the mandolin
      {"DGBE", "", "D3 G3 B3 E4", false, "ukulele"},            // the baritone ukulele
      {"standard", "low-g-ukulele", "G3 C4 E4 A4", false, "ukulele"},
      {"ADF#B", "ukulele", "A4 D4 F#4 B4", false, "ukulele"},   // the ukulele's D tuning
      {"gCGBD", "banjo", "G4 C3 G3 B3 D4", false, "banjo"},     // the banjo's C tuning
      {"standard", "mandolin", "G3 D4 A4 E5", false, "mandolin"},
      // a bass: with octaves, the ukulele's kind
      {"E1,A1,D2,G2", "", "E1 A1 D2 G2", false, "ukulele"},
      {"B0,E1,A1,D2,G2,C3,F3,Bb3", "", "B0 E1 A1 D2 G2 C3 F3 Bb3", true, "guitar"},  // eight
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.text);
    const instrument_preset* base = instrument_named(row.base);
    const tuning_reading tuned =
        read_tuning(row.text, base ? base->strings : standard_guitar, base != nullptr);
    ASSERT_TRUE(tuned.strings) << tuned.error;
    EXPECT_EQ(tuning_text(*tuned.strings), row.notes);
    EXPECT_EQ(tuned.strings->ranks_by_bass, row.ranks_by_bass);
    EXPECT_EQ(instrument_family(*tuned.strings), row.family);
  }
  // The banjo keeps its short string under another tuning.
  const tuning_reading c_tuning = read_tuning("gCGBD", instrument_named("banjo")->strings, true);
  EXPECT_EQ(c_tuning.strings->strings[0].first_fret, 5);
}

// The family is told from the instrument's kind: each preset's own, found again from its strings.
TEST(tunings, every_preset_is_found_in_its_own_family) {
  for (const instrument_preset& preset : instrument_presets()) {
    SCOPED_TRACE(preset.name);
    EXPECT_EQ(instrument_family(preset.strings), preset.family);
  }
  for (const tuning_preset& tuning : guitar_tunings()) {
    EXPECT_EQ(instrument_family(tuning.strings), "guitar") << tuning.name;
  }
}

TEST(tunings, the_capo) {
  struct case_row {
    const char* text;
    int fret;
    unsigned strings;
  };
  const case_row rows[] = {
      {"2", 2, 0x3F}, {"12", 12, 0x3F}, {"2:1-5", 2, 0x1F}, {"5:3-5", 5, 0x1C},
      {"2:2-6", 2, 0x3E}, {"3:4", 3, 0x08}, {"2:1,2,3", 2, 0x07}, {"02", 2, 0x3F},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.text);
    const capo_reading read = read_capo(row.text, standard_guitar);
    ASSERT_TRUE(read.placed) << read.error;
    EXPECT_EQ(read.placed->fret, row.fret);
    EXPECT_EQ(read.placed->strings, row.strings);
  }
  for (const char* bad : {"0", "13", "x", "", "2:", "2:0-3", "2:5-3", "2:1-7", "2:1,3", "2:a"}) {
    EXPECT_FALSE(read_capo(bad, standard_guitar).placed) << bad;
  }
  // Frets counted from the capo: under it a string sounds N higher at every fret; a free
  // string sounds its own open note, and N + f at fret f.
  const instrument partial = with_capo(standard_guitar, *read_capo("2:1-5", standard_guitar).placed);
  for (int s = 1; s <= 5; ++s) {
    for (int fret = 0; fret <= 10; ++fret) {
      ASSERT_EQ(partial.note_at(s, fret), standard_guitar.note_at(s, fret + 2));
    }
  }
  EXPECT_EQ(partial.note_at(6, 0), standard_guitar.note_at(6, 0));
  EXPECT_EQ(partial.note_at(6, 1), standard_guitar.note_at(6, 3));
  EXPECT_EQ(partial.fret_count, 22);
}

}  // namespace
}  // namespace zelkor
