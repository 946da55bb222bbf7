// SPDX-License-Identifier: GPL-3.0-or-later
// Why a chord cannot go into a file of some format: a value each front end words for itself.
#pragma once

#include <optional>
#include <string>

namespace zelkor {

enum class refusal_reason {
  empty_name,     // the chord text holds no name before its first comma
  character,      // the name holds `character`, which the format cannot carry
  not_text,       // the name is not valid UTF-8, or holds the byte Windows-1251 leaves undefined
  fret_off_neck,  // string `string` stands at fret `value`, which is neither muted nor 0..24
  bad_finger,     // string `string` has finger `value`: not 1..4, or on an open or muted string
  bad_barre,      // the barre lies off the neck or across a string it does not press
  too_long,       // the name takes `value` bytes, more than `limit`, the most the format's readers take
};

struct refusal {
  refusal_reason reason = refusal_reason::empty_name;
  char32_t character = 0;  // character: the first one refused
  int string = 0;          // fret_off_neck, bad_finger: string 1..6, 1 the thin E
  int value = 0;           // fret_off_neck: the fret; bad_finger: the finger; too_long: bytes
  int limit = 0;           // too_long: the most bytes a name may take

  friend bool operator==(const refusal&, const refusal&) = default;
};

// The bytes of a file ready to be saved, or why there are none.
struct rendered_file {
  std::string bytes;               // the whole file; empty when refused
  std::optional<refusal> refused;  // set when the chord cannot be written in this format
};

}  // namespace zelkor
