// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes from outside (arguments, file names) made safe to show inside a one-line message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelkor::cli {

// The bytes below 0x20 and 0x7F, which would move the cursor or end the line of a message.
constexpr bool is_control_byte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F;
}

// The characters a terminal must never be handed inside a message: the control characters
// (U+0000..U+001F, U+007F, and U+0080..U+009F, among them CSI U+009B and the line break
// U+0085), the line and paragraph separators, and the invisible format characters, among
// them every bidirectional override, embedding, isolate and mark (U+202A..U+202E,
// U+2066..U+2069, U+200E, U+061C), which would turn or hide the text after them.
bool is_unshowable_character(char32_t c);

// `text` with each such character spelled out byte by byte as \xHH, and so every byte that
// is no part of valid UTF-8, so that no text can break a message, forge a line of its own,
// reorder the line or write invalid UTF-8 to the terminal: "a\nb" => a\x0Ab, "\xFF" =>
// \xFF, U+202E => \xE2\x80\xAE. Valid UTF-8 of other characters stays as it is. With a
// limit, the text is cut once that many bytes are shown, never inside a character or an
// escape, and "..." marks the cut.
std::string printable_text(std::string_view text, std::size_t limit = std::string_view::npos);

}  // namespace zelkor::cli
