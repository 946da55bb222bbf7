// SPDX-License-Identifier: GPL-3.0-or-later
// Note names and pitch arithmetic.
#include "model/pitch.h"

#include <gtest/gtest.h>

#include "model/chord.h"
#include "support/text_codec.h"

namespace zelkor {
namespace {

using zelkor_test::cp1251_of;

// Pitches run from 1 for C to 12 for B. Pitch 11 is spelled "H", and numbers outside 1..12 give an
// empty name.
TEST(pitch, latin_names_with_h_for_a_sharp) {
  const char* expected[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "H", "B"};
  for (int p = 1; p <= 12; ++p) EXPECT_EQ(latin_name(p), expected[p - 1]) << p;
  EXPECT_EQ(latin_name(0), "");
  EXPECT_EQ(latin_name(13), "");
  EXPECT_EQ(latin_name(255), "");
}

TEST(pitch, solfege_names) {
  struct case_row {
    int fret, open;
    const char* name;
  };
  // The pitch is fret + open brought into 1..12: 20 + 12 = 32, less 24 is 8, "Соль". Pitch 11 is
  // "Ля#" here, with no counterpart to the Latin H.
  const case_row rows[] = {
      {0, 5, "Ми"},     {2, 12, "До#"}, {12, 12, "Си"}, {13, 12, "До"},  // 25 is reduced twice
      {20, 12, "Соль"}, {0, 12, "Си"},  {1, 10, "Ля#"}, {0, 8, "Соль"},
      {0, 3, "Ре"},     {-12, 5, ""},  // a sum of 0 or less has no name
      {240, 12, "Си"},                 // a string cycled far past the board still gets a name
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.fret << " + " << row.open);
    EXPECT_EQ(solfege_name(row.fret, row.open), cp1251_of(row.name));
  }
}

TEST(pitch, reduce_and_sound) {
  EXPECT_EQ(reduce_pitch(1), 1);
  // 12 stays 12; a plain remainder would turn it into 0, which has no name.
  EXPECT_EQ(reduce_pitch(12), 12);
  EXPECT_EQ(reduce_pitch(13), 1);
  EXPECT_EQ(reduce_pitch(24), 12);
  EXPECT_EQ(reduce_pitch(25), 1);
  // The string number counts from 1 and comes before the fret: 12 + 13 = 25, which reduces to 1.
  EXPECT_EQ(sounding_pitch(2, 13), 1);  // B string at fret 13 sounds C
  EXPECT_EQ(sounding_pitch(6, 0), 5);
  EXPECT_EQ(sounding_pitch(5, 3), 1);
}

TEST(pitch, open_strings_in_both_schemes) {
  const char* latin[] = {"E", "B", "G", "D", "A", "E"};
  const char* solfege[] = {"Ми", "Си", "Соль", "Ре", "Ля", "Ми"};
  for (int s = 0; s < string_count; ++s) {
    EXPECT_EQ(latin_name(open_pitch[s]), latin[s]);
    EXPECT_EQ(solfege_name(0, open_pitch[s]), cp1251_of(solfege[s]));
  }
}

TEST(built_chord, startup_chord) {
  const built_chord state = startup_chord();
  EXPECT_EQ(state.frets, (fingering{{0, 2, 2, 2, 0, 0}}));
  // Each choice is a position, counted from 1, in the tones below: string 2 sounds 12 + 2 = 14, so
  // pitch 2, the second tone. Pitch 5 fills positions 3 and 4, so the two E strings can hold
  // different choices.
  EXPECT_EQ(state.tone_choice, (tone_choices{4, 2, 1, 3, 1, 3}));
  EXPECT_EQ(state.tones, (chord_tones{10, 2, 5, 5}));
  const char* names[] = {"Ми", "До#", "Ля", "Ми", "Ля", "Ми"};
  for (int s = 0; s < string_count; ++s) EXPECT_EQ(state.note_names[s], cp1251_of(names[s]));
  EXPECT_EQ(state.chord_text, "A");
}

TEST(built_chord, muted_string_keeps_its_name) {
  note_name_list before;
  before.fill("old");
  // Strings 2 and 5 sound 12 + 1 and 10 + 3, both 13, which reduces to 1, "До".
  const note_name_list names = names_for(fingering{{-1, 1, 0, 2, 3, -1}}, before);
  EXPECT_EQ(names[0], "old");
  EXPECT_EQ(names[5], "old");
  EXPECT_EQ(names[1], cp1251_of("До"));
  EXPECT_EQ(names[4], cp1251_of("До"));
}

}  // namespace
}  // namespace zelkor
