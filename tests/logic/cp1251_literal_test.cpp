// SPDX-License-Identifier: GPL-3.0-or-later
// The compile-time Windows-1251 literals against glibc's own table of the code page.
#include "model/cp1251_literal.h"

#include <gtest/gtest.h>

#include "support/text_codec.h"

namespace zelkor {
namespace {

// The one code point of a short UTF-8 text.
char32_t code_point_of(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xE0 ? 2 : 1;
  char32_t c = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
  return c;
}

TEST(cp1251_literal, every_byte_of_the_code_page_agrees_with_iconv) {
  for (int byte = 1; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(byte);
    if (byte == 0x98) continue;  // undefined in the code page; iconv refuses it too
    const std::string utf8 = zelkor_test::utf8_of(std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(cp1251_byte(code_point_of(utf8)), byte);
  }
}

TEST(cp1251_literal, characters_the_code_page_lacks) {
  for (const char32_t c : {U'♯', U'♭', U'Δ', U'ø', U'\u20AD', char32_t{0x98}, U'😀'}) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    EXPECT_EQ(cp1251_byte(c), -1);
  }
}

TEST(cp1251_literal, literals_are_the_code_page_bytes) {
  static_assert("Аккорд: "_cp1251 == "\xC0\xEA\xEA\xEE\xF0\xE4: ");
  EXPECT_EQ(std::string("Файл «%1» — №5 Ёё"_cp1251),
            zelkor_test::cp1251_of("Файл «%1» — №5 Ёё"));
  EXPECT_EQ("H"_cp1251.size(), 1u);
  EXPECT_EQ(""_cp1251.size(), 0u);
}

}  // namespace
}  // namespace zelkor
