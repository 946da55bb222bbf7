// SPDX-License-Identifier: GPL-3.0-or-later
// The finder and the namer agree: every voicing the finder lists for a standard symbol, named
// back, lists that symbol.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/every_symbol.h"
#include "standard/chord_types.h"
#include "standard/namer.h"
#include "standard/symbol.h"
#include "voicing/voicing.h"

namespace zelkor::standard {
namespace {

constexpr pitch_class_set rotated(pitch_class_set set, int root) {
  return ((set << root) | (set >> (12 - root))) & 0xFFFu;
}

// The roots on which the type makes the same chord as on `root`: one for most types, three for
// aug, four for dim7, two for 7b5.
pitch_class_set same_chord_roots(const chord_type& type, int root) {
  pitch_class_set roots = 0;
  for (int other = 0; other < 12; ++other) {
    if (rotated(type.tones(), other) == rotated(type.tones(), root))
      roots |= pitch_class_bit(other);
  }
  return roots;
}

// The name a voicing over `lowest` must list for `symbol`: the symbol itself, or, for a
// symmetric chord whose bass is another of its roots, the same chord named after the bass.
chord_symbol expected_name(const chord_symbol& symbol, int lowest) {
  const chord_type& type = chord_types[static_cast<std::size_t>(symbol.type)];
  if (lowest == symbol.root || (same_chord_roots(type, symbol.root) & pitch_class_bit(lowest)) == 0)
    return symbol;
  chord_symbol after_bass;
  after_bass.root = lowest;
  after_bass.type = symbol.type;
  return after_bass;
}

// Sanitizers make the finder ten times slower: there, every type on three roots.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool slow_build = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool slow_build = true;
#else
constexpr bool slow_build = false;
#endif
#else
constexpr bool slow_build = false;
#endif

TEST(standard_round_trip, every_voicing_names_back_its_symbol) {
  const std::vector<int> roots = slow_build
                                     ? std::vector<int>{0, 6, 10}
                                     : std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  int symbols = 0;
  long voicings = 0;
  std::vector<std::string> failures;
  for (const chord_symbol& symbol : every_symbol(roots)) {
    ++symbols;
    const voicing_search found = find_voicings(notes_of(symbol));
    for (const voicing& v : found.voicings) {
      ++voicings;
      const int lowest = *lowest_pitch_class(v.frets);
      const std::string wanted = "," + spell_symbol(expected_name(symbol, lowest)) + ",";
      const std::string names = "," + std::string(name_standard(v.frets)) + ",";
      if (names.find(wanted) != std::string::npos) continue;
      if (failures.size() < 20) {
        std::string frets;
        for (int s = string_count; s >= 1; --s)
          frets += v.frets[s] < 0 ? "x" : "(" + std::to_string(v.frets[s]) + ")";
        failures.push_back(spell_symbol(symbol) + " " + frets + " names" + names);
      }
    }
  }
  std::string report;
  for (const std::string& failure : failures) report += failure + "\n";
  EXPECT_TRUE(failures.empty()) << report;
  // The loop ran over what it says: every symbol with a voicing somewhere on the neck.
  EXPECT_EQ(symbols, static_cast<int>(chord_types.size() * roots.size()) * 12);
  EXPECT_GT(voicings, symbols);
}

}  // namespace
}  // namespace zelkor::standard
