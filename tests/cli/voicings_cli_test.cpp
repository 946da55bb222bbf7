// SPDX-License-Identifier: GPL-3.0-or-later
// zelkor-cli voicings and build --standard on the voicing finder: lines, limits, ranges,
// --save and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/in_process.h"
#include "export/layouts.h"

namespace zelkor::cli {
namespace {

TEST(voicings_cli, one_voicing_a_line_best_first) {
  expect_reports({
      {{"voicings", "C", "--limit", "3"},
       "0 1 0 2 3 x\tx32010\tfingers x32010\tbarre -\tfull\tcost 13\n"
       "3 1 0 2 3 x\tx32013\tfingers x32014\tbarre -\tfull\tcost 15\n"
       "3 5 5 5 3 x\tx35553\tfingers x12341\tbarre 3 strings 1-5\tfull\tcost 19\n"},
      {{"voicings", "f", "--limit", "1"},  // the program's own names, in any case
       "1 1 2 3 3 1\t133211\tfingers 134211\tbarre 1 strings 1-6\tfull\tcost 18\n"},
      {{"voicings", "--standard", "D/F#", "--limit", "2"},
       "2 3 2 0 x 2\t2x0232\tfingers 1x0243\tbarre -\tfull\tcost 13\n"
       "2 3 2 4 x x\txx4232\tfingers xx4132\tbarre -\tfull\tcost 17\n"},
      // H is the program's A sharp.
      {{"voicings", "H7", "--limit", "1"},
       "1 3 1 3 1 x\tx13131\tfingers x13141\tbarre 1 strings 1-5\tfull\tcost 16\n"},
      // From fret 3 up the open C gives way to the A-shape barre; frets above 9 in parentheses.
      {{"voicings", "C", "--from-fret", "3", "--limit", "1"},
       "3 5 5 5 3 x\tx35553\tfingers x12341\tbarre 3 strings 1-5\tfull\tcost 19\n"},
      {{"voicings", "Am", "--from-fret", "12", "--limit", "1"},
       "12 13 14 14 12 x\tx(12)(14)(14)(13)(12)\tfingers x13421\tbarre 12 strings 1-5\tfull\t"
       "cost 28\n"},
      // Up to fret 13 that barre no longer fits: nothing may be pressed at fret 14.
      {{"voicings", "Am", "--from-fret", "12", "--to-fret", "13", "--limit", "1"},
       "12 13 x x 12 x\tx(12)xx(13)(12)\tfingers x1xx32\tbarre -\tpartial\tcost 72\n"},
  });
}

// The ring finger's barre of C6 and the index's partial barre of E5 show their strings.
TEST(voicings_cli, ring_finger_and_partial_barres) {
  expect_reports({
      {{"voicings", "--standard", "C6", "--from-fret", "3", "--limit", "1"},
       "5 5 5 5 3 x\tx35555\tfingers x13333\tbarre 5 strings 1-4\tfull\tcost 18\n"},
      {{"voicings", "--standard", "E5", "--limit", "1"},
       "x x x 2 2 0\t022xxx\tfingers 011xxx\tbarre 2 strings 4-5\tpartial\tcost 22\n"},
  });
}

// The default list leaves out the fragments of shapes listed before them; --all lists every
// voicing, as the finder finds them, in the same order.
TEST(voicings_cli, all_lists_the_fragments_too) {
  const run_result all = run({"voicings", "--standard", "G", "--all"});
  const run_result listed = run({"voicings", "--standard", "G"});
  ASSERT_EQ(all.status, 0);
  ASSERT_EQ(listed.status, 0);
  const auto lines_of = [](const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find('\t')));
    return lines;
  };
  const std::vector<std::string> every = lines_of(all.out);
  const std::vector<std::string> kept = lines_of(listed.out);
  EXPECT_LT(kept.size(), every.size());
  // The kept lines stand in the whole list in the same order.
  std::size_t at = 0;
  for (const std::string& line : kept) {
    while (at < every.size() && every[at] != line) ++at;
    EXPECT_LT(at, every.size()) << line;
  }
  EXPECT_EQ(every[1], "x 0 0 0 2 3");  // 32000x, a fragment of 320003 ...
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "x 0 0 0 2 3"), 0);  // ... left out
  EXPECT_EQ(run({"voicings", "--standard", "G", "--all", "--limit", "3"}).out.substr(0, 40),
            all.out.substr(0, 40));
  EXPECT_EQ(run({"build", "G", "--all"}).err, "zelkor-cli: --all belongs to the voicings command\n");
}

