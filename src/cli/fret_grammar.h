// SPDX-License-Identifier: GPL-3.0-or-later
// The fret as zelkor-cli reads it, on the command line and in batch input: x or 0..24.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/chord_state.h"

namespace zelkor::cli {

// The highest fret a fingering may name, as the messages write it and as a number.
inline constexpr std::string_view highest_named_fret_digits = "24";
inline constexpr int highest_named_fret = [] {
  int value = 0;
  for (const char c : highest_named_fret_digits) value = value * 10 + (c - '0');
  return value;
}();

// The frets a fingering may name, in the words of the messages: "0..24".
inline std::string fret_range_words() { return "0.." + std::string(highest_named_fret_digits); }

// 'x' or 'X', the mark of a muted string. Free of branches, for the batch reader's hot loop:
// the two letters differ only in bit 0x20.
constexpr bool is_muted_mark(char c) { return (static_cast<unsigned char>(c) | 0x20) == 'x'; }

// The value of a decimal digit, or 10 or more for any other byte.
constexpr unsigned digit_value(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

// Decimal digits of a value in low..high, leading zeros allowed; anything else => nullopt.
// parse_bounded("07", 0, 9) == 7, parse_bounded("10", 0, 9) == nullopt.
constexpr std::optional<int> parse_bounded(std::string_view token, int low, int high) {
  if (token.empty()) return std::nullopt;
  int value = 0;
  for (const char c : token) {
    const unsigned digit = digit_value(c);
    if (digit >= 10) return std::nullopt;
    value = value * 10 + static_cast<int>(digit);
    if (value > high) return std::nullopt;
  }
  if (value < low) return std::nullopt;
  return value;
}

// A fret as written on the command line and in batch input: "x" or "X" => -1 (muted),
// decimal digits of value 0..24 => the fret ("07" is 7); anything else => nullopt.
constexpr std::optional<int> parse_fret(std::string_view token) {
  if (token.size() == 1 && is_muted_mark(token[0])) return muted;
  return parse_bounded(token, 0, highest_named_fret);
}

}  // namespace zelkor::cli
