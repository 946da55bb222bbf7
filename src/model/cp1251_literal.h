// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1251 texts written as readable UTF-8 in the source: "Аккорд: "_cp1251.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zelkor {

// The characters of bytes 0x80..0xBF; 0 marks 0x98, which the code page leaves undefined.
// Bytes 0xC0..0xFF are А..я in alphabetical order, and bytes below 0x80 are ASCII.
inline constexpr std::array<char32_t, 64> cp1251_high_row{
    U'Ђ', U'Ѓ', U'‚', U'ѓ', U'„', U'…', U'†', U'‡', U'€', U'‰', U'Љ', U'‹', U'Њ', U'Ќ', U'Ћ', U'Џ',
    U'ђ', U'‘', U'’', U'“', U'”', U'•', U'–', U'—', 0,    U'™', U'љ', U'›', U'њ', U'ќ', U'ћ', U'џ',
    U'\u00A0', U'Ў', U'ў', U'Ј', U'¤', U'Ґ', U'¦', U'§', U'Ё', U'©', U'Є', U'«', U'¬', U'\u00AD',
    U'®', U'Ї', U'°', U'±', U'І', U'і', U'ґ', U'µ', U'¶', U'·', U'ё', U'№', U'є', U'»', U'ј',
    U'Ѕ', U'ѕ', U'ї'};

// The Windows-1251 byte of a character, or -1 when the code page lacks it:
// cp1251_byte(U'А') == 0xC0, cp1251_byte(U'♯') == -1.
constexpr int cp1251_byte(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= U'А' && c <= U'я') return static_cast<int>(c - U'А') + 0xC0;
  for (std::size_t i = 0; i < cp1251_high_row.size(); ++i) {
    if (cp1251_high_row[i] != 0 && cp1251_high_row[i] == c) return static_cast<int>(0x80 + i);
  }
  return -1;
}

namespace cp1251_detail {

// A string literal, UTF-8 as the sources are, carried as a template argument.
template <std::size_t N>
struct utf8_source {
  std::array<char, N> bytes{};
  consteval utf8_source(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
};

template <std::size_t N>
struct encoded {
  std::array<char, N> bytes{};
  std::size_t size = 0;
};

// Called only where a literal cannot be encoded, so that the build stops there.
void the_text_holds_a_character_that_windows_1251_lacks();
void the_text_is_not_valid_utf_8();

template <std::size_t N>
consteval encoded<N> encode(const utf8_source<N>& source) {
  encoded<N> out;
  const std::size_t length = N - 1;  // without the literal's closing zero
  for (std::size_t i = 0; i < length;) {
    const auto lead = static_cast<unsigned char>(source.bytes[i]);
    const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= length)) the_text_is_not_valid_utf_8();
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(source.bytes[i + k]);
      if ((next & 0xC0) != 0x80) the_text_is_not_valid_utf_8();
      c = (c << 6) | (next & 0x3F);
    }
    const int byte = cp1251_byte(c);
    if (byte < 0) the_text_holds_a_character_that_windows_1251_lacks();
    out.bytes[out.size++] = static_cast<char>(byte);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

template <utf8_source S>
inline constexpr encoded<S.bytes.size()> stored = encode(S);

}  // namespace cp1251_detail

inline namespace literals {

// The Windows-1251 bytes of a UTF-8 literal, made by the compiler: "До#"_cp1251 is the three
// bytes C4 EE 23. A character the code page lacks stops the build.
template <cp1251_detail::utf8_source S>
consteval std::string_view operator""_cp1251() {
  return {cp1251_detail::stored<S>.bytes.data(), cp1251_detail::stored<S>.size};
}

}  // namespace literals
}  // namespace zelkor
