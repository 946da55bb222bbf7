// SPDX-License-Identifier: GPL-3.0-or-later
// The ChordPro file, byte for byte, and as chordii renders it: no warning, and a page whose
// diagram has the chord's name and its dots where the frets say.
#include "export/chordpro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "export/chord_box.h"
#include "export/readers.h"
#include "export/unicode_text.h"
#include "faults/fault_places.h"
#include "support/text_codec.h"

namespace zelkor {
namespace {

using zelkor_test::cp1251_of;
constexpr int x = muted;

struct song_row {
  const char* what;
  const char* chord_text;  // UTF-8
  fingering frets;         // string 1 first
  const char* file;        // UTF-8
  const char* dots;        // how chordii's PostScript draws the diagram, low E first
};
const song_row songs[] = {
    {"open A minor",
     "Am",
     {{0, 1, 2, 2, 0, x}},
     "{define: Am base-fret 1 frets x 0 2 2 1 0}\n[Am]\n",
     "(Am) -1 0 2 2 1 0 1 1 dots"},
    {"the start-up chord",
     "A",
     {{0, 2, 2, 2, 0, 0}},
     "{define: A base-fret 1 frets 0 0 2 2 2 0}\n[A]\n",
     "(A) 0 0 2 2 2 0 1 1 dots"},
    {"F, a barre on the first fret",
     "F",
     {{1, 1, 2, 3, 3, 1}},
     "{define: F base-fret 1 frets 1 3 3 2 1 1}\n[F]\n",
     "(F) 1 3 3 2 1 1 1 1 dots"},
    {"A as the E-shape barre at 5",
     "A",
     {{5, 5, 6, 7, 7, 5}},
     "{define: A base-fret 5 frets 1 3 3 2 1 1}\n[A]\n",
     "(A) 1 3 3 2 1 1 5 1 dots"},
    {"high: A from fret 9, two-digit frets",
     "A",
     {{9, 10, 9, 11, 12, 9}},
     "{define: A base-fret 9 frets 1 4 3 1 2 1}\n[A]\n",
     "(A) 1 4 3 1 2 1 9 1 dots"},
    {"a muted inner string",
     "G",
     {{3, 3, 0, 0, x, 3}},
     "{define: G base-fret 1 frets 3 x 0 0 3 3}\n[G]\n",
     "(G) 3 -1 0 0 3 3 1 1 dots"},
    {"a slash chord with a muted inner string",
     "D/F#",
     {{2, 3, 2, 0, x, 2}},
     "{define: D/F# base-fret 1 frets 2 x 0 2 3 2}\n[D/F#]\n",
     "(D/F#) 2 -1 0 2 3 2 1 1 dots"},
    {"recognized names: the first one",
     "C6,Am7",
     {{0, 1, 0, 2, 0, 0}},
     "{define: C6 base-fret 1 frets 0 0 2 0 1 0}\n[C6]\n",
     "(C6) 0 0 2 0 1 0 1 1 dots"},
    {"open strings beside a high shape",
     "E",
     {{0, 0, 9, 9, 7, 0}},
     "{define: E base-fret 7 frets 0 1 3 3 0 0}\n[E]\n",
     "(E) 0 1 3 3 0 0 7 1 dots"},
    {"H, the program's own name of A sharp",
     "H7",
     {{1, 3, 1, 3, 1, x}},
     "{define: H7 base-fret 1 frets x 1 3 1 3 1}\n[H7]\n",
     "(H7) -1 1 3 1 3 1 1 1 dots"},
    {"no chord, every string muted, in UTF-8",
     "неизвестен",
     {{x, x, x, x, x, x}},
     "{define: неизвестен base-fret 1 frets x x x x x x}\n[неизвестен]\n",
     "(неизвестен) -1 -1 -1 -1 -1 -1 1 1 dots"},
};

TEST(chordpro, the_file_defines_the_chord_and_uses_it) {
  for (const song_row& row : songs) {
    SCOPED_TRACE(row.what);
    const rendered_file song = chordpro_song(cp1251_of(row.chord_text), row.frets);
    EXPECT_FALSE(song.refused.has_value());
    EXPECT_EQ(song.bytes, row.file);
  }
}

// The grid chordii draws with "X Y moveto (NAME) frets... base origin dots", in points from the
// page's lower left: six strings 6 points apart from X (the low E) to X + 30, the nut at
// Y + 24, rows 6 points high below it; a dot of radius 2, an open ring and a muted cross 3
// points above the nut.
struct chordii_grid {
  double x = 0;
  double y = 0;
  double string_x(int string) const { return x + (6 - string) * 6; }
  double row_y(int row) const { return y + 27 - 6 * row; }  // row 0 is above the nut
};

std::optional<chordii_grid> grid_of(const std::string& ps, const std::string& dots) {
  const std::size_t at = ps.find('\n' + dots + '\n');
  if (at == std::string::npos) return std::nullopt;
  const std::size_t line = ps.rfind('\n', at - 1);
  std::istringstream move(ps.substr(line + 1, at - line - 1));
  chordii_grid grid;
  std::string word;
  if (!(move >> grid.x >> grid.y >> word) || word != "moveto") return std::nullopt;
  return grid;
}

// The rendered page, at four pixels a point: a dot on each pressed string in its row and in
// no other, the centre of an open string's ring white, a muted string's cross dark.
void expect_grid_on_page(const zelkor_test::grey_image& page, const chordii_grid& grid,
                         const fingering& frets, int base_fret) {
  constexpr double scale = 4;
  const double page_height = page.height / scale;
  const auto dark = [&](double px, double py) {
    return page.dark(px * scale, (page_height - py) * scale);
  };
  for (int s = 1; s <= string_count; ++s) {
    SCOPED_TRACE("string " + std::to_string(s));
    // Just left of the string's line, inside a dot but off the line itself.
    const double left_of_line = grid.string_x(s) - 1.2;
    const int row = frets[s] >= 1 ? frets[s] - base_fret + 1 : 0;
    for (int r = 1; r <= 4; ++r) {
      EXPECT_EQ(dark(left_of_line, grid.row_y(r)), r == row) << "row " << r;
    }
    if (row > 4) {
      EXPECT_TRUE(dark(left_of_line, grid.row_y(row))) << "row " << row;
    }
    if (frets[s] == 0) {
      EXPECT_FALSE(dark(grid.string_x(s), grid.row_y(0))) << "an open ring has a white centre";
      EXPECT_TRUE(dark(grid.string_x(s) + 1.5, grid.row_y(0))) << "no open ring";
    }
    if (frets[s] == muted) {
      EXPECT_TRUE(dark(grid.string_x(s), grid.row_y(0))) << "no cross";
    }
  }
}

// How often `word` stands on the page as a word of its own; chordii marks a chord defined in
// the song with "**" after the name over its diagram.
int words_on_page(const std::string& text, const std::string& word) {
  std::istringstream words(text);
  int count = 0;
  for (std::string w; words >> w;) {
    if (w.ends_with("**")) w.resize(w.size() - 2);
    if (w == word) ++count;
  }
  return count;
}

// The base fret in a "(NAME) f6 f5 f4 f3 f2 f1 base origin dots" line.
int base_fret_of(std::string_view dots) {
  std::istringstream words(std::string(dots.substr(dots.rfind(')') + 1)));
  int value = 0;
  for (int i = 0; i < 7; ++i) words >> value;
  return value;
}

TEST(chordpro, chordii_renders_the_diagram_without_a_warning) {
  for (const song_row& row : songs) {
    SCOPED_TRACE(row.what);
    faults::scratch dir;
    const std::string song = dir / "chord.cho";
    const std::string ps = dir / "chord.ps";
    zelkor_test::write_file(song, chordpro_song(cp1251_of(row.chord_text), row.frets).bytes);

    const auto rendered = zelkor_test::run_tool("chordii", {"-o", ps, song});
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(rendered.err, "") << "chordii warns";
    const std::string postscript = zelkor_test::read_file(ps);
    const auto grid = grid_of(postscript, row.dots);
    ASSERT_TRUE(grid.has_value()) << "chordii did not draw " << row.dots;

    const std::string page_file = dir / "page.pgm";
    const auto drawn = zelkor_test::run_tool(
        "gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw", "-r288", "-dFirstPage=1",
               "-dLastPage=1", "-sOutputFile=" + page_file, ps});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const auto page = zelkor_test::read_pnm(zelkor_test::read_file(page_file));
    ASSERT_TRUE(page.has_value());
    const int base_fret = base_fret_of(row.dots);
    expect_grid_on_page(*page, *grid, row.frets, base_fret);

    // The page's text: the name over the diagram (and on the song line), the base fret beside it.
    const auto text = zelkor_test::run_tool(
        "gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite", "-sOutputFile=-", ps});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string name(first_chord_name(row.chord_text));
    if (static_cast<unsigned char>(name.front()) <
        0x80) {  // chordii's fonts show only Latin-1 names as written
      EXPECT_EQ(words_on_page(text.out, name), 2) << text.out;
    }
    if (base_fret > 1) {
      EXPECT_NE(text.out.find(std::to_string(base_fret)), std::string::npos) << text.out;
    }
  }
}

