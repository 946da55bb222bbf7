// SPDX-License-Identifier: GPL-3.0-or-later
// Chord-book words of frets and fingers.
#include "voicing/chord_word.h"

namespace zelkor {

std::string chord_book_word(const fingering& frets) {
  std::string word;
  for (int s = string_count; s >= 1; --s) {
    const int fret = frets[s];
    if (fret == muted) {
      word += 'x';
    } else if (fret >= 0 && fret <= 9) {
      word += static_cast<char>('0' + fret);
    } else {
      word += '(' + std::to_string(fret) + ')';
    }
  }
  return word;
}

std::string finger_word(const fingering& frets, const finger_list& fingers) {
  std::string word;
  for (int s = string_count; s >= 1; --s) {
    if (frets[s] == muted) {
      word += 'x';
    } else if (frets[s] == 0) {
      word += '0';
    } else {
      word += static_cast<char>('0' + fingers[s - 1]);
    }
  }
  return word;
}

}  // namespace zelkor
