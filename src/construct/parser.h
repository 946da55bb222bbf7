// Reading a chord name such as "am7" or "C#m" into a root and four chord tones.
#pragma once

#include <optional>
#include <string_view>

#include "model/quality.h"

namespace zelkor {

struct parsed_chord {
  pitch root_index = 0;  // pitch of the root key, before a following '#' is applied
  chord_tones tones;     // pitches 1..12
};

// Any letter case; a root key, then nothing, '#', or a quality key, and an optional final '#':
// parse_chord_name("am7") => root 10, tones 10 1 5 8; parse_chord_name("Bb") => nullopt.
// Leftovers after the quality are ignored ("Am7x" is Am7). `name` is Windows-1251.
std::optional<parsed_chord> parse_chord_name(std::string_view name);

// The message shown when a name does not parse (Windows-1251, 108 bytes). Its "H" and its six
// "p" are Latin letters among the Cyrillic ones, as the program has always shown them.
inline constexpr std::string_view parse_failure_message =
    "H\xE5 \xE2\xEE\xE7\xEC\xEE\xE6\xED\xEE p\xE0\xF1\xEF\xEE\xE7\xED\xE0\xF2\xFC "
    "\xE0\xEA\xEA\xEEp\xE4.\xC2\xEE\xE7\xEC\xEE\xE6\xED\xEE \xED\xE0\xE7\xE2\xE0\xED\xE8\xE5 "
    "\xE0\xEA\xEA\xEEp\xE4\xE0 \xF1\xEE\xE4\xE5p\xE6\xE8\xF2 \xEE\xF8\xE8\xE1\xEA\xF3, "
    "\xE8\xEB\xE8 \xE4\xE0\xED\xED\xFB\xE9 \xE0\xEA\xEA\xEEp\xE4 \xED\xE5 "
    "\xEF\xEE\xE4\xE4\xE5p\xE6\xE8\xE2\xE0\xE5\xF2\xF1\xFF";

}  // namespace zelkor
