// SPDX-License-Identifier: GPL-3.0-or-later
// Pressing and muting strings of a built chord: the fingering, the note names and the text.
#include "recognize/chord_edits.h"

#include <gtest/gtest.h>

#include "construct/fingering_builder.h"
#include "recognize/recognizer.h"
#include "support/text_codec.h"

namespace zelkor {
namespace {

using zelkor_test::cp1251_of;

enum class edit { press, mute, name_again };

struct action {
  edit kind;
  int string;
  int fret;  // for press
};

struct edit_row {
  action act;
  bool show_incomplete;
  fingering frets;   // after the edit
  const char* note;  // the edited string's note name after the edit, UTF-8
  const char* text;  // the chord text after the edit, UTF-8
};

// Each edit starts from the start-up A major (0 2 2 2 0 0, names Ми До# Ля Ми Ля Ми).
TEST(chord_edits, from_the_startup_chord) {
  constexpr int x = muted;
  const char* every_chord_with_a_c_e = "C6,C+5,D7sus2,Fmaj7,F+7,Am,Am6,Am-5,Am+7,Am7";
  const edit_row rows[] = {
      {{edit::press, 2, 1}, false, {{0, 1, 2, 2, 0, 0}}, "До", "Am"},
      {{edit::press, 2, 0}, false, {{0, 0, 2, 2, 0, 0}}, "Си", "Esus4,Asus2"},  // opened
      {{edit::press, 1, 14}, false, {{14, 2, 2, 2, 0, 0}}, "Фа#", "F#m7,A6"},
      {{edit::press, 2, 1}, true, {{0, 1, 2, 2, 0, 0}}, "До", every_chord_with_a_c_e},
      // A muted string keeps the name of the note it sounded.
      {{edit::mute, 2, 0}, false, {{0, x, 2, 2, 0, 0}}, "До#", "неизвестен"},
      {{edit::mute, 6, 0}, true, {{0, 2, 2, 2, 0, x}}, "Ми", "F#m7,A,A6,Amaj7,A+7,A7"},
      {{edit::name_again, 1, 0}, true, {{0, 2, 2, 2, 0, 0}}, "Ми", "F#m7,A,A6,Amaj7,A+7,A7"},
      {{edit::name_again, 1, 0}, false, {{0, 2, 2, 2, 0, 0}}, "Ми", "A"},
  };
  for (const edit_row& row : rows) {
    const int string = row.act.string;
    SCOPED_TRACE(testing::Message() << "string " << string << " fret " << row.act.fret
                                    << (row.show_incomplete ? " incomplete" : ""));
    built_chord chord = startup_chord();
    const built_chord before = chord;
    if (row.act.kind == edit::press) press_string(chord, string, row.act.fret, row.show_incomplete);
    if (row.act.kind == edit::mute) mute_string(chord, string, row.show_incomplete);
    if (row.act.kind == edit::name_again) name_again(chord, row.show_incomplete);
    EXPECT_EQ(chord.frets, row.frets);
    EXPECT_EQ(chord.chord_text, cp1251_of(row.text));
    EXPECT_EQ(chord.note_names[string - 1], cp1251_of(row.note));
    // The built chord stays the reference for cycling; only the edited string's name moves.
    EXPECT_EQ(chord.tones, before.tones);
    EXPECT_EQ(chord.tone_choice, before.tone_choice);
    EXPECT_EQ(chord.root_index, before.root_index);
    for (int s = 1; s <= string_count; ++s) {
      if (s != string) {
        EXPECT_EQ(chord.note_names[s - 1], before.note_names[s - 1]) << s;
      }
    }
  }
}

// A chord text built from a typed name is replaced by the names of the fingering, and any
// fingering the mouse can make is named exactly as the table names it.
TEST(chord_edits, name_through_the_table) {
  std::optional<built_chord> chord = build_chord("am7,x", 0);
  ASSERT_TRUE(chord.has_value());
  EXPECT_EQ(chord->chord_text, "am7,x");
  for (int fret = 0; fret <= 14; ++fret) {
    for (int string = 1; string <= string_count; ++string) {
      for (bool incomplete : {false, true}) {
        built_chord pressed = *chord;
        press_string(pressed, string, fret, incomplete);
        ASSERT_EQ(pressed.chord_text, name_chord(pressed.frets, incomplete));
        built_chord silenced = pressed;
        mute_string(silenced, string, incomplete);
        ASSERT_EQ(silenced.chord_text, name_chord(silenced.frets, incomplete));
        ASSERT_EQ(silenced.note_names, pressed.note_names);
      }
    }
  }
}

}  // namespace
}  // namespace zelkor
