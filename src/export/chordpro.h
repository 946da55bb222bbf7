// SPDX-License-Identifier: GPL-3.0-or-later
// The chord as a ChordPro song file: one {define} directive and a line that uses it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "export/refusal.h"
#include "model/chord.h"
#include "model/instrument.h"

namespace zelkor {

// The first name of the Windows-1251 chord text, in UTF-8, with its diagram as every ChordPro
// renderer reads it: frets from the low E string up, x for muted, counted from base-fret, and
// no fingers part, which older renderers refuse. "A" and 0 2 2 2 0 0 =>
//   {define: A base-fret 1 frets 0 0 2 2 2 0}
//   [A]
// A name the format cannot carry (a blank or control character, a brace, bracket, colon,
// quote or backslash, a leading '*', the undefined byte 98, more than longest_chordpro_name
// bytes) is refused, as is a fret off the neck; the refusal names the first offending
// character or string.
rendered_file chordpro_song(std::string_view chord_text, const fingering& frets);

// The same on any instrument: as many frets as it has strings, from its lowest string in the
// list. With a capo, {capo: N} stands before the {define}; a capo over only some strings, which
// ChordPro has no directive for, is told in a comment instead ({comment: Capo 2, strings 1-5}),
// `capo_strings` holding its strings ("1-5"; empty for a full capo).
rendered_file chordpro_song(std::string_view chord_text, const string_frets& frets,
                            int capo_fret = 0, std::string_view capo_strings = {});

// The longest chord name, in bytes of its UTF-8 form, that ChordPro renderers take: chordii
// aborts ("buffer overflow detected") on a name of 26 bytes or more (13 Cyrillic letters), in
// "{define}" and in "[...]" alike.
inline constexpr std::size_t longest_chordpro_name = 25;

// The first character that keeps `name` (Windows-1251) out of a ChordPro file, or a refusal
// for a name that is empty, not text or too long; nullopt when the name can go in as it is.
std::optional<refusal> check_chordpro_name(std::string_view name);

}  // namespace zelkor
