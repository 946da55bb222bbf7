// SPDX-License-Identifier: GPL-3.0-or-later
// The argument parser of zelkor-cli: what it accepts, what it refuses and why.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/printable.h"

namespace zelkor::cli {
namespace {

using args = std::vector<std::string>;

// The arguments start at the command itself; the program's own name is not among them.
parse_outcome parse(const args& a) { return parse_options(a); }

TEST(options, builds_take_name_start_fret_and_cycles_in_order) {
  struct case_row {
    args given;
    std::string chord_name;  // Windows-1251
    int start_fret;
    std::vector<int> cycles;
  };
  // The cycles keep their order and repeats: 3, 1, 3 comes back as given, neither sorted nor
  // merged. A leading zero does not mean octal, so 07 is 7. Leaving out --start-fret gives the
  // same 0 as asking for fret 0, and after "--" a word that begins with a dash is a chord name.
  const case_row rows[] = {
      {{"build", "am7"}, "am7", 0, {}},
      {{"build", "C", "--start-fret", "5"}, "C", 5, {}},
      {{"build", "--start-fret", "9", "C"}, "C", 9, {}},
      {{"build", "C", "--start-fret", "0"}, "C", 0, {}},
      {{"build", "Am7", "--cycle", "3", "--cycle", "1", "--cycle", "3"}, "Am7", 0, {3, 1, 3}},
      {{"build", "C", "--cycle", "6", "--start-fret", "07"}, "C", 7, {6}},
      // Names that do not parse are the builder's to refuse, with the program's own message.
      {{"build", "Bb"}, "Bb", 0, {}},
      {{"build", ""}, "", 0, {}},
      {{"build", "--", "-x"}, "-x", 0, {}},
      // Cyrillic arrives in UTF-8 and reaches the logic in Windows-1251: "Ля" is CB FF.
      {{"build", "\xD0\x9B\xD1\x8F"}, "\xCB\xFF", 0, {}},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.given));
    const parse_outcome out = parse(row.given);
    // Fatal, because the lines below read through the optional; on an empty one that would be
    // undefined behaviour. A failure here also ends the test, so later rows are not tried.
    ASSERT_TRUE(out.parsed) << out.error;
    EXPECT_EQ(out.parsed->what, command::build);
    EXPECT_EQ(out.parsed->chord_name, row.chord_name);
    EXPECT_EQ(out.parsed->start_fret, row.start_fret);
    EXPECT_EQ(out.parsed->cycles, row.cycles);
    // Saving happens only on request: without --save the field stays empty.
    EXPECT_FALSE(out.parsed->save);
  }
}

TEST(options, names_take_six_frets_or_none) {
  struct case_row {
    args given;
    std::optional<fingering> frets;
    bool incomplete;
  };
  // The flag may stand before, among or after the frets without shifting their places. Either case
  // of x mutes a string, and 00 is fret 0. With no frets the optional is empty, which is different
  // from six muted strings, and the flag is still kept.
  const case_row rows[] = {
      {{"name", "0", "2", "2", "2", "0", "0"}, fingering{{0, 2, 2, 2, 0, 0}}, false},
      {{"name", "--incomplete", "x", "X", "24", "00", "9", "x"},
       fingering{{muted, muted, 24, 0, 9, muted}},
       true},
      {{"name", "1", "3", "--incomplete", "3", "3", "1", "x"},
       fingering{{1, 3, 3, 3, 1, muted}},
       true},
      {{"name"}, std::nullopt, false},
      {{"name", "--incomplete"}, std::nullopt, true},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.given));
    const parse_outcome out = parse(row.given);
    ASSERT_TRUE(out.parsed) << out.error;
    EXPECT_EQ(out.parsed->what, command::name);
    // Two optionals are equal when both are empty or both hold equal frets, so this one comparison
    // covers the rows with frets and the rows without.
    EXPECT_EQ(out.parsed->frets, row.frets);
    EXPECT_EQ(out.parsed->incomplete, row.incomplete);
  }
}

