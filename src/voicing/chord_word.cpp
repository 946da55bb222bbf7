// SPDX-License-Identifier: GPL-3.0-or-later
// Chord-book words of frets and fingers.
#include "voicing/chord_word.h"

#include "voicing/instrument_voicings.h"

namespace zelkor {

// The guitar's words are the six-string case of any instrument's.

std::string chord_book_word(const fingering& frets) {
  return chord_book_word(frets_on_guitar(frets));
}

std::string finger_word(const fingering& frets, const finger_list& fingers) {
  string_fingers on_strings{};
  for (std::size_t s = 0; s < fingers.size(); ++s) on_strings[s] = fingers[s];
  return finger_word(frets_on_guitar(frets), on_strings);
}

}  // namespace zelkor
