// SPDX-License-Identifier: GPL-3.0-or-later
// Building fingerings from chord tones, chords from their names, and tone cycling.
#include <gtest/gtest.h>

#include "construct/fingering_builder.h"
#include "construct/parser.h"
#include "support/text_codec.h"

namespace zelkor {
namespace {

using zelkor_test::cp1251_of;

struct build_row {
  const char* name;
  int start_fret;
  fingering frets;
  tone_choices choice;
  std::array<const char*, 6> notes;  // UTF-8
};

TEST(builder, worked_fingerings) {
  const build_row rows[] = {
      {"C", 0, {{0, 1, 0, 2, 3, 0}}, {2, 1, 3, 2, 1, 2}, {"Ми", "До", "Соль", "Ми", "До", "Ми"}},
      {"C", 5, {{8, 5, 5, 5, 7, 8}}, {1, 2, 1, 3, 2, 1}, {"До", "Ми", "До", "Соль", "Ми", "До"}},
      {"Am", 0, {{0, 1, 2, 2, 0, 0}}, {3, 2, 1, 3, 1, 3}, {"Ми", "До", "Ля", "Ми", "Ля", "Ми"}},
      {"Am7", 0, {{0, 1, 0, 2, 0, 0}}, {3, 2, 4, 3, 1, 3}, {"Ми", "До", "Соль", "Ми", "Ля", "Ми"}},
      {"A",
       9,
       {{9, 10, 9, 11, 12, 9}},
       {2, 1, 3, 2, 1, 2},
       {"До#", "Ля", "Ми", "До#", "Ля", "До#"}},
  };
  for (const build_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.name << " from fret " << row.start_fret);
    const built_fingering built =
        build_fingering(parse_chord_name(row.name)->tones, row.start_fret);
    EXPECT_EQ(built.frets, row.frets);
    EXPECT_EQ(built.tone_choice, row.choice);
    for (int s = 0; s < string_count; ++s) EXPECT_EQ(built.note_names[s], cp1251_of(row.notes[s]));
  }
}

// Every combo chord from every start fret: frets in range, the chosen tone really sounds, no
// string muted, a triad's string never on tone 4, and no string could reach a chord tone lower.
TEST(builder, every_chord_from_every_start_fret) {
  for (const std::string& name : combo_entries()) {
    const chord_tones tones = parse_chord_name(name)->tones;
    for (int start = 0; start <= 9; ++start) {
      SCOPED_TRACE(testing::Message() << name << " from fret " << start);
      const built_fingering built = build_fingering(tones, start);
      for (int s = 1; s <= string_count; ++s) {
        const int fret = built.frets[s];
        const int choice = built.tone_choice[s - 1];
        ASSERT_GE(fret, start);
        ASSERT_LE(fret, start + 11);
        ASSERT_EQ(sounding_pitch(s, fret), tones[choice]);
        if (tones.is_triad()) {
          ASSERT_NE(choice, 4);
        }
        for (int f = start; f < fret; ++f) {
          const pitch p = sounding_pitch(s, f);
          ASSERT_TRUE(p != tones.root && p != tones.third && p != tones.fifth && p != tones.top);
        }
        ASSERT_EQ(built.note_names[s - 1], solfege_name(fret, open_pitch[s - 1]));
      }
    }
  }
}

TEST(build_chord, keeps_the_name_as_typed) {
  const std::optional<built_chord> state = build_chord("am7x", 0);
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->chord_text, "am7x");
  EXPECT_EQ(state->tones, (chord_tones{10, 1, 5, 8}));
  EXPECT_EQ(state->frets, (fingering{{0, 1, 0, 2, 0, 0}}));
  EXPECT_EQ(state->root_index, 10);
}

// A name that does not parse gives no chord, so the chord on screen stays and cycling goes on
// with it instead of moving a string to a fret far beyond the board.
TEST(build_chord, failure_leaves_the_state_as_it_was) {
  std::optional<built_chord> state = build_chord("Am7", 0);
  ASSERT_TRUE(state.has_value());
  const built_chord before = *state;
  EXPECT_FALSE(build_chord("Bb", 0).has_value());
  EXPECT_EQ(state->tones, before.tones);
  EXPECT_EQ(state->frets, before.frets);
  EXPECT_EQ(state->tone_choice, before.tone_choice);
  EXPECT_EQ(state->note_names, before.note_names);
  EXPECT_EQ(state->chord_text, before.chord_text);
  EXPECT_EQ(state->root_index, before.root_index);
  for (int i = 0; i < 8; ++i) {
    cycle_tone(*state, 3);
    EXPECT_GE(state->frets[3], 0);
    EXPECT_LE(state->frets[3], 11);
  }
}

struct cycle_row {
  const char* name;  // built from start fret `start`; empty for the start-up chord
  int start;
  int string;
  std::vector<std::pair<int, int>> steps;  // (tone_choice, fret) after each click
};

TEST(cycle_tone, moves_through_the_chord_tones) {
  const cycle_row rows[] = {
      {"C", 0, 1, {{3, 3}, {1, 8}, {2, 0}}},
      {"Am7", 0, 3, {{1, 2}, {2, 5}, {3, 9}, {4, 0}}},
      {"", 0, 3, {{2, 6}, {3, 9}, {1, 2}}},  // start-up A major: three tones
      {"", 0, 1, {{1, 5}}},                  // start-up string 1 is on the top tone
      {"C", 5, 1, {{2, 0}}},                 // the start fret plays no part
  };
  for (const cycle_row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.name << " string " << row.string);
    built_chord state = startup_chord();
    if (*row.name) {
      const std::optional<built_chord> built = build_chord(row.name, row.start);
      ASSERT_TRUE(built.has_value());
      state = *built;
    }
    for (const auto& [choice, fret] : row.steps) {
      cycle_tone(state, row.string);
      EXPECT_EQ(state.tone_choice[row.string - 1], choice);
      EXPECT_EQ(state.frets[row.string], fret);
      EXPECT_EQ(state.note_names[row.string - 1], solfege_name(fret, open_pitch[row.string - 1]));
    }
  }
}

TEST(cycle_tone, a_muted_string_sounds_again_and_the_text_stays) {
  built_chord state = startup_chord();
  state.frets[2] = muted;
  state.chord_text = "Am";
  cycle_tone(state, 2);
  EXPECT_EQ(state.tone_choice[1], 3);
  EXPECT_EQ(state.frets[2], 5);  // E on the B string
  EXPECT_EQ(state.note_names[1], cp1251_of("Ми"));
  EXPECT_EQ(state.chord_text, "Am");
}

TEST(cycle_tone, returns_after_three_or_four_clicks) {
  for (const char* name : {"C", "Cm", "Csus2", "Csus4", "C6", "Cdim", "C7sus4"}) {
    SCOPED_TRACE(name);
    const std::optional<built_chord> built = build_chord(name, 0);
    ASSERT_TRUE(built.has_value());
    built_chord state = *built;
    const int clicks = state.tones.is_triad() ? 3 : 4;
    for (int s = 1; s <= string_count; ++s) {
      const int first = state.tone_choice[s - 1];
      for (int i = 1; i <= clicks; ++i) {
        cycle_tone(state, s);
        if (i < clicks) {
          EXPECT_NE(state.tone_choice[s - 1], first);
        }
      }
      EXPECT_EQ(state.tone_choice[s - 1], first);
    }
  }
}

}  // namespace
}  // namespace zelkor
