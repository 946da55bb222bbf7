// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a chord name such as "am7" or "C#m" into a root and four chord tones.
#pragma once

#include <optional>
#include <string_view>

#include "model/cp1251_literal.h"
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

// The message shown when a name does not parse (Windows-1251, 108 bytes). The program's text
// spells its first "H" and six of its "p" with Latin letters among the Cyrillic ones; they are
// written as the escapes \x48 and \x70 so that no one retypes them as the Cyrillic letters they
// look like.
inline constexpr std::string_view parse_failure_message =
    "\x48е возможно \x70аспознать акко\x70д.Возможно название акко\x70да соде\x70жит ошибку, "
    "или данный акко\x70д не подде\x70живается"_cp1251;

}  // namespace zelkor
