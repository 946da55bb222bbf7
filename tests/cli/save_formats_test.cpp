// SPDX-License-Identifier: GPL-3.0-or-later
// zelkor-cli --save chordpro|svg|wav and --encoding: the bytes each writes, to standard output
// and to a file, and what each refuses.
#include "cli/save_formats.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "cli/in_process.h"
#include "export/chord_box.h"
#include "sound/wav.h"
#include "support/files.h"
#include "support/text_codec.h"

namespace zelkor::cli {
namespace {

using zelkor_test::cp1251_of;
// Lets a fingering be written as on the command line. The list begins with string 1, so {0, 1, 2,
// 2, 0, x} mutes string 6.
constexpr int x = muted;

using zelkor_test::read_file;

struct format_row {
  const char* what;
  // The loop appends the destination and, for the plain command, cuts the last two words off, so
  // nothing may follow the format name here.
  std::vector<std::string> args;  // ending in "--save FORMAT", the file to follow
  // A std::string because WAV data can hold zero bytes, at which a C string would end and the
  // comparison with it.
  std::string expected;           // exactly what is saved
};

// The SVG and WAV expectations come from chord_box_svg and strum_wav themselves. Those rows check
// that the command line passes on the right name, frets, fingers and barre and that the bytes
// arrive unchanged, not how the box is drawn or the chord sounds.
TEST(save_formats, each_format_saves_the_chord_to_standard_output_and_to_a_file_alike) {
  const fingering am{{0, 1, 2, 2, 0, x}};
  const fingering f_built{{1, 1, 2, 3, 0, 1}};  // what the program's own builder makes of F
  // ChordPro lists the frets from string 6, the arguments from string 1, so the order turns round:
  // 0 1 2 2 0 x is saved as x 0 2 2 1 0, and f_built as 1 0 3 2 1 1. In the Am box, 0 1 3 2 0 0
  // puts finger 1 on string 2, finger 3 on string 3 and finger 2 on string 4.
  const format_row rows[] = {
      {"ChordPro of a named fingering",
       {"name", "0", "1", "2", "2", "0", "x", "--save", "chordpro"},
       "{define: Am base-fret 1 frets x 0 2 2 1 0}\n[Am]\n"},
      {"ChordPro of a built chord",
       {"build", "F", "--save", "chordpro"},
       "{define: F base-fret 1 frets 1 0 3 2 1 1}\n[F]\n"},
      {"ChordPro of no chord",
       {"name", "x", "x", "x", "x", "x", "x", "--save", "chordpro"},
       "{define: неизвестен base-fret 1 frets x x x x x x}\n[неизвестен]\n"},
      // The box carries the fingers one hand would use, string 1 first.
      {"the chord box of a named fingering",
       {"name", "0", "1", "2", "2", "0", "x", "--save", "svg"},
       chord_box_svg(chord_box{"Am", am, {0, 1, 3, 2, 0, 0}, {}}).bytes},
      {"the chord box of recognized names: the first",
       {"name", "0", "1", "0", "2", "0", "0", "--save", "svg"},
       chord_box_svg(chord_box{"C6", fingering{{0, 1, 0, 2, 0, 0}}, {0, 1, 0, 2, 0, 0}, {}}).bytes},
      {"the chord box of a barre chord",
       {"name", "1", "1", "2", "3", "3", "1", "--save", "svg"},
       chord_box_svg(
           chord_box{"F", fingering{{1, 1, 2, 3, 3, 1}}, {1, 1, 2, 4, 3, 1}, box_barre{1, 1, 6, 1}})
           .bytes},
      {"the sound of a built chord", {"build", "F", "--save", "wav"}, *strum_wav(f_built)},
  };
  // A writable array, not a pointer to a literal: mkdtemp overwrites the six X in place with the
  // name it made.
  char folder[] = "/tmp/zelkor_save_formats_XXXXXX";
  // Fatal, because the paths below are built on this folder.
  ASSERT_NE(mkdtemp(folder), nullptr);
  for (const format_row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::string> to_stdout = row.args;
    to_stdout.push_back("-");
    const run_result printed = run(to_stdout);
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.err, "");
    // Exact equality also shows that no report is mixed into the saved bytes on standard output.
    EXPECT_EQ(printed.out, row.expected);

    const std::string path = std::string(folder) + "/saved";
    std::vector<std::string> to_file = row.args;
    to_file.push_back(path);
    const run_result saved = run(to_file);
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(read_file(path), row.expected);
    // Dropping "--save FORMAT" leaves the bare command, for example build F, whose report must
    // equal what the saving run printed.
    std::vector<std::string> plain(row.args.begin(), row.args.end() - 2);
    EXPECT_EQ(saved.out, run(plain).out) << "a save to a file prints the report";
    // The rows share one path. Removing the file keeps a row from reading its predecessor's bytes,
    // and rmdir needs an empty folder.
    std::remove(path.c_str());
  }
  rmdir(folder);
}

// The three layouts in UTF-8 are the Windows-1251 ones converted, byte for byte otherwise.
TEST(save_formats, the_text_layouts_in_utf8_are_the_same_text) {
  struct case_row {
    std::vector<std::string> args;
    std::string expected;  // UTF-8
  };
  // Both drawings show the same A chord, with strings 2, 3 and 4 at fret 2. The full layout has
  // string 1 at the top, so the stars fall on B, G and D; the reduced one has string 6 at the
  // left, so they fall in columns 3 to 5.
  const case_row rows[] = {
      {{"name", "x", "x", "x", "x", "x", "x", "--save", "text", "-"},
       "Аккорд: неизвестен (E,B,G,D,A,E): (xxxxxx)\n"},
      {{"build", "A", "--save", "reduced", "-"},
       "Аккорд: A (E,B,G,D,A,E): \n"
       "    1  | | | | | | \n"
       "    2  | | * * * | \n"
       "    3  | | | | | | \n"},
      {{"build", "A", "--save", "full", "-"},
       "Аккорд: A\nE --------------\nB -*------------\nG -*------------\nD -*------------\n"
       "A --------------\nE --------------\n"},
  };
  for (const case_row& row : rows) {
    // The arguments end in the layout and "-", so the last but one is the layout name.
    SCOPED_TRACE(row.args[row.args.size() - 2]);
    std::vector<std::string> utf8 = row.args;
    utf8.insert(utf8.end(), {"--encoding", "utf-8"});
    const run_result in_utf8 = run(utf8);
    EXPECT_EQ(in_utf8.status, 0) << in_utf8.err;
    EXPECT_EQ(in_utf8.out, row.expected);

    // The lengths differ as well: the six letters of "Аккорд" take 12 bytes in UTF-8 and 6 in
    // Windows-1251.
    EXPECT_EQ(run(row.args).out, cp1251_of(row.expected)) << "the default stays Windows-1251";
    std::vector<std::string> cp1251 = row.args;
    // Placed straight after the command word, where the UTF-8 run has it at the end, so both
    // positions of the option are covered.
    cp1251.insert(cp1251.begin() + 1, {"--encoding", "windows-1251"});
    EXPECT_EQ(run(cp1251).out, cp1251_of(row.expected));
  }
}

TEST(save_formats, what_cannot_be_saved_so_is_refused_with_one_line) {
  struct case_row {
    std::vector<std::string> args;
    std::string message;  // the whole message after "zelkor-cli: "
  };
  // In ChordPro braces enclose a directive, square brackets a chord, and a colon can follow a
  // directive's name, so a chord name holding one of them would be read as markup. A repeated
  // --encoding is refused even when both values agree.
  const case_row rows[] = {
      {{"build", "Am{", "--save", "chordpro", "-"},
       "the chord name 'Am{' cannot go into a ChordPro file: it holds '{'"},
      {{"build", "Am]", "--save", "chordpro", "-"},
       "the chord name 'Am]' cannot go into a ChordPro file: it holds ']'"},
      {{"build", "Am:x", "--save", "chordpro", "-"},
       "the chord name 'Am:x' cannot go into a ChordPro file: it holds ':'"},
      {{"build", "Am", "--encoding", "utf-8"},
       "--encoding belongs to --save with a text layout (text, reduced or full)"},
      {{"build", "Am", "--save", "wav", "-", "--encoding", "utf-8"},
       "--encoding belongs to --save with a text layout (text, reduced or full)"},
      {{"build", "Am", "--save", "text", "-", "--encoding", "latin-1"},
       "unknown encoding 'latin-1'; the encodings are utf-8 and windows-1251"},
      {{"build", "Am", "--save", "text", "-", "--encoding", "utf-8", "--encoding", "utf-8"},
       "--encoding given twice"},
      {{"build", "Am", "--save", "text", "-", "--encoding"},
       "--encoding needs an encoding (utf-8 or windows-1251)"},
      {{"build", "Am", "--save", "mp3", "-"},
       "unknown layout 'mp3'; the layouts are text, reduced, full, chordpro, svg and wav"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const run_result r = run(row.args);
    EXPECT_EQ(r.status, exit_bad_usage);
    // A refused save must leave standard output empty, since a caller may be piping it into a
    // file.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zelkor-cli: " + row.message + "\n");
  }
}

// The words of a refusal that the command line cannot produce, as the window will meet them.
TEST(save_formats, every_refusal_has_its_words) {
  struct case_row {
    refusal why;
    std::string chord_text;  // Windows-1251
    std::string message;
  };
  // A refusal carries its reason, then the character, the string and the fret; a row fills in what
  // its message needs, so {fret_off_neck, 0, 1, 243} speaks of string 1 at fret 243. Byte 0x98 has
  // no character in Windows-1251 and appears as U+FFFD. The line feed is spelled \x0A, which keeps
  // the message on one line.
  const case_row rows[] = {
      {{refusal_reason::character, U'\n'},
       "A\nm",
       "the chord name 'A\\x0Am' cannot go into a ChordPro file: it holds the control character "
       "U+000A"},
      {{refusal_reason::character, U' '},
       "A m",
       "the chord name 'A m' cannot go into a ChordPro file: it holds a blank"},
      {{refusal_reason::character, U'\u00A0'},
       cp1251_of("A\u00A0m"),
       "the chord name 'A\u00A0m' cannot go into a ChordPro file: it holds a no-break space "
       "(U+00A0)"},
      {{refusal_reason::empty_name},
       ",Am",
       "the chord text ',Am' holds no name before its first comma"},
      {{refusal_reason::not_text},
       "A\x98",
       "the chord name 'A\uFFFD' cannot go into a ChordPro file: it is not valid text"},
      {{refusal_reason::fret_off_neck, 0, 1, 243},
       "A",
       "string 1 stands at fret 243, which a ChordPro file cannot hold (x or 0..24)"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.message);
    // The second argument is the phrase for the target, set into the message as it stands. The
    // "zelkor-cli: " prefix is not part of these words.
    EXPECT_EQ(describe_refusal(row.why, "a ChordPro file", row.chord_text), row.message);
  }
}

}  // namespace
}  // namespace zelkor::cli
