// SPDX-License-Identifier: GPL-3.0-or-later
// The nearest known symbol, by a weighted edit distance over the type's spellings and aliases.
#include "standard/suggestion.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "standard/chord_types.h"
#include "standard/symbol.h"

namespace zelkor::standard {
namespace {

// In halves of an edit: a letter the typed text lacks costs 2, a letter it has too many 3, a
// letter changed 3. Letters compare without their case.
constexpr int missing_cost = 2;
constexpr int extra_cost = 3;
constexpr int changed_cost = 3;

char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

int distance(std::string_view typed, std::string_view known) {
  std::vector<int> row(known.size() + 1);
  for (std::size_t j = 0; j <= known.size(); ++j) row[j] = static_cast<int>(j) * missing_cost;
  for (std::size_t i = 1; i <= typed.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i) * extra_cost;
    for (std::size_t j = 1; j <= known.size(); ++j) {
      const int above = row[j];
      const int same = folded(typed[i - 1]) == folded(known[j - 1]) ? 0 : changed_cost;
      row[j] = std::min({diagonal + same, above + extra_cost, row[j - 1] + missing_cost});
      diagonal = above;
    }
  }
  return row[known.size()];
}

}  // namespace

std::optional<std::string> nearest_symbol(std::string_view utf8) {
  const symbol_reading reading = parse_symbol(utf8);
  if (reading.symbol || reading.error.part != symbol_part::type) return std::nullopt;
  const std::string_view typed = utf8.substr(reading.error.offset, reading.error.length);
  // Two edits at most, and fewer than the typed type has letters.
  const int limit = std::min(2 * changed_cost, static_cast<int>(typed.size()) * missing_cost - 1);
  std::optional<std::string> best;
  int best_distance = limit + 1;
  int best_rank = 0;
  for (const chord_type& type : chord_types) {
    std::vector<std::string_view> writings{type.spelling};
    std::string_view aliases = type.aliases;
    while (!aliases.empty()) {
      const std::size_t blank = aliases.find(' ');
      writings.push_back(aliases.substr(0, blank));
      aliases = blank == std::string_view::npos ? std::string_view() : aliases.substr(blank + 1);
    }
    for (const std::string_view writing : writings) {
      if (writing.empty()) continue;
      const int d = distance(typed, writing);
      if (d > best_distance || (d == best_distance && type.rank >= best_rank)) continue;
      std::string candidate(utf8.substr(0, reading.error.offset));
      candidate += type.spelling;
      candidate += utf8.substr(reading.error.offset + reading.error.length);
      if (!parse_symbol(candidate).symbol) continue;
      best = std::move(candidate);
      best_distance = d;
      best_rank = type.rank;
    }
  }
  return best;
}

}  // namespace zelkor::standard
