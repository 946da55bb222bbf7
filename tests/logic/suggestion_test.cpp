// SPDX-License-Identifier: GPL-3.0-or-later
// The nearest known symbol to one whose type is not understood.
#include "standard/suggestion.h"

#include <gtest/gtest.h>

namespace zelkor::standard {
namespace {

struct suggestion_row {
  const char* typed;
  const char* nearest;  // nullptr: no suggestion
};

TEST(nearest_symbol, a_type_a_letter_or_two_away) {
  const suggestion_row rows[] = {
      {"Cmj7", "Cmaj7"},    // a letter missing: maj7, not m7 with one too many
      {"Cmajj7", "Cmaj7"},  // a letter too many
      {"Gmaj77", "Gmaj7"},    {"Dsus", nullptr},  // an alias of sus4: no refusal
      {"Cmaj7/E", nullptr},                       // no refusal at all
      {"Cmja7/E", "Cmaj7/E"},                     // the bass stays
      {"Cxyz", nullptr},                          // nothing near
      {"Am7", nullptr},       {"H#", nullptr},    // a refused root is not guessed at
      {"C/X", nullptr},       {"", nullptr},
  };
  for (const suggestion_row& row : rows) {
    SCOPED_TRACE(row.typed);
    const std::optional<std::string> found = nearest_symbol(row.typed);
    if (row.nearest == nullptr) {
      EXPECT_FALSE(found.has_value()) << *found;
    } else {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(*found, row.nearest);
    }
  }
}

}  // namespace
}  // namespace zelkor::standard
