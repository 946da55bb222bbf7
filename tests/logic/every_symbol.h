// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: every chord symbol the standard dictionary can write, for the tests that walk
// them all.
#pragma once

#include <span>
#include <vector>

#include "standard/chord_types.h"
#include "standard/symbol.h"

namespace zelkor::standard {

// Every type of the table on each of `roots`, with no bass and over each of the eleven other
// pitch classes: types × roots × 12 symbols, a root's together.
inline std::vector<chord_symbol> every_symbol(std::span<const int> roots) {
  std::vector<chord_symbol> symbols;
  for (int root : roots) {
    for (int type = 0; type < static_cast<int>(chord_types.size()); ++type) {
      for (int bass = -1; bass < 12; ++bass) {
        if (bass == root) continue;
        chord_symbol symbol;
        symbol.root = root;
        symbol.type = type;
        if (bass >= 0) symbol.bass = bass;
        symbols.push_back(symbol);
      }
    }
  }
  return symbols;
}

inline constexpr int every_root[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

}  // namespace zelkor::standard
