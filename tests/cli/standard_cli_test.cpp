// SPDX-License-Identifier: GPL-3.0-or-later
// zelkor-cli with --standard: reports, names, the chord-book word, the batch and the refusals.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/in_process.h"

namespace zelkor::cli {
namespace {

// The choice line numbers the tones from 1, in the order of the tones line. For Bb the frets 1 3 3
// 3 1 x sound F D Bb F Bb, which are tones 3 2 1 3 1. The notes line keeps sharps whatever the
// name's spelling, so the same Bb appears there as Ля#. A slash bass that is already a chord tone,
// as in D/F#, is not listed twice; the G of Am/G is added as tone 4.
TEST(standard_cli, build_reports_five_lines_in_the_names_spelling) {
  // The frets are the voicing finder's best; a muted string shows x in every line.
  const report_row rows[] = {
      {{"build", "--standard", "Bb"},
       "chord: Bb\ntones: Bb D F\nfrets: 1 3 3 3 1 x\nchoice: 3 2 1 3 1 x\n"
       "notes: Фа Ре Ля# Фа Ля# x\n"},
      // A root is spelled as it was typed, whatever --sharps or --flats say.
      {{"build", "--standard", "F#m7b5", "--flats"},
       "chord: F#m7b5\ntones: F# A C E\nfrets: 5 5 5 4 x x\nchoice: 2 4 3 1 x x\n"
       "notes: Ля Ми До Фа# x x\n"},
      // A slash bass that is no chord tone comes last among the tones.
      {{"build", "--standard", "Am/G"},
       "chord: Am/G\ntones: A C E G\nfrets: 0 1 2 2 x 3\nchoice: 3 2 1 3 x 4\n"
       "notes: Ми До Ля Ми x Соль\n"},
      {{"build", "--standard", "D/F#"},
       "chord: D/F#\ntones: D F# A\nfrets: 2 3 2 0 x 2\nchoice: 2 1 3 1 x 2\n"
       "notes: Фа# Ре Ля Ре x Фа#\n"},
      // From fret 3 the fretted notes lie at fret 3 or above; open strings may still sound.
      {{"build", "--standard", "C♯m7♭5", "--start-fret", "3", "--sharps"},
       "chord: C#m7b5\ntones: C# E G B\nfrets: x 5 4 5 4 x\nchoice: x 2 4 3 1 x\n"
       "notes: x Ми Си Соль До# x\n"},
      {{"build", "--standard", "CΔ9"},
       "chord: Cmaj9\ntones: C E G B D\nfrets: 0 0 0 0 3 x\nchoice: 2 4 3 5 1 x\n"
       "notes: Ми Си Соль Ре До x\n"},
  };
  expect_reports(rows);
}

// The chord and tones lines: each tone by its degree from the root, one sign at most.
TEST(standard_cli, build_spells_each_tone_by_its_degree) {
  struct row_t {
    std::vector<std::string> args;
    const char* head;  // the first two lines
  };
  // Gbm7b5 shows the limit of one sign: its third and fifth would be B and D with double flats, so
  // they are written A and C, while the seventh keeps its single flat as Fb. In the same way the
  // raised ninth of E7#9 is G, not F with two sharps. A bass outside the chord keeps the spelling
  // typed, hence F# in one C row and Gb in the other.
  const row_t rows[] = {
      {{"build", "--standard", "Gb"}, "chord: Gb\ntones: Gb Bb Db\n"},
      {{"build", "--standard", "Gb", "--sharps"}, "chord: Gb\ntones: Gb Bb Db\n"},
      {{"build", "--standard", "E7#9"}, "chord: E7#9\ntones: E G# B D G\n"},
      {{"build", "--standard", "H7"}, "chord: B7\ntones: B D# F# A\n"},
      {{"build", "--standard", "Bbm7"}, "chord: Bbm7\ntones: Bb Db F Ab\n"},
      {{"build", "--standard", "C#dim7"}, "chord: C#dim7\ntones: C# E G Bb\n"},
      {{"build", "--standard", "Gbm7b5"}, "chord: Gbm7b5\ntones: Gb A C Fb\n"},
      {{"build", "--standard", "Ab7/Gb"}, "chord: Ab7/Gb\ntones: Ab C Eb Gb\n"},
      {{"build", "--standard", "C/F#"}, "chord: C/F#\ntones: C E G F#\n"},
      {{"build", "--standard", "C/Gb"}, "chord: C/Gb\ntones: C E G Gb\n"},
  };
  for (const row_t& row : rows) {
    SCOPED_TRACE(row.head);
    const run_result r = run(row.args);
    EXPECT_EQ(r.status, 0) << r.err;
    // Compares just the opening of the report, so the voicing may change without touching these
    // rows. A shorter output gives a shorter substring and fails the check without throwing.
    EXPECT_EQ(r.out.substr(0, std::string_view(row.head).size()), row.head);
  }
}

TEST(standard_cli, name_takes_six_frets_or_one_chord_book_word) {
  // A chord-book word starts at string 6, six separate frets at string 1: x32010 and 0 1 0 2 3 x
  // are the same C. Frets of two digits need parentheses inside a word. When no chord fits, as
  // with a single sounding string, the output is "-". The --flats row still gives D/F#, because
  // the third of D is spelled by its degree.
  const report_row rows[] = {
      {{"name", "--standard", "x32010"}, "C\n"},
      {{"name", "--standard", "0", "1", "0", "2", "3", "x"}, "C\n"},  // string 1 first
      {{"name", "--standard", "x32210"}, "C6,Am/C,Am,A5/C\n"},
      {{"name", "--standard", "032010"}, "C/E,C,C5/E\n"},
      {{"name", "--standard", "x(10)(12)(12)(11)x"}, "Gm,Bb6/G,Bb6\n"},
      {{"name", "--standard", "2x0232", "--flats"}, "D/F#,D,D5/F#\n"},
      {{"name", "--standard", "x13331", "--sharps"}, "A#\n"},
      {{"name", "--standard", "xxxxxx"}, "-\n"},
      {{"name", "--standard", "xxxxx0"}, "-\n"},
      {{"name", "--standard", "--", "x32010"}, "C\n"},
  };
  expect_reports(rows);
}

TEST(standard_cli, save_writes_the_standard_name) {
  const run_result r = run({"name", "--standard", "x32010", "--save", "text", "-"});
  EXPECT_EQ(r.status, 0);
  // The text layout's string labels E,B,G,D,A,E hold no C, so a C found here comes from the chord
  // name.
  EXPECT_NE(r.out.find("C"), std::string::npos);
  EXPECT_EQ(r.out.find("неизвестен"), std::string::npos);
}

struct refusal_row {
  std::vector<std::string> args;
  // Status 1 means the name was readable but is no chord symbol, the empty name included; 2 means
  // the command line itself is wrong, which covers a missing name and one with invalid UTF-8 or a
  // control character.
  int status;
  const char* err;
};

TEST(standard_cli, refusals_exit_with_one_line) {
  // String numbers in the messages follow the form of the input. In x(25)0000 the word starts at
  // string 6, so the bad fret belongs to string 5; among six separate arguments the last one, y,
  // belongs to string 6.
  const refusal_row rows[] = {
      {{"build", "--standard", "Cxyz"},
       1,
       "zelkor-cli: not a chord symbol: 'Cxyz' (the chord type 'xyz' is not understood)\n"},
      {{"build", "--standard", "H#"},
       1,
       "zelkor-cli: not a chord symbol: 'H#' (the root 'H#' is not a note A to G)\n"},
      {{"build", "--standard", "/E"},
       1,
       "zelkor-cli: not a chord symbol: '/E' (the root '/' is not a note A to G)\n"},
      {{"build", "--standard", "Am/X"},
       1,
       "zelkor-cli: not a chord symbol: 'Am/X' (the bass 'X' after the slash is not a note)\n"},
      {{"build", "--standard", ""}, 1, "zelkor-cli: not a chord symbol: the name is empty\n"},
      {{"build", "--standard", "C\xFF"},
       2,
       // The byte is spelled out: the message itself is valid UTF-8.
       "zelkor-cli: the chord name 'C\\xFF' is not valid UTF-8\n"},
      {{"build", "--standard", "C\n"},
       2,
       "zelkor-cli: the chord name 'C\\x0A' holds a control character\n"},
      {{"build", "--standard"}, 2, "zelkor-cli: build needs a chord name\n"},
      {{"build", "--standard", "C", "--cycle", "1"},
       2,
       "zelkor-cli: --cycle does not go with --standard\n"},
      {{"name", "--standard", "--incomplete", "x32010"},
       2,
       "zelkor-cli: --incomplete does not go with --standard, which always names the chords "
       "that leave out a tone they may\n"},
      {{"name", "--sharps", "0", "1", "0", "2", "3", "x"},
       2,
       "zelkor-cli: --sharps belongs to --standard\n"},
      {{"name", "--standard", "--sharps", "--flats", "x32010"},
       2,
       "zelkor-cli: give one of --sharps and --flats, once\n"},
      {{"name", "--standard", "--standard", "x32010"}, 2, "zelkor-cli: --standard given twice\n"},
      {{"name", "--standard", "x3201"},
       2,
       "zelkor-cli: the fingering 'x3201': six strings expected, found 5\n"},
      {{"name", "--standard", "x(25)0000"},
       2,
       "zelkor-cli: the fingering 'x(25)0000': string 5: a fret in parentheses is a whole "
       "number from 0 to 24\n"},
      {{"name", "--standard", "x3", "2"},
       2,
       "zelkor-cli: name needs six frets (x or 0..24), one chord-book word such as x32010, or "
       "none, got 2\n"},
      {{"name", "--standard", "0", "1", "0", "2", "3", "y"},
       2,
       "zelkor-cli: string 6: a fret is x or 0..24, not 'y'\n"},
      {{"name", "--standard", "--save", "text", "-"},
       2,
       "zelkor-cli: --save needs the six frets on the command line\n"},
      // Without --standard the word stays what it was: not six frets.
      {{"name", "x32010"}, 2, "zelkor-cli: name needs six frets (x or 0..24) or none, got 1\n"},
  };
  for (const refusal_row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    const run_result r = run(row.args);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.out, "");
    // The whole text is compared, prefix and final line feed included, so a second line of output
    // would fail too.
    EXPECT_EQ(r.err, row.err);
  }
}

TEST(standard_cli, batch_names_a_line_per_line) {
  // With no frets on the command line, name reads them from standard input, here the second
  // argument of run. The input mixes a CRLF line end with blanks before and after the frets, and
  // neither may alter the names. A line without a name still gives "-", so output lines stay
  // matched to input lines.
  const run_result r =
      run({"name", "--standard"}, "0 1 0 2 3 x\nx x x x x x\n0 2 2 2 0 0\r\n 0 1 0 2 3 0 \n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "C\n-\nA/E,A\nC/E,C,C5/E\n");
  EXPECT_EQ(r.err, "");

  const run_result flats = run({"name", "--standard", "--flats"}, "2 3 2 0 x 2\n");
  EXPECT_EQ(flats.out, "D/F#,D,D5/F#\n");

  // The batch stops at the faulty line but keeps what came before it: C is printed, and the
  // message counts input lines from 1.
  const run_result bad = run({"name", "--standard"}, "0 1 0 2 3 x\n0 1 0 2 3\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "C\n");
  EXPECT_EQ(bad.err, "zelkor-cli: line 2: six frets expected, found 5\n");
}

// Fed in pieces of any size, the standard batch gives what the whole input gives.
TEST(standard_cli, batch_in_pieces_agrees_with_the_whole) {
  // The first three lines are 12 bytes long and the last is 17, 53 in all. Pieces of 7 cut the
  // first line after "0 1 0 2" and run on into the second; pieces of 1 split two-digit frets such
  // as 12. As 53 is no multiple of 3 or 7, the last piece is shorter, hence the std::min below.
  const std::string input = "0 1 0 2 3 x\n0 2 2 2 0 x\n3 0 0 0 2 3\n12 13 9 10 10 12\n";
  std::istringstream in(input);
  std::ostringstream whole;
  // Fatal, since this output is the reference for the runs in pieces.
  ASSERT_EQ(name_batch_standard(in, whole, standard::spelling::standard).what,
            batch_outcome::status::done);
  for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
    SCOPED_TRACE(piece);
    std::ostringstream out;
    // A fresh namer for each piece size, because it must carry an unfinished line from one feed to
    // the next.
    batch_namer namer(out, standard::spelling::standard);
    for (std::size_t at = 0; at < input.size(); at += piece)
      ASSERT_TRUE(namer.feed(input.data() + at, std::min(piece, input.size() - at)));
    // The order matters: finish tells the namer that no more input follows, and flush comes after
    // it, before the text is compared.
    ASSERT_TRUE(namer.finish());
    ASSERT_TRUE(namer.flush());
    EXPECT_EQ(out.str(), whole.str());
  }
  // Fixes the names themselves; otherwise both ways of reading could agree on the same wrong
  // output.
  EXPECT_EQ(whole.str(), "C\nA\nG\nC/E,C,C5/E\n");
}

TEST(standard_cli, help_names_the_standard_options) {
  const run_result r = run({"--help"});
  for (const char* word : {"--standard", "--sharps", "--flats", "x32010"}) {
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace zelkor::cli
