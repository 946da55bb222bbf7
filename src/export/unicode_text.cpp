// SPDX-License-Identifier: GPL-3.0-or-later
// Converting between Windows-1251, UTF-8 and characters, from the code page's own table.
#include "export/unicode_text.h"

#include "model/cp1251_literal.h"

namespace zelkor {

std::optional<char32_t> cp1251_character(unsigned char byte) {
  if (byte < 0x80) return byte;
  // Bytes from 0xC0 up follow the same order as Unicode's А..я, so an offset replaces a table
  // lookup: 0xFF is 63 past А, giving я.
  if (byte >= 0xC0) return static_cast<char32_t>(U'А' + (byte - 0xC0));
  const char32_t c = cp1251_high_row[byte - 0x80];
  if (c == 0) return std::nullopt;
  return c;
}

void append_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+FFFD splits into F, 3F and 3D, giving EF BF BD.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string utf8_of_cp1251(std::string_view cp1251) {
  std::string out;
  // Letters take two bytes, but signs such as € take three, so the string may still grow.
  out.reserve(cp1251.size() * 2);
  for (const char byte : cp1251) {
    append_utf8(cp1251_character(static_cast<unsigned char>(byte)).value_or(U'\uFFFD'), out);
  }
  return out;
}

std::optional<std::vector<char32_t>> decode_utf8(std::string_view utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t least = 0;  // the smallest character that needs this many bytes
    if (lead < 0x80) {
      extra = 0;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      // Leads C0 and C1 are refused because they could only begin overlong forms of ASCII.
      extra = 1;
      least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      extra = 2;
      least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      extra = 3;
      least = 0x10000;
    } else {
      return std::nullopt;
    }
    // Checked before the continuation bytes are read, which keeps utf8[i + k] inside the view.
    if (i + static_cast<std::size_t>(extra) >= utf8.size()) return std::nullopt;  // cut short
    // The mask drops the length marker: for D0 9B, D0 leaves 0x10, and the loop shifts in 0x1B to
    // make U+041B, Л.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    // Lead ranges alone let some bad sequences through: E0 80 80 decodes to 0, below 0x800, and F4
    // 90 80 80 to 0x110000.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace zelkor
