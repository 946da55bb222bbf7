// SPDX-License-Identifier: GPL-3.0-or-later
// Notes, the instrument model and the guitar's one tuning as every part of the program reads it.
#include "model/instrument.h"

#include <gtest/gtest.h>

#include <cmath>

#include "construct/fingering_builder.h"
#include "model/pitch.h"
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