struct refusal_row {
  const char* what;
  std::string chord_text;  // Windows-1251
  fingering frets;
  std::optional<refusal> expected;  // none: written
};

// A name that would end the directive, split it or turn into something else is refused, with
// the first such character, before anything is written; so is a fret no diagram can show.
TEST(chordpro, a_name_or_a_fret_the_format_cannot_carry_is_refused) {
  const fingering a{{0, 2, 2, 2, 0, 0}};
  const auto bad = [](char32_t c) { return refusal{refusal_reason::character, c}; };
  const auto too_long = [](int bytes) {
    refusal why{refusal_reason::too_long};
    why.value = bytes;
    why.limit = 25;
    return why;
  };
  const refusal_row rows[] = {
      {"an opening brace ends nothing but confuses every reader", "A{m", a, bad(U'{')},
      {"a closing brace ends the directive", "A}m", a, bad(U'}')},
      {"an opening bracket", "A[", a, bad(U'[')},
      {"a closing bracket ends the chord in the song line", "A]m", a, bad(U']')},
      {"a line feed breaks the directive's line", "A\nm", a, bad(U'\n')},
      {"a carriage return", "Am\r", a, bad(U'\r')},
      {"a tab splits the name", "A\tm", a, bad(U'\t')},
      {"a blank splits the name", "A m", a, bad(U' ')},
      {"a no-break space", cp1251_of("A\u00A0m"), a, bad(U'\u00A0')},
      {"a colon separates arguments", "A:m", a, bad(U':')},
      {"a double quote starts a quoted argument", "A\"m", a, bad(U'"')},
      {"a single quote too", "A'm", a, bad(U'\'')},
      {"a backslash escapes or continues the line", "Am\\", a, bad(U'\\')},
      {"a leading star makes an annotation", "*A", a, bad(U'*')},
      {"a control character", "A\x01", a, bad(U'\x01')},
      {"the delete character", "A\x7F", a, bad(U'\x7F')},
      {"the byte the code page leaves undefined", "A\x98", a, refusal{refusal_reason::not_text}},
      {"an empty chord text", "", a, refusal{refusal_reason::empty_name}},
      {"a text that begins with a comma", ",Am", a, refusal{refusal_reason::empty_name}},
      {"the first of several names is checked, not the rest", "Am,A{", a, std::nullopt},
      {"26 bytes, one more than ChordPro readers take",
       "Am" + std::string(24, 'x'),
       a,
       too_long(26)},
      {"13 Cyrillic letters, 26 bytes in UTF-8", cp1251_of("ДДДДДДДДДДДДД"), a, too_long(26)},
      {"10,000 bytes", "Am" + std::string(9998, 'x'), a, too_long(10000)},
      {"a fret above the 24th",
       "A",
       {{0, 2, 2, 2, 0, 25}},
       refusal{refusal_reason::fret_off_neck, 0, 6, 25}},
      {"a string cycled after a failed parse",
       "A",
       {{243, 2, 2, 2, 0, 0}},
       refusal{refusal_reason::fret_off_neck, 0, 1, 243}},
      {"a fret below muted",
       "A",
       {{0, 2, -2, 2, 0, 0}},
       refusal{refusal_reason::fret_off_neck, 0, 3, -2}},
  };
  for (const refusal_row& row : rows) {
    SCOPED_TRACE(row.what);
    const rendered_file song = chordpro_song(row.chord_text, row.frets);
    if (!row.expected) {
      EXPECT_FALSE(song.refused.has_value());
      EXPECT_EQ(song.bytes, "{define: Am base-fret 1 frets 0 0 2 2 2 0}\n[Am]\n");
      continue;
    }
    EXPECT_EQ(song.refused, row.expected);
    EXPECT_EQ(song.bytes, "");
  }
}

