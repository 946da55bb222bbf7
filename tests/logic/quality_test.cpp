// SPDX-License-Identifier: GPL-3.0-or-later
// The quality table itself: its rows, its three orders and the combo entries made from it.
#include "model/quality.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace zelkor {
namespace {

const quality& row_named(std::string_view name) {
  return *std::find_if(quality_table.begin(), quality_table.end(),
                       [&](const quality& q) { return q.name == name; });
}

TEST(quality_table, kinds_follow_from_offsets) {
  int triads = 0;
  for (const quality& q : quality_table) {
    SCOPED_TRACE(std::string(q.name));
    EXPECT_EQ(q.offsets[0], 0);
    const std::set<int> distinct(q.offsets.begin(), q.offsets.end());
    EXPECT_EQ(q.kind == quality_kind::triad, distinct.size() == 3);
    EXPECT_EQ(q.kind == quality_kind::triad, q.offsets[2] == q.offsets[3]);
    EXPECT_EQ(chord_name_on(q, 11), std::string("H").append(q.combo_suffix));
    triads += q.kind == quality_kind::triad;
  }
  EXPECT_EQ(triads, 4);
}

// Each position column numbers the rows without a gap or a repeat: combo and recognition
// 1..16, parse 1..15 with major's 0. A repeated number would leave the order to the sort.
TEST(quality_table, each_position_column_is_a_permutation) {
  struct column_row {
    const char* column;
    int quality::*position;
    int first;  // the column holds first..first + 15
  };
  const column_row columns[] = {
      {"combo", &quality::combo_position, 1},
      {"recognition", &quality::recognition_position, 1},
      {"parse", &quality::parse_position, 0},
  };
  for (const column_row& column : columns) {
    SCOPED_TRACE(column.column);
    std::vector<int> positions;
    for (const quality& q : quality_table) positions.push_back(q.*column.position);
    std::sort(positions.begin(), positions.end());
    for (std::size_t i = 0; i < positions.size(); ++i) {
      EXPECT_EQ(positions[i], column.first + static_cast<int>(i));
    }
  }
  EXPECT_EQ(major_quality().parse_position, 0);
  EXPECT_EQ(major_quality().name, "major");
  // The three orders follow their columns.
  for (std::size_t i = 0; i < quality_table.size(); ++i) {
    EXPECT_EQ(combo_order()[i]->combo_position, static_cast<int>(i) + 1);
    EXPECT_EQ(recognition_order()[i]->recognition_position, static_cast<int>(i) + 1);
  }
  for (std::size_t i = 0; i + 1 < quality_table.size(); ++i) {
    EXPECT_EQ(parse_order()[i]->parse_position, static_cast<int>(i) + 1);
  }
  EXPECT_EQ(combo_order().front()->name, "major");
  EXPECT_EQ(combo_order().back()->name, "seventh suspended fourth");
  // The recognizer lists the four triads first, then the four-tone rows from "6".
  for (int i = 0; i < 4; ++i) EXPECT_EQ(recognition_order()[i]->kind, quality_kind::triad);
  EXPECT_EQ(recognition_order()[4]->combo_suffix, "6");
  EXPECT_EQ(parse_order().front()->parse_key, "7SUS4");
  EXPECT_EQ(parse_order().back()->name, "major");
}

TEST(quality_table, no_parse_key_is_shadowed_by_a_shorter_one) {
  const quality_order& order = parse_order();
  for (std::size_t i = 0; i < order.size(); ++i) {
    for (std::size_t j = i + 1; j < order.size(); ++j) {
      if (order[i]->parse_key.empty() || order[j]->parse_key.empty()) continue;
      // An earlier key that is a prefix of a later one would win over it.
      EXPECT_FALSE(order[j]->parse_key.starts_with(order[i]->parse_key))
          << order[i]->parse_key << " shadows " << order[j]->parse_key;
    }
  }
}

TEST(quality_table, maj7_and_plus7_are_one_tone_set_in_that_order) {
  const quality& maj7 = row_named("major seventh");
  const quality& plus7 = row_named("plus seven");
  EXPECT_EQ(maj7.offsets, plus7.offsets);
  EXPECT_LT(maj7.recognition_position, plus7.recognition_position);
}

TEST(quality_table, tones_on_a_root_wrap_into_1_to_12) {
  struct case_row {
    const char* row;
    pitch root;
    chord_tones tones;
  };
  const case_row rows[] = {
      {"plus five", 1, {1, 5, 9, 10}},   {"minor minus five", 1, {1, 4, 7, 8}},
      {"seventh", 11, {11, 3, 6, 9}},    {"major", 10, {10, 2, 5, 5}},
      {"diminished", 12, {12, 3, 6, 9}},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.row);
    EXPECT_EQ(tones_on(row_named(row.row), row.root), row.tones);
  }
}

TEST(quality_table, combo_entries) {
  const auto entries = combo_entries();
  ASSERT_EQ(entries.size(), 192u);
  EXPECT_EQ(entries[0], "C");
  EXPECT_EQ(entries[1], "Cm");
  EXPECT_EQ(entries[15], "C7sus4");
  EXPECT_EQ(entries[16], "C#");
  EXPECT_EQ(entries[160], "H");
  EXPECT_EQ(entries[191], "B7sus4");
  const std::set<std::string> distinct(entries.begin(), entries.end());
  EXPECT_EQ(distinct.size(), 192u);
}

}  // namespace
}  // namespace zelkor
