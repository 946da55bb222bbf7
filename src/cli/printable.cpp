// SPDX-License-Identifier: GPL-3.0-or-later
// Spelling out control bytes for messages.
#include "cli/printable.h"

namespace zelkor::cli {

std::string printable_text(std::string_view text, std::size_t limit) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  std::string shown;
  std::size_t count = 0;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    const bool continues_a_character = (b & 0xC0) == 0x80;
    if (count >= limit && (!continues_a_character || count - limit >= 3)) {
      shown += "...";
      break;
    }
    if (is_control_byte(c)) {
      shown += "\\x";
      shown += hex[b >> 4];
      shown += hex[b & 0xF];
    } else {
      shown += c;
    }
    ++count;
  }
  return shown;
}

}  // namespace zelkor::cli