// chordii keeps a chord's name in a fixed buffer: a name of 25 bytes in UTF-8 it renders, one
// of 26 makes it abort. The file writer takes the first and refuses the second.
TEST(chordpro, the_longest_name_is_the_longest_that_chordii_renders) {
  struct case_row {
    const char* what;
    std::string name;  // UTF-8
  };
  const case_row longest[] = {
      {"25 Latin letters", std::string(25, 'A')},
      {"12 Cyrillic letters and a Latin one", "ДДДДДДДДДДДДA"},
  };
  const case_row too_long[] = {
      {"26 Latin letters", std::string(26, 'A')},
      {"13 Cyrillic letters", "ДДДДДДДДДДДДД"},
  };
  const fingering a{{0, 2, 2, 2, 0, 0}};
  const auto render = [](const std::string& bytes) {
    faults::scratch dir;
    const std::string song = dir / "chord.cho";
    zelkor_test::write_file(song, bytes);
    return zelkor_test::run_tool("chordii", {"-o", dir / "chord.ps", song});
  };
  for (const case_row& row : longest) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(row.name.size(), longest_chordpro_name);
    const rendered_file song = chordpro_song(cp1251_of(row.name), a);
    ASSERT_FALSE(song.refused.has_value());
    const auto rendered = render(song.bytes);
    EXPECT_EQ(rendered.signal, 0) << rendered.err;
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    EXPECT_EQ(rendered.err, "") << "chordii warns";
  }
  for (const case_row& row : too_long) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(row.name.size(), longest_chordpro_name + 1);
    const rendered_file song = chordpro_song(cp1251_of(row.name), a);
    ASSERT_TRUE(song.refused.has_value());
    EXPECT_EQ(song.refused->reason, refusal_reason::too_long);
    EXPECT_EQ(song.bytes, "");
    // The file it would have written, by hand: chordii does not survive it.
    const auto rendered =
        render("{define: " + row.name + " base-fret 1 frets 0 0 2 2 2 0}\n[" + row.name + "]\n");
    EXPECT_TRUE(rendered.signal != 0 || rendered.status != 0)
        << "chordii now takes " << row.name.size() << " bytes: the limit can grow";
  }
}

