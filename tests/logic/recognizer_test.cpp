// SPDX-License-Identifier: GPL-3.0-or-later
// Naming fingerings: the recognizer's rules, the settled text and the set table.
#include "recognize/recognizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "support/text_codec.h"

namespace zelkor {
namespace {

constexpr int x = muted;

struct case_row {
  fingering frets;
  bool show_incomplete;
  const char* text;  // each name followed by ','
};

// "C6,Am7," => {"C6", "Am7"}.
std::vector<std::string> names_in(const std::string& text) {
  std::vector<std::string> names;
  std::size_t begin = 0;
  for (std::size_t comma; (comma = text.find(',', begin)) != std::string::npos; begin = comma + 1)
    names.push_back(text.substr(begin, comma - begin));
  return names;
}

TEST(recognizer, worked_fingerings) {
  const case_row rows[] = {
      {{{0, 2, 2, 2, 0, 0}}, false, "A,"},
      {{{0, 2, 2, 2, 0, 0}}, true, "F#m7,A,A6,Amaj7,A+7,A7,"},
      {{{0, 1, 0, 2, 3, 0}}, false, "C,"},
      {{{0, 1, 0, 2, 3, 0}}, true, "C,C6,Cmaj7,C+7,C7,Am7,"},
      {{{0, 1, 2, 2, 0, 0}}, false, "Am,"},
      {{{0, 1, 0, 2, 0, 0}}, false, "C6,Am7,"},
      {{{0, 0, 0, 2, 3, x}}, false, "Cmaj7,C+7,"},
      {{{1, 3, 3, 3, 1, x}}, false, "H,"},
      {{{x, 1, 2, 2, 0, x}}, false, "Am,"},  // string 1 muted too
      {{{x, x, x, 0, 2, x}}, false, ""},     // two pitches name nothing without incomplete
      {{{x, x, x, x, 0, x}}, false, ""},
      {{{x, x, x, x, x, x}}, false, ""},
      {{{0, 1, 2, 3, 4, 5}}, false, ""},  // five distinct pitches
      {{{0, 1, 2, 3, 4, 5}}, true, ""},
      {{{12, 13, 9, 10, 10, 12}}, false, "C,"},  // B string at 13 sounds C
      {{{3, 3, 4, 5, 5, 3}}, false, "G,"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(row.frets.frets)
                                    << (row.show_incomplete ? " incomplete" : ""));
    EXPECT_EQ(recognize_chord(row.frets, row.show_incomplete), names_in(row.text));
  }
}

TEST(recognizer, incomplete_lists_every_chord_that_covers_the_notes) {
  const std::vector<std::string> two = recognize_chord({{x, x, x, 0, 2, x}}, true);
  EXPECT_EQ(two.size(), 22u);
  EXPECT_EQ(two.front(), "D6");
  EXPECT_EQ(two.back(), "Bdim");
  EXPECT_EQ(recognize_chord({{x, x, x, x, 0, x}}, true).size(), 60u);
  const std::vector<std::string> all = recognize_chord({{x, x, x, x, x, x}}, true);
  ASSERT_EQ(all.size(), 192u);
  EXPECT_EQ(all.front(), "C");
  EXPECT_EQ(all.back(), "B7sus4");
}

TEST(chord_text_of, joins_the_names_or_says_unknown) {
  struct text_row {
    std::vector<std::string> names;
    std::string text;
  };
  const text_row rows[] = {
      {{}, zelkor_test::cp1251_of("неизвестен")},
      {{"A"}, "A"},
      {{"C6", "Am7"}, "C6,Am7"},
      {{"F#m7", "A", "A6"}, "F#m7,A,A6"},
  };
  for (const text_row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(chord_text_of(row.names), row.text);
  }
}

TEST(settle_chord_text, removes_one_final_comma_or_says_unknown) {
  struct settle_row {
    const char* raw;
    std::string shown;
  };
  const settle_row rows[] = {
      {"", zelkor_test::cp1251_of("неизвестен")},
      {"Am,C6,", "Am,C6"},
      {"A,", "A"},
      {",", ""},
      {"am7", "am7"},
  };
  for (const settle_row& row : rows) {
    std::string text = row.raw;
    settle_chord_text(text);
    EXPECT_EQ(text, row.shown) << row.raw;
  }
}

// The table answers exactly what recognizing and settling answer, for every pitch-class set
// that six strings can sound, in both modes.
TEST(name_chord, table_agrees_with_the_recognizer_on_every_reachable_set) {
  // Strings 1..6 fretted 0..11 reach every set of at most six pitch classes; enumerating all
  // 13^6 fingerings is too slow, so walk the sets and build a fingering for each.
  for (unsigned set = 0; set < 4096; ++set) {
    if (std::popcount(set) > 6) continue;
    fingering frets{{x, x, x, x, x, x}};
    int s = 1;
    for (pitch p = 1; p <= 12; ++p) {
      if (set & (1u << (p - 1))) {
        frets[s] = (p - open_pitch[s - 1] + 12) % 12;
        ++s;
      }
    }
    ASSERT_EQ(sounding_set(frets), set);
    for (bool incomplete : {false, true}) {
      std::string expected;
      for (const std::string& name : recognize_chord(frets, incomplete)) expected += name + ',';
      settle_chord_text(expected);
      ASSERT_EQ(name_chord(frets, incomplete), expected) << set;
    }
  }
}

TEST(name_chord, repeated_and_reordered_strings_name_the_same_chord) {
  // C E G on different strings and octaves, with doublings.
  EXPECT_EQ(name_chord({{0, 1, 0, 2, 3, 0}}, false), "C");
  EXPECT_EQ(name_chord({{8, 5, 5, 5, 7, 8}}, false), "C");
  EXPECT_EQ(name_chord({{0, 1, 5, 5, 3, x}}, false), "C");
}

}  // namespace
}  // namespace zelkor