TEST(options, save_takes_a_layout_and_a_file) {
  struct case_row {
    args given;
    layout which;
    std::string path;
    bool to_stdout;
  };
  // After --save two arguments are taken, the layout and then the file, and parsing goes on behind
  // them: the name row still finds its six frets. The letter "Л" in a file name keeps its two
  // UTF-8 bytes, whereas a chord name is converted to Windows-1251.
  const case_row rows[] = {
      {{"build", "A", "--save", "text", "a.txt"}, layout::text, "a.txt", false},
      {{"build", "A", "--save", "reduced", "-"}, layout::reduced, "-", true},
      {{"name", "--save", "full", "/tmp/x y.txt", "0", "2", "2", "2", "0", "0"},
       layout::full,
       "/tmp/x y.txt",
       false},
      // The file is the next argument whatever it looks like, and its bytes are kept as given.
      {{"build", "A", "--save", "text", "--cycle"}, layout::text, "--cycle", false},
      {{"build", "A", "--save", "text", "\xD0\x9B.txt"}, layout::text, "\xD0\x9B.txt", false},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.given));
    const parse_outcome out = parse(row.given);
    ASSERT_TRUE(out.parsed) << out.error;
    // The save request is an optional of its own, so it too must be known to be there before its
    // fields are read.
    ASSERT_TRUE(out.parsed->save);
    EXPECT_EQ(out.parsed->save->which, row.which);
    EXPECT_EQ(out.parsed->save->path, row.path);
    // The path stays "-" as typed; to_stdout() is what tells it from a file's name.
    EXPECT_EQ(out.parsed->save->to_stdout(), row.to_stdout);
  }
}

TEST(options, help_and_version_win_over_what_follows_them) {
  struct case_row {
    args given;
    command what;
  };
  // Once help or version is met, nothing after it is judged: --bogus goes unnoticed, and so does a
  // second --start-fret with 12, which is both a repeat and out of range. Nor is a chord name
  // missed in "build --help". What stands before the option is still parsed, so those parts must
  // be valid.
  const case_row rows[] = {
      {{"--help"}, command::help},
      {{"-h"}, command::help},
      {{"--version"}, command::version},
      {{"build", "--help"}, command::help},
      {{"name", "--version", "--bogus"}, command::version},
      {{"build", "A", "--start-fret", "4", "--help", "--start-fret", "12"}, command::help},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.given));
    const parse_outcome out = parse(row.given);
    ASSERT_TRUE(out.parsed) << out.error;
    EXPECT_EQ(out.parsed->what, row.what);
  }
}

