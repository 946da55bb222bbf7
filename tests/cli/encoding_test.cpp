// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 <-> Windows-1251 through glibc iconv: nothing is replaced silently on the way in.
#include "cli/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace zelkor::cli {
namespace {

TEST(encoding, utf8_to_cp1251_converts_or_refuses) {
  struct case_row {
    std::string utf8;
    encoding_fault fault;
    std::string cp1251;  // when fault is none
  };
  const case_row rows[] = {
      {"am7", encoding_fault::none, "am7"},
      {"", encoding_fault::none, ""},
      {"\xD0\x90\xD0\xBA\xD0\xBA\xD0\xBE\xD1\x80\xD0\xB4", encoding_fault::none,
       "\xC0\xEA\xEA\xEE\xF0\xE4"},                            // Аккорд
      {"\xD0\x81\xD1\x91", encoding_fault::none, "\xA8\xB8"},  // Ёё
      {"\xE2\x84\x96", encoding_fault::none, "\xB9"},          // №
      {"\xE2\x80\x94", encoding_fault::none, "\x97"},          // an em dash
      {"C\xE2\x99\xAF", encoding_fault::not_cp1251, ""},       // C♯
      {"\xF0\x9F\x8E\xB8", encoding_fault::not_cp1251, ""},    // an emoji
      {"\xC3\xA9", encoding_fault::not_cp1251, ""},            // é
      {"A\xFF", encoding_fault::not_utf8, ""},
      {"A\xD0", encoding_fault::not_utf8, ""},         // cut short
      {"\xC0\xAF", encoding_fault::not_utf8, ""},      // overlong '/'
      {"\xED\xA0\x80", encoding_fault::not_utf8, ""},  // a surrogate
      {"\xCB\xFF", encoding_fault::not_utf8, ""},      // Windows-1251 bytes
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.utf8));
    const cp1251_text out = utf8_to_cp1251(row.utf8);
    EXPECT_EQ(out.fault, row.fault);
    if (row.fault == encoding_fault::none) {
      EXPECT_EQ(out.bytes, row.cp1251);
    }
  }
}

TEST(encoding, every_defined_cp1251_byte_goes_to_utf8_and_back) {
  for (int b = 1; b < 256; ++b) {
    if (b == 0x98) continue;  // the one byte the code page leaves undefined
    SCOPED_TRACE(b);
    const std::string one(1, static_cast<char>(b));
    const std::string utf8 = cp1251_to_utf8(one);
    EXPECT_EQ(utf8.size() == 1, b < 0x80);
    const cp1251_text back = utf8_to_cp1251(utf8);
    EXPECT_EQ(back.fault, encoding_fault::none);
    EXPECT_EQ(back.bytes, one);
  }
}

TEST(encoding, undefined_byte_becomes_a_replacement_mark_and_the_rest_survives) {
  EXPECT_EQ(cp1251_to_utf8("\xCB\xFF\x98\xCB\xFF!"),
            "\xD0\x9B\xD1\x8F\xEF\xBF\xBD\xD0\x9B\xD1\x8F!");  // Ля?Ля!
}

TEST(encoding, long_texts_convert_whole) {
  // Longer than the converter's working block, so it must carry on across blocks.
  std::string cp1251;
  std::string utf8;
  for (int i = 0; i < 5000; ++i) {
    cp1251 += "\xCB\xFF-";
    utf8 += "\xD0\x9B\xD1\x8F-";
  }
  EXPECT_EQ(cp1251_to_utf8(cp1251), utf8);
  EXPECT_EQ(utf8_to_cp1251(utf8).bytes, cp1251);
}

}  // namespace
}  // namespace zelkor::cli
