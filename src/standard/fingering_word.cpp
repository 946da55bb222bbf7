// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the chord-book word of a fingering.
#include "standard/fingering_word.h"

namespace zelkor::standard {
namespace {

// Reads a word from left to right, one token for each string, into a fingering. The count of
// strings read so far also picks the slot to fill, since the word starts at string 6. The first
// problem found ends the reading with a message and no frets.
constexpr int highest_fret = 24;

}  // namespace

fingering_word_reading read_fingering_word(std::string_view word) {
  fingering frets;
  int strings = 0;
  for (std::size_t i = 0; i < word.size();) {
    int fret = 0;
    const char c = word[i];
    if (c == 'x' || c == 'X') {
      fret = muted;
      ++i;
    } else if (c >= '0' && c <= '9') {
      fret = c - '0';
      ++i;
    } else if (c == '(') {
      const std::size_t close = word.find(')', i);
      const std::string_view digits =
          word.substr(i + 1, close == std::string_view::npos ? word.npos : close - i - 1);
      // Two digits at most keep fret below 100 until the range check: "(24)" passes, "(25)" does
      // not.
      bool valid = close != std::string_view::npos && !digits.empty() && digits.size() <= 2;
      for (char d : digits) valid = valid && d >= '0' && d <= '9';
      if (valid) {
        fret = digits[0] - '0';
        if (digits.size() == 2) fret = fret * 10 + (digits[1] - '0');
      }
      if (!valid || fret > highest_fret) {
        return {std::nullopt, "string " + std::to_string(string_count - strings) +
                                  ": a fret in parentheses is a whole number from 0 to 24"};
      }
      i = close + 1;
    } else {
      return {std::nullopt, "string " + std::to_string(string_count - strings) +
                                ": a fret is x, a digit or a fret 0..24 in parentheses"};
    }
    // Must come before the store: after six strings the index below would be 0, and strings are
    // numbered 1..6.
    if (strings == string_count) {
      return {std::nullopt, "more than six strings"};
    }
    frets[string_count - strings] = fret;
    ++strings;
  }
  // Catches short words, the empty one included, which reports 0 found.
  if (strings != string_count) {
    return {std::nullopt, "six strings expected, found " + std::to_string(strings)};
  }
  return {frets, {}};
}

}  // namespace zelkor::standard
