// SPDX-License-Identifier: GPL-3.0-or-later
// The known chord symbol nearest to one whose type is not understood: "Cmj7" => "Cmaj7".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelkor::standard {

// For a text that parse_symbol refuses at its chord type, the same text with the type that is
// nearest to the one typed, written as the dictionary spells it, when one is near enough: at
// most two letters added, dropped or changed, and fewer than the typed type has. A letter the
// text lacks counts less than one it has too many, so that "mj7" is maj7 rather than m7.
// nearest_symbol("Cmj7") == "Cmaj7"; nearest_symbol("Am7sus") == "Am7sus4";
// nearest_symbol("Cxyz") and nearest_symbol("Am7") are nullopt. UTF-8 in and out.
std::optional<std::string> nearest_symbol(std::string_view utf8);

}  // namespace zelkor::standard
