// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1251 by its own table, and the validator built on it.
#include "dialog_kit/cp1251.h"

#include <algorithm>
#include <array>

namespace zelkor {
namespace {

// The characters of the bytes 0x80 to 0xFF; the lower half is ASCII. The one byte that the code
// page leaves unassigned (0x98) reads as U+FFFD and no character is written as it. Our own
// table rather than Qt's converter: that one opens the ICU converter for every text, which
// alone was a noticeable part of the window's start-up.
constexpr std::size_t unassigned_byte = 0x98;
constexpr std::array<char16_t, 128> upper_half = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
    // 0xC0 to 0xFF: А to я in alphabetical order, filled in below.
};

constexpr std::array<char16_t, 128> make_upper_half() {
  std::array<char16_t, 128> table = upper_half;
  for (int k = 0; k < 64; ++k) table[64 + k] = static_cast<char16_t>(0x0410 + k);
  return table;
}
constexpr std::array<char16_t, 128> characters_of_upper_half = make_upper_half();

// The byte of a character, or nullopt when the code page has none.
std::optional<char> byte_of(char16_t character) {
  if (character < 0x80) return static_cast<char>(character);
  if (character >= 0x0410 && character <= 0x044F) {
    return static_cast<char>(0xC0 + (character - 0x0410));
  }
  for (std::size_t k = 0; k < 64; ++k) {
    if (characters_of_upper_half[k] == character && k != unassigned_byte - 0x80) {
      return static_cast<char>(0x80 + k);
    }
  }
  return std::nullopt;
}

}  // namespace

QString from_cp1251(std::string_view bytes) {
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    *out++ = QChar(value < 0x80 ? char16_t{value} : characters_of_upper_half[value - 0x80]);
  }
  return text;
}

std::optional<std::string> to_cp1251(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar character : text) {
    const std::optional<char> byte = byte_of(character.unicode());
    if (!byte) return std::nullopt;
    bytes += *byte;
  }
  return bytes;
}

QValidator::State cp1251_validator::validate(QString& input, int& pos) const {
  // A one-line box keeps what comes before a pasted line break, as one-line edits do: a line
  // break in the chord text would split the first line of a saved file.
  const auto line_break = std::find_if(input.cbegin(), input.cend(),
                                       [](QChar c) { return c == u'\r' || c == u'\n'; });
  if (line_break != input.cend()) {
    const auto kept = static_cast<int>(line_break - input.cbegin());
    input.truncate(kept);
    pos = std::min(pos, kept);
  }
  return to_cp1251(input) ? Acceptable : Invalid;
}

}  // namespace zelkor