TEST(options, refusals_name_their_reason) {
  struct case_row {
    args given;
    std::string reason;  // a part of the message
  };
  // The same word can be refused in two ways, depending on its place: -1 after --start-fret is a
  // value out of range, but among the frets it is taken for an unknown option. Layout names must
  // match in case, so Text is not text. Frets are numbered by place from string 1, so 25 in the
  // fourth place is blamed on string 4.
  const case_row rows[] = {
      {{}, "missing command"},
      {{"play"}, "unknown command 'play'"},
      {{"--play"}, "unknown option '--play'"},
      {{"build", "A", "--fast"}, "unknown option '--fast'"},
      {{"build"}, "build needs a chord name"},
      {{"build", "A", "B"}, "unexpected argument 'B'"},
      {{"build", "A", "--start-fret"}, "--start-fret needs a fret 0..9"},
      {{"build", "A", "--start-fret", "10"}, "from 0 to 9, not '10'"},
      {{"build", "A", "--start-fret", "-1"}, "from 0 to 9, not '-1'"},
      {{"build", "A", "--start-fret", "5x"}, "from 0 to 9, not '5x'"},
      {{"build", "A", "--start-fret", ""}, "from 0 to 9, not ''"},
      {{"build", "A", "--start-fret", "99999999999999999999"}, "from 0 to 9"},
      {{"build", "A", "--start-fret", "1", "--start-fret", "2"}, "--start-fret given twice"},
      {{"build", "A", "--cycle", "0"}, "1 to 6, not '0'"},
      {{"build", "A", "--cycle", "7"}, "1 to 6, not '7'"},
      {{"build", "A", "--cycle"}, "--cycle needs a string 1..6"},
      {{"build", "A", "--incomplete"}, "--incomplete belongs to the name command"},
      {{"name", "--cycle", "1"}, "--cycle belongs to the build command"},
      {{"name", "--start-fret", "1"}, "--start-fret belongs to the build command"},
      {{"build", "A", "--save"}, "--save needs a layout"},
      {{"build", "A", "--save", "text"}, "--save needs a file"},
      {{"build", "A", "--save", "text", ""}, "not an empty one"},
      {{"build", "A", "--save", "pdf", "a.pdf"}, "unknown layout 'pdf'"},
      {{"build", "A", "--save", "Text", "a.txt"}, "unknown layout 'Text'"},
      {{"build", "A", "--save", "text", "a", "--save", "full", "b"}, "--save given twice"},
      {{"name", "--save", "text", "a.txt"}, "--save needs the six frets"},
      {{"name", "0", "2", "2", "2", "0"}, "six frets (x or 0..24) or none, got 5"},
      {{"name", "0", "2", "2", "2", "0", "0", "0"}, "got 7"},
      {{"name", "0", "2", "2", "25", "0", "0"}, "string 4: a fret is x or 0..24, not '25'"},
      {{"name", "0", "2", "2", "2", "0", "m"}, "string 6: a fret is x or 0..24, not 'm'"},
      {{"name", "0", "2", "2", "2", "0", "xx"}, "not 'xx'"},
      {{"name", "0", "2", "2", "-1", "0", "0"}, "unknown option '-1'"},
      {{"build", "C\xE2\x99\xAF"}, "Windows-1251 cannot hold"},      // C♯
      {{"build", "A\xF0\x9F\x8E\xB8"}, "Windows-1251 cannot hold"},  // an emoji
      {{"build", "A\xFF"}, "not valid UTF-8"},
      {{"build", "A\xD0"}, "not valid UTF-8"},          // cut inside a character
      {{"build", "A\xED\xA0\x80"}, "not valid UTF-8"},  // a surrogate
      {{"build", "A\nm"}, "holds a control character"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.given));
    const parse_outcome out = parse(row.given);
    // Not fatal, since nothing below reads through the optional: the message is still checked and
    // the remaining rows still run.
    EXPECT_FALSE(out.parsed);
    EXPECT_NE(out.error.find(row.reason), std::string::npos) << out.error;
    // The name holding a line feed puts this to the test, as copying it raw into the message would
    // break the line in two.
    EXPECT_EQ(out.error.find('\n'), std::string::npos) << "one line only";
  }
}

TEST(options, fret_tokens) {
  struct case_row {
    std::string token;
    std::optional<int> fret;
  };
  // The token must be a fret from its first character to its last: a sign, a space on either side
  // or a trailing letter refuses it, while a leading zero is allowed, so 024 is 24. The twenty
  // nines are too large for a 64-bit integer and must be refused, not wrapped round into some
  // valid fret.
  const case_row rows[] = {
      {"x", muted},
      {"X", muted},
      {"0", 0},
      {"9", 9},
      {"24", 24},
      {"024", 24},
      {"25", std::nullopt},
      {"100", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"xx", std::nullopt},
      {"x1", std::nullopt},
      {"1x", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const case_row& row : rows) {
    // The quotes make the empty token and the ones with a space recognisable in a failure report.
    SCOPED_TRACE("'" + row.token + "'");
    // A muted string is a value and a refused token is no value, so x and the empty token must not
    // give the same result.
    EXPECT_EQ(parse_fret(row.token), row.fret);
  }
}

TEST(options, quoted_arguments_stay_on_one_short_line) {
  struct case_row {
    std::string arg;
    std::string shown;
  };
  // The cut comes at 60 bytes: 61 letters show 60 of them and three dots inside the quotes. In the
  // last row the first "Л" fills bytes 60 and 61, across the limit, so it is kept whole and 61
  // bytes are shown before the dots.
  const case_row rows[] = {
      {"am7", "'am7'"},
      {"a\nb\x7F", "'a\\x0Ab\\x7F'"},
      {std::string(61, 'y'), std::string("'").append(60, 'y').append("...'")},
      // A cut never splits a UTF-8 character: 59 ASCII bytes, then "Л" whole.
      {std::string(59, 'y') + "\xD0\x9B\xD0\x9B",
       std::string("'").append(59, 'y').append("\xD0\x9B...'")},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.arg);
    EXPECT_EQ(quote_argument(row.arg), row.shown);
  }
  // Bytes that never start a character are still cut off.
  EXPECT_LT(quote_argument(std::string(100000, '\x80')).size(), 80u);
}