TEST(voicings_cli, every_voicing_without_a_limit) {
  const run_result all = run({"voicings", "E"});
  const run_result capped = run({"voicings", "E", "--limit", "100000"});
  EXPECT_EQ(all.status, 0);
  EXPECT_GT(std::count(all.out.begin(), all.out.end(), '\n'), 100);
  EXPECT_EQ(all.out, capped.out);
  EXPECT_EQ(all.out.substr(0, all.out.find('\t')), "0 0 1 2 2 0");
  // The program's own dictionary has no power chord; the standard one does.
  EXPECT_EQ(run({"voicings", "E5"}).status, 1);
  const run_result power = run({"voicings", "--standard", "E5", "--limit", "1"});
  EXPECT_EQ(power.out.substr(0, power.out.find('\t')), "x x x 2 2 0");
}

// The issue's three: build --standard takes the best voicing from the start fret.
TEST(voicings_cli, build_standard_plays_the_best_voicing) {
  struct case_row {
    std::vector<std::string> args;
    const char* frets;
  };
  const case_row rows[] = {
      {{"build", "--standard", "C"}, "frets: 0 1 0 2 3 x\n"},
      {{"build", "--standard", "F"}, "frets: 1 1 2 3 3 1\n"},
      {{"build", "--standard", "Am"}, "frets: 0 1 2 2 0 x\n"},
      {{"build", "--standard", "C", "--start-fret", "1"}, "frets: 0 1 0 2 3 x\n"},
      {{"build", "--standard", "C", "--start-fret", "3"}, "frets: 3 5 5 5 3 x\n"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    const run_result r = run(row.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(row.frets), std::string::npos) << r.out;
  }
  // Without --standard the program's own builder plays every string, as it always has.
  EXPECT_NE(run({"build", "C"}).out.find("frets: 0 1 0 2 3 0\n"), std::string::npos);
}

TEST(voicings_cli, save_writes_the_first_voicing) {
  // Am's first voicing x02210, under the name as typed.
  const run_result own = run({"voicings", "am", "--save", "reduced", "-"});
  EXPECT_EQ(own.status, 0);
  EXPECT_EQ(own.out, render_layout(layout::reduced, "am", fingering{{0, 1, 2, 2, 0, muted}}));
  // Under the standard dictionary the name as it spells it.
  const run_result standard = run({"voicings", "--standard", "bb", "--save", "text", "-"});
  EXPECT_EQ(standard.status, 0);
  EXPECT_EQ(standard.out, render_layout(layout::text, "Bb", fingering{{1, 3, 3, 3, 1, muted}}));
}

TEST(voicings_cli, refusals) {
  struct case_row {
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  const case_row rows[] = {
      {{"voicings", "C", "--from-fret", "24", "--to-fret", "24"},
       1,
       "zelkor-cli: no voicing of 'C' that one hand can play with its fretted notes in frets 24 "
       "to 24\n"},
      {{"voicings", "--standard", "Cxyz"},
       1,
       "zelkor-cli: not a chord symbol: 'Cxyz' (the chord type 'xyz' is not understood)\n"},
      {{"build", "--standard", "C", "--start-fret", "9"}, 0, ""},
      {{"voicings"}, 2, "zelkor-cli: voicings needs a chord name\n"},
      {{"voicings", "C", "D"}, 2, "zelkor-cli: unexpected argument 'D'\n"},
      {{"voicings", "C", "--limit", "0"},
       2,
       "zelkor-cli: the limit must be a whole number from 1 to 100000, not '0'\n"},
      {{"voicings", "C", "--limit"}, 2, "zelkor-cli: --limit needs a number, 1 or more\n"},
      {{"voicings", "C", "--limit", "1", "--limit", "2"}, 2, "zelkor-cli: --limit given twice\n"},
      {{"voicings", "C", "--to-fret", "25"},
       2,
       "zelkor-cli: --to-fret must be a whole number from 0 to 24, not '25'\n"},
      {{"voicings", "C", "--from-fret", "7", "--to-fret", "3"},
       2,
       "zelkor-cli: the frets 7 to 3 are no range: --from-fret must not lie above --to-fret\n"},
      {{"voicings", "C", "--start-fret", "2"},
       2,
       "zelkor-cli: --start-fret belongs to the build command\n"},
      {{"build", "C", "--to-fret", "5"},
       2,
       "zelkor-cli: --to-fret belongs to the voicings command\n"},
      {{"name", "x32010", "--limit", "5"},
       2,
       "zelkor-cli: --limit belongs to the voicings command\n"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    const run_result r = run(row.args);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.err, row.err);
  }
  // The program's own message for a name it cannot read, as build gives it.
  const run_result unknown = run({"voicings", "Bb"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.err, run({"build", "Bb"}).err);
  EXPECT_EQ(unknown.out, "");
}

}  // namespace
}  // namespace zelkor::cli
