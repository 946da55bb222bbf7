// SPDX-License-Identifier: GPL-3.0-or-later
// Chord names made into file names.
#include "export/file_names.h"

namespace zelkor {
namespace {

// The bytes of the UTF-8 character that starts `text` (1 for a byte that starts none).
std::size_t character_length(std::string_view text) {
  // `text` must not be empty. The lead byte alone suggests the length: 0xD0 gives 2, 0xE2 gives 3.
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A character cut short, or one with a wrong continuation byte, counts as 1, so the caller steps
  // over a single byte and resumes at the next.
  if (length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::string file_name_for(std::string_view utf8_name, std::string_view suffix) {
  while (!utf8_name.empty() && (utf8_name.front() == '.' || utf8_name.front() == ' ')) {
    utf8_name.remove_prefix(1);
  }
  // Room for the stem once the dot and suffix are set aside: "pdf" leaves 255 - 4 = 251 bytes.
  const std::size_t room = longest_file_name - (suffix.empty() ? 0 : suffix.size() + 1);
  std::string stem;
  while (!utf8_name.empty()) {
    const std::size_t length = character_length(utf8_name);
    if (stem.size() + length > room) break;
    const auto c = static_cast<unsigned char>(utf8_name.front());
    // U+0080 to U+009F are encoded as C2 80 to C2 9F; C2 A0, the no-break space, is kept.
    const bool c1_control =
        length == 2 && c == 0xC2 && static_cast<unsigned char>(utf8_name[1]) < 0xA0;
    if ((length == 1 && (c == '/' || c < 0x20 || c == 0x7F)) || c1_control) {
      stem += '-';
    } else {
      stem.append(utf8_name.substr(0, length));
    }
    utf8_name.remove_prefix(length);
  }
  if (stem.empty()) return {};
  if (!suffix.empty()) stem += '.' + std::string(suffix);
  return stem;
}

}  // namespace zelkor
