// SPDX-License-Identifier: GPL-3.0-or-later
// Spelling out control characters, format characters and bytes that are no UTF-8, for messages.
#include "cli/printable.h"

#include <array>
#include <optional>

namespace zelkor::cli {
namespace {

struct character_range {
  char32_t first;
  char32_t last;
};

// Row format: the first and the last character of a range that is never shown as it is.
// The control characters, the line and paragraph separators, and Unicode's format characters
// (general category Cf), which draw nothing and change how what follows is laid out or read.
constexpr std::array<character_range, 23> unshowable_ranges{{
    {0x0000, 0x001F},    // C0 controls
    {0x007F, 0x009F},    // DEL and the C1 controls
    {0x00AD, 0x00AD},    // soft hyphen
    {0x0600, 0x0605},    // Arabic number signs
    {0x061C, 0x061C},    // Arabic letter mark
    {0x06DD, 0x06DD},    // Arabic end of ayah
    {0x070F, 0x070F},    // Syriac abbreviation mark
    {0x0890, 0x0891},    // Arabic pound and piastre marks above
    {0x08E2, 0x08E2},    // Arabic disputed end of ayah
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero-width space, joiners, left-to-right and right-to-left marks
    {0x2028, 0x202E},    // line and paragraph separators, bidirectional embeddings, overrides
    {0x2060, 0x2064},    // word joiner, invisible operators
    {0x2066, 0x206F},    // bidirectional isolates, deprecated format characters
    {0xFEFF, 0xFEFF},    // zero-width no-break space, the byte order mark
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x110BD, 0x110BD},  // Kaithi number sign
    {0x110CD, 0x110CD},  // Kaithi number sign above
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D173, 0x1D17A},  // musical symbol format controls
    {0xE0001, 0xE0001},  // language tag
    {0xE0020, 0xE007F},  // tag characters
}};

// The character that a valid UTF-8 sequence at the start of `text` encodes, and its length;
// nullopt when the first byte starts none (a stray continuation byte, a sequence cut short, an
// overlong form, a surrogate, beyond U+10FFFF).
struct utf8_character {
  char32_t value;
  std::size_t length;
};

std::optional<utf8_character> first_character(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return utf8_character{lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, lowest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return std::nullopt;
  return utf8_character{value, length};
}

void append_escaped(std::string_view bytes, std::string& shown) {
  constexpr std::string_view hex = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    shown += "\\x";
    shown += hex[b >> 4];
    shown += hex[b & 0xF];
  }
}

}  // namespace

bool is_unshowable_character(char32_t c) {
  for (const character_range& range : unshowable_ranges) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

std::string printable_text(std::string_view text, std::size_t limit) {
  std::string shown;
  std::size_t at = 0;
  while (at < text.size()) {
    if (shown.size() >= limit) {
      shown += "...";
      break;
    }
    const std::optional<utf8_character> c = first_character(text.substr(at));
    const std::size_t length = c ? c->length : 1;
    const std::string_view bytes = text.substr(at, length);
    if (!c || is_unshowable_character(c->value)) {
      append_escaped(bytes, shown);
    } else {
      shown += bytes;
    }
    at += length;
  }
  return shown;
}

}  // namespace zelkor::cli
