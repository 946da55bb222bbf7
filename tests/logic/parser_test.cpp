// SPDX-License-Identifier: GPL-3.0-or-later
// Chord names into root and tones: root keys, the '#' rules, qualities and leftovers.
#include "construct/parser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/text_codec.h"

namespace zelkor {
namespace {

struct case_row {
  const char* name;
  chord_tones tones;
};

void expect_parses(const case_row& row) {
  SCOPED_TRACE(row.name);
  const std::optional<parsed_chord> parsed = parse_chord_name(row.name);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->tones, row.tones);
}

TEST(parser, roots_qualities_and_letter_case) {
  const case_row rows[] = {
      {"am7", {10, 1, 5, 8}},    {"AM7", {10, 1, 5, 8}},    {"dbm", {2, 5, 9, 9}},
      {"DBM", {2, 5, 9, 9}},     {"Db", {2, 6, 9, 9}},      {"Ebmaj7", {4, 8, 11, 3}},
      {"g#7sus4", {9, 2, 4, 7}}, {"c7sus2", {1, 3, 8, 11}}, {"C#m", {2, 5, 9, 9}},
      {"C#m7", {2, 5, 9, 12}},   {"Hmaj7", {11, 3, 6, 10}}, {"H", {11, 3, 6, 6}},
      {"B", {12, 4, 7, 7}},      {"Cdim", {1, 4, 7, 10}},   {"Cm+7", {1, 4, 8, 12}},
      {"C+7", {1, 5, 8, 12}},    {"C7", {1, 5, 8, 11}},     {"Gb", {7, 11, 2, 2}},
      {"Ab6", {9, 1, 4, 6}},     {"Fm-5", {6, 9, 12, 1}},   {"Esus2", {5, 7, 12, 12}},
  };
  for (const case_row& row : rows) expect_parses(row);
}

TEST(parser, sharp_rules) {
  const case_row rows[] = {
      {"C##", {3, 7, 10, 10}},  // a '#' after a two-letter root raises it by one
      {"DB#", {3, 7, 10, 10}},
      {"E#", {6, 10, 1, 1}},    // F major
      {"E#m", {5, 8, 12, 12}},  // the sharp is lost when a quality follows
      {"A#", {11, 3, 6, 6}},
      {"A#m", {10, 1, 5, 5}},
      {"Am#", {11, 2, 6, 6}},  // a final '#' raises the whole chord
      {"B#", {1, 5, 8, 8}},
      {"A##", {12, 4, 7, 7}},  // the first '#' after the root, the second at the very end
      {"A#X", {11, 3, 6, 6}},  // the '#' set the tones already; X is left over
  };
  for (const case_row& row : rows) expect_parses(row);
}

TEST(parser, leftovers_after_a_quality_are_ignored) {
  const case_row rows[] = {
      {"Am7x", {10, 1, 5, 8}},
      {"Am##", {10, 1, 5, 5}},  // two signs are not exactly "#"
      {"Am ", {10, 1, 5, 5}},
      {"Amaj7 \xC0", {10, 2, 5, 9}},  // a Cyrillic leftover is ignored too
  };
  for (const case_row& row : rows) expect_parses(row);
}

TEST(parser, failures) {
  const char* names[] = {"", "Bb", "Dsus", "A+", "X", "A ", " Am", "#", "m", "\xC0", "H\xE5"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(parse_chord_name(name).has_value());
  }
}

TEST(parser, root_index_is_taken_before_the_sharp) {
  EXPECT_EQ(parse_chord_name("A#")->root_index, 10);
  EXPECT_EQ(parse_chord_name("Db")->root_index, 2);
}

TEST(parser, every_combo_entry_parses_back_to_its_own_tones) {
  const auto entries = combo_entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i]);
    const pitch root = static_cast<pitch>(i / 16 + 1);
    const quality& q = *combo_order()[i % 16];
    const std::optional<parsed_chord> parsed = parse_chord_name(entries[i]);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->tones, tones_on(q, root));
  }
}

TEST(parser, failure_message_is_the_programs_own_text) {
  EXPECT_EQ(parse_failure_message.size(), 108u);
  // The program spells its first letter with a Latin H and its six letters p with Latin ones.
  EXPECT_EQ(parse_failure_message.front(), 'H');
  EXPECT_EQ(std::count(parse_failure_message.begin(), parse_failure_message.end(), 'p'), 6);
  // The Latin letters are written apart from the Cyrillic text around them.
  using zelkor_test::cp1251_of;
  // Joined by appending: gcc 12 warns (-Wrestrict) about "H" + std::string in optimised builds.
  const auto joined = [](std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) text += part;
    return text;
  };
  const std::string head = joined({"H", cp1251_of("е возможно "), "p", cp1251_of("аспознать акко"),
                                   "p", cp1251_of("д.Возможно название акко")});
  const std::string tail = joined({cp1251_of(" не подде"), "p", cp1251_of("живается")});
  EXPECT_TRUE(parse_failure_message.starts_with(head));
  EXPECT_TRUE(parse_failure_message.ends_with(tail));
}

}  // namespace
}  // namespace zelkor
