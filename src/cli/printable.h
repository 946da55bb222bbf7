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

// `text` with each control byte spelled out as \xHH, so that no text can break a message or
// forge a line of its own: "a\nb" => a\x0Ab. Other bytes stay as they are. With a limit, the
// text is cut once that many bytes are shown, at the start of a UTF-8 character (or three bytes
// later when none starts), and "..." marks the cut.
std::string printable_text(std::string_view text, std::size_t limit = std::string_view::npos);

}  // namespace zelkor::cli