TEST(printable, file_names_keep_every_character_but_the_unshowable_ones) {
  struct case_row {
    std::string text;
    std::string shown;
  };
  const case_row rows[] = {
      {"chord.txt", "chord.txt"},
      {"a\nb", "a\\x0Ab"},
      {std::string("\0\x1F\x20\x7E\x7F", 5), "\\x00\\x1F ~\\x7F"},
      {"\x1B[2J\r", "\\x1B[2J\\x0D"},
      // Valid UTF-8 stays as it is; a byte that is no part of it is spelled out, so that
      // no invalid UTF-8 reaches the terminal.
      {"\xD0\x9B\x80\x9B\xFF", "\xD0\x9B\\x80\\x9B\\xFF"},
      {"\u266F \U0001F600 \u00E9", "\u266F \U0001F600 \u00E9"},
      // The C1 controls: CSI, which a terminal obeys as ESC [, and the line break NEL.
      {"\u009B2J", "\\xC2\\x9B2J"},
      {"a\u0085b", "a\\xC2\\x85b"},
      // Bidirectional overrides, embeddings, isolates and marks, which reorder the line.
      {"txt.\u202Eexe", "txt.\\xE2\\x80\\xAEexe"},
      {"\u202A\u202B\u202C\u202D", "\\xE2\\x80\\xAA\\xE2\\x80\\xAB\\xE2\\x80\\xAC\\xE2\\x80\\xAD"},
      {"\u2066a\u2067b\u2068c\u2069",
       "\\xE2\\x81\\xA6a\\xE2\\x81\\xA7b\\xE2\\x81\\xA8c\\xE2\\x81\\xA9"},
      {"\u200E\u200F\u061C", "\\xE2\\x80\\x8E\\xE2\\x80\\x8F\\xD8\\x9C"},
      // Line and paragraph separators, and invisible characters that hide what stands.
      {"a\u2028b\u2029", "a\\xE2\\x80\\xA8b\\xE2\\x80\\xA9"},
      {"\u200Bx\uFEFF", "\\xE2\\x80\\x8Bx\\xEF\\xBB\\xBF"},
      {"\U000E0041", "\\xF3\\xA0\\x81\\x81"},
      // Not UTF-8: an overlong slash, a surrogate, beyond U+10FFFF, a sequence cut short.
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"ab\xE2\x80", "ab\\xE2\\x80"},
      // The last characters of the ranges kept: U+00A0 and U+2065 show as they are.
      {"\u00A0\u2065", "\u00A0\u2065"},
      // Without a limit nothing is cut.
      {std::string(500, 'y') + "\t", std::string(500, 'y') + "\\x09"},
  };
  for (const case_row& row : rows) {
    // The trace uses the expected form because the raw text holds control characters that would
    // upset the terminal showing the failure.
    SCOPED_TRACE(row.shown);
    EXPECT_EQ(printable_text(row.text), row.shown);
  }
}

}  // namespace
}  // namespace zelkor::cli
