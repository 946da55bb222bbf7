// SPDX-License-Identifier: GPL-3.0-or-later
// The file names proposed for chords: always one name in one folder, never hidden, never cut
// inside a character, never longer than a file system takes.
#include "export/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace zelkor {
namespace {

// Checks file_name_for with two tables of names and expected results. The first covers characters:
// slashes and control characters become dashes, leading dots and blanks are dropped, and a name
// with nothing left gives an empty string, without even the suffix. The second covers length,
// where the stem is shortened to leave room for the dot and suffix. The checks are EXPECTs under a
// SCOPED_TRACE, so a failing row is named and the later rows still run.
TEST(file_name_for, a_chord_name_becomes_one_file_name) {
  struct case_row {
    const char* what;
    // A std::string built with a length can carry the zero byte of the NUL row, which a plain C
    // string would end at.
    std::string name;
    const char* suffix;
    std::string expected;
  };
  const case_row rows[] = {
      {"a slash bass", "D/F#", "pdf", "D-F#.pdf"},
      {"two slashes", "C/E/G", "cho", "C-E-G.cho"},
      {"a plain name", "Am7", "svg", "Am7.svg"},
      {"the program's own names", "C+7", "wav", "C+7.wav"},
      {"Cyrillic kept", "неизвестен", "png", "неизвестен.png"},
      {"a dot inside kept", "C6.9", "pdf", "C6.9.pdf"},
      {"a backslash kept", "A\\B", "pdf", "A\\B.pdf"},
      {"a NUL", std::string("A\0m", 3), "pdf", "A-m.pdf"},
      {"a newline and a tab", "A\nm\t7", "pdf", "A-m-7.pdf"},
      {"DEL", "A\x7Fm", "pdf", "A-m.pdf"},
      {"a C1 control", "A\xC2\x85m", "pdf", "A-m.pdf"},
      {"a no-break space kept", "A\xC2\xA0m", "pdf", "A\xC2\xA0m.pdf"},
      {"a leading dot: not hidden", ".Am", "pdf", "Am.pdf"},
      {"leading dots and blanks", " ..Am", "pdf", "Am.pdf"},
      {"a slash first", "/Am", "pdf", "-Am.pdf"},
      {"dots only: no name", "..", "pdf", ""},
      {"nothing", "", "pdf", ""},
      {"no suffix", "D/F#", "", "D-F#"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(file_name_for(row.name, row.suffix), row.expected);
  }
}

TEST(file_name_for, a_long_name_is_cut_at_a_character_to_fit_with_its_suffix) {
  struct case_row {
    const char* what;
    std::string name;
    std::size_t stem_bytes;  // of the name kept
  };
  // ".pdf" takes 4 bytes, so 251 bytes of stem make 255 in all. Two-byte letters stop at 250, as
  // byte 251 would be half a letter; a four-byte character after 249 bytes would reach 253, so it
  // goes whole.
  const case_row rows[] = {
      {"ASCII just fitting", std::string(251, 'A'), 251},
      {"ASCII one over", std::string(252, 'A'), 251},
      {"two-byte letters", [] {
         std::string s;
         for (int k = 0; k < 200; ++k) s += "\xD0\x90";  // А
         return s;
       }(), 250},
      {"a four-byte character at the edge", std::string(249, 'A') + "\xF0\x9F\x8E\xB8", 249},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string name = file_name_for(row.name, "pdf");
    EXPECT_LE(name.size(), longest_file_name);
    EXPECT_EQ(name, row.name.substr(0, row.stem_bytes) + ".pdf");
  }
}

}  // namespace
}  // namespace zelkor