// Names the format carries as they are, Cyrillic among them, become UTF-8.
TEST(chordpro, names_of_both_dictionaries_and_any_language_go_in_as_they_are) {
  const char* names[] = {"C#m7",    "Ebmaj7", "A+5", "Am-5", "H7sus4", "D/F#",
                         "C(add9)", "A7(b9)", "Ля",  "Am*",  "#5",     "A,B"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const rendered_file song = chordpro_song(cp1251_of(name), fingering{{0, 1, 2, 2, 0, x}});
    ASSERT_FALSE(song.refused.has_value());
    const std::string shown(first_chord_name(name));
    EXPECT_EQ(song.bytes,
              "{define: " + shown + " base-fret 1 frets x 0 2 2 1 0}\n[" + shown + "]\n");
  }
}

// The table-made conversion agrees with glibc's on every byte the code page defines.
TEST(unicode_text, windows_1251_to_utf8_agrees_with_iconv) {
  std::string every_byte;
  for (int b = 1; b <= 0xFF; ++b) {
    if (b != 0x98) every_byte += static_cast<char>(b);
  }
  EXPECT_EQ(utf8_of_cp1251(every_byte), zelkor_test::utf8_of(every_byte));
  EXPECT_EQ(utf8_of_cp1251("A\x98"), "A\uFFFD");
  EXPECT_FALSE(cp1251_character(0x98).has_value());
}

TEST(unicode_text, decoding_refuses_what_is_not_utf8) {
  struct case_row {
    const char* what;
    std::string bytes;
    bool valid;
  };
  const case_row rows[] = {
      {"ASCII", "Am", true},
      {"two, three and four bytes", "\u044F\u266F\U0001F3B8", true},
      {"the last character", "\U0010FFFF", true},
      {"a stray continuation byte", "A\x80", false},
      {"a sequence cut short", "\xE2\x99", false},
      {"an overlong slash", "\xC0\xAF", false},
      {"an overlong three-byte form", "\xE0\x80\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"a lead byte followed by ASCII",
       "\xD0"
       "A",
       false},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(decode_utf8(row.bytes).has_value(), row.valid);
  }
  EXPECT_EQ(decode_utf8("\u044F\u266F\U0001F3B8"),
            (std::vector<char32_t>{U'\u044F', U'\u266F', U'\U0001F3B8'}));
}

}  // namespace
}  // namespace zelkor
