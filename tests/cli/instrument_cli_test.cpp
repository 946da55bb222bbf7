// SPDX-License-Identifier: GPL-3.0-or-later
// zelkor-cli on other instruments and tunings, with a capo and a transposed symbol: the reports,
// the saved files and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/in_process.h"

namespace zelkor::cli {
namespace {

// The first voicing line's chord-book word: the second field.
std::string first_word(const std::vector<std::string>& args) {
  const run_result r = run(args);
  // A fatal ASSERT cannot stand in a function that returns a value, so a refused command is
  // recorded here with its message and the caller's comparison still runs.
  EXPECT_EQ(r.status, 0) << r.err;
  const std::size_t tab = r.out.find('\t');
  // With no tab there is no voicing line. Without this return, tab + 1 would wrap round to 0 and
  // the whole output would come back as the word.
  if (tab == std::string::npos) return {};
  // The word lies between the first two tabs. In the ukulele's C line, "3 0 0 0", tab, "0003",
  // tab, the tabs stand at 7 and 12, so 12 - 7 - 1 = 4 characters are taken from position 8.
  return r.out.substr(tab + 1, r.out.find('\t', tab + 1) - tab - 1);
}

TEST(instrument_cli, voicings_follow_the_instrument_and_the_tuning) {
  struct case_row {
    std::vector<std::string> args;
    const char* word;
  };
  // Each word holds the chord asked for, a space, and the chord-book word expected back. That word
  // runs the opposite way to the report's own frets: the ukulele's C is reported as 3 0 0 0 but
  // written 0003. With a capo the frets count from the capo, and with a transposition the word
  // fits the moved chord, not the one typed.
  const case_row rows[] = {
      {{"--instrument", "ukulele"}, "C 0003"},
      {{"--instrument", "UKULELE"}, "G 0232"},
      {{"--instrument", "ukulele"}, "Am 2000"},
      {{"--instrument", "ukulele"}, "F 2010"},
      {{"--instrument", "ukulele"}, "D 2220"},
      {{"--instrument", "mandolin"}, "G 0023"},
      {{"--tuning", "drop-d"}, "D 000232"},
      {{"--tuning", "Open-G"}, "G 000000"},
      {{"--tuning", "dadgad"}, "Dsus4 000000"},
      {{"--tuning", "DADGAD"}, "Dsus4 000000"},           // notes without octaves
      {{"--tuning", "D2,A2,D3,G3,A3,D4"}, "Dsus4 000000"},  // with them
      {{"--tuning", "D2 A2 D3 G3 B3 E4"}, "D 000232"},
      {{"--tuning", "GCEA"}, "C 0003"},  // four notes: the ukulele's, by the nearest preset
      {{"--instrument", "guitar", "--tuning", "standard"}, "C x32010"},
      {{"--capo", "2"}, "D x32010"},  // the C shape two frets up
      {{"--capo", "2:1-5"}, "B x02220"},
      {{"--transpose", "-3"}, "Bb 320003"},  // Bb down three is G
      {{"--transpose", "+2", "--flats"}, "Bb x32010"},  // C: Bb up two
      {{"--transpose", "1"}, "Gb 320003"},  // F# up one is G, not a G spelled on the F
      {{"--transpose", "-1", "--sharps"}, "Db x32010"},  // C# down one is C
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    const std::string chord_and_word = row.word;
    // The split is at the first space, so a chord name in the table must not hold one.
    const std::string chord = chord_and_word.substr(0, chord_and_word.find(' '));
    // The row's options are added after these, so a row can hold options alone. One voicing is
    // enough, since first_word reads just the first line.
    std::vector<std::string> args{"voicings", "--standard", chord, "--limit", "1"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    EXPECT_EQ(first_word(args), chord_and_word.substr(chord_and_word.find(' ') + 1));
  }
}

TEST(instrument_cli, reports_on_other_instruments) {
  // The choice line numbers the chord's tones in the order of the tones line, one number for each
  // string from string 1. For the ukulele's C the notes are C E C G, and with the tones C E G that
  // makes 1 2 1 3. A row here also requires status 0 and an empty standard error, which
  // expect_reports checks.
  expect_reports({
      {{"voicings", "--standard", "C", "--instrument", "ukulele", "--limit", "2"},
       "3 0 0 0\t0003\tfingers 0003\tbarre -\tfull\tcost 4\n"
       "3 3 4 5\t5433\tfingers 3211\tbarre 3 strings 1-2\tfull\tcost 14\n"},
      {{"build", "--standard", "C", "--instrument", "ukulele"},
       "chord: C\ntones: C E G\nfrets: 3 0 0 0\nchoice: 1 2 1 3\nnotes: До Ми До Соль\n"},
      {{"build", "--standard", "Bb", "--transpose", "-3"},
       "chord: G\ntones: G B D\nfrets: 3 0 0 0 2 3\nchoice: 1 2 1 3 2 1\n"
       "notes: Соль Си Соль Ре Си Соль\n"},
      // The ukulele's chords are named without regard to the lowest note: 0232 has D lowest.
      {{"name", "--standard", "0232", "--instrument", "ukulele"}, "G\n"},
      {{"name", "--standard", "2", "3", "2", "0", "--instrument", "ukulele"}, "G\n"},
      {{"name", "--standard", "0003", "--instrument", "ukulele"}, "C\n"},
      {{"name", "--standard", "000232", "--tuning", "drop-d"}, "D\n"},
      {{"name", "--standard", "x32010", "--capo", "2"}, "D\n"},
      {{"name", "--standard", "00000", "--instrument", "banjo"}, "G\n"},
      {{"name", "--standard", "0000000", "--instrument", "seven-string"}, "A7sus4/B,G6/9/B,A11/B,Em11/B,G6/9,A11,Em11\n"},
  });
}

// The guitar named as an instrument goes the instrument's way through the program, and must
// come out byte for byte as the guitar's own commands: reports, saved files and refusals.
TEST(instrument_cli, the_guitar_as_an_instrument_is_the_guitar) {
  // No expected text is written down: each command is its own reference, run once as it stands and
  // once with the guitar named. A changed guitar report therefore needs no edit here, as long as
  // both ways change together. The rows must not name an instrument themselves, because the loop
  // adds one.
  const std::vector<std::vector<std::string>> commands = {
      {"build", "--standard", "C"},
      {"build", "--standard", "F#m7b5", "--flats"},
      {"build", "--standard", "D/F#", "--start-fret", "3"},
      {"build", "--standard", "Gb", "--sharps"},
      {"voicings", "--standard", "Am7", "--limit", "8"},
      {"voicings", "C7", "--from-fret", "3", "--limit", "8"},
      {"voicings", "--standard", "E7#9", "--to-fret", "9"},
      {"voicings", "--standard", "C", "--from-fret", "24"},
      {"name", "--standard", "x32210"},
      {"name", "--standard", "3", "3", "0", "0", "2", "3"},
      {"name", "--standard", "xxxxxx"},
      {"build", "--standard", "G", "--save", "chordpro", "-"},
      {"build", "--standard", "F", "--save", "svg", "-"},
      {"build", "--standard", "C6", "--start-fret", "3", "--save", "svg", "-"},  // a ring barre
      {"build", "--standard", "Am", "--save", "wav", "-"},
      {"build", "--standard", "Cxyz"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(testing::PrintToString(command));
    std::vector<std::string> as_instrument = command;
    // The pair goes at the very end, behind the two arguments that --save takes, so it cannot be
    // mistaken for the layout or the file.
    as_instrument.insert(as_instrument.end(), {"--instrument", "guitar"});
    const run_result own = run(command);
    const run_result other = run(as_instrument);
    // Status, output and error text are compared separately, so a refusal worded differently on
    // the two ways fails as surely as a different chord.
    EXPECT_EQ(other.status, own.status);
    EXPECT_EQ(other.out, own.out);
    EXPECT_EQ(other.err, own.err);
  }
  // Without frets on the command line, name reads fingerings from standard input, one to a line.
  // The loop above runs its commands on empty input, so this way in needs a check of its own.
  // Frets start at string 1: the first line is the open C, x32010 in chord-book order.
  const std::string batch = "0 1 0 2 3 x\nx x 0 2 3 2\n3 2 0 0 0 3\n";
  EXPECT_EQ(run({"name", "--standard", "--instrument", "guitar"}, batch).out,
            run({"name", "--standard"}, batch).out);
}

// The chord and its tones as transposed and spelled: the spelling asked for, or the standard
// one; the letters the symbol was typed with go with the old chord.
TEST(instrument_cli, transposition) {
  // The chord comes first in args, followed by its options; start is how the report must begin, as
  // far as the row cares to spell it out.
  struct case_row {
    std::vector<std::string> args;
    const char* start;
  };
  // A bass note moves with its chord: Gb/Db up one is G/D. Twelve semitones either way bring back
  // the same names. Eb up three lands on a black key, where --sharps and --flats decide between F#
  // and Gb for the chord and its tones alike.
  const case_row rows[] = {
      {{"Bb", "--transpose", "-3"}, "chord: G\ntones: G B D\n"},
      {{"Eb", "--transpose", "3", "--sharps"}, "chord: F#\ntones: F# A# C#\n"},
      {{"Eb", "--transpose", "3", "--flats"}, "chord: Gb\ntones: Gb Bb Db\n"},
      {{"Gb/Db", "--transpose", "1"}, "chord: G/D\ntones: G B D\n"},
      {{"Am7", "--transpose", "+12"}, "chord: Am7\ntones: A C E G\n"},
      {{"C/E", "--transpose", "-12"}, "chord: C/E\ntones: C E G\n"},
      {{"F#m7b5", "--transpose", "-6"}, "chord: Cm7b5\ntones: C Eb Gb Bb\n"},
      {{"B", "--transpose", "1", "--instrument", "ukulele"}, "chord: C\ntones: C E G\nfrets: 3 0 0 0\n"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    std::vector<std::string> args{"build", "--standard"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const run_result r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // Only as much of the report is compared as the row gives, so the frets may be left out, while
    // the ukulele row goes on to include them. A report shorter than the row gives a shorter
    // substr and fails the comparison.
    EXPECT_EQ(r.out.substr(0, std::string_view(row.start).size()), row.start);
  }
}

TEST(instrument_cli, the_batch_namer_reads_the_instrument_s_strings) {
  // The second line ends in a carriage return and a line feed, which must not count as a fifth
  // fret or spoil the fourth.
  const run_result r =
      run({"name", "--standard", "--instrument", "ukulele"}, "3 0 0 0\n0 2 3 2\r\n2 3 2 0\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "C\nEbdim,F#m6\nG\n");
  // A line is measured against the instrument's own string count, so three frets are too few for
  // four strings. The message gives the line's number, counted from 1.
  const run_result short_line = run({"name", "--standard", "--instrument", "ukulele"}, "3 0 0\n");
  EXPECT_EQ(short_line.status, 2);
  EXPECT_EQ(short_line.err, "zelkor-cli: line 1: four frets expected, found 3\n");
  // The fault is on the second line here, so the first has already been answered: its name stays
  // on standard output although the run ends with status 2.
  const run_result long_line =
      run({"name", "--standard", "--instrument", "ukulele"}, "3 0 0 0\n3 0 0 0 0\n");
  EXPECT_EQ(long_line.status, 2);
  EXPECT_EQ(long_line.out, "C\n");
  EXPECT_EQ(long_line.err, "zelkor-cli: line 2: more than four frets\n");
}

TEST(instrument_cli, saved_files_follow_the_instrument) {
  // With "-" for the file, the saved text goes to standard output in place of the report, so the
  // whole output can be compared. The define line lists the frets in chord-book order, string 1
  // last.
  const run_result chordpro = run({"voicings", "--standard", "C", "--instrument", "ukulele",
                                   "--save", "chordpro", "-"});
  EXPECT_EQ(chordpro.out, "{define: C base-fret 1 frets 0 0 0 3}\n[C]\n");
  // The chord keeps its sounding name D, while the frets are those of the C shape counted from the
  // capo. A reader of the file needs the capo line to make the two agree.
  const run_result capo =
      run({"build", "--standard", "D", "--capo", "2", "--save", "chordpro", "-"});
  EXPECT_EQ(capo.out, "{capo: 2}\n{define: D base-fret 1 frets x 3 2 0 1 0}\n[D]\n");
  // A capo over some of the strings is written as a comment that names them, and no capo directive
  // appears.
  const run_result partial =
      run({"build", "--standard", "B", "--capo", "2:1-5", "--save", "chordpro", "-"});
  EXPECT_EQ(partial.out, "{comment: Capo 2, strings 1-5}\n{define: B base-fret 1 frets x 0 2 2 2 0}\n[B]\n");
  const run_result seven = run({"voicings", "--standard", "E", "--instrument", "seven-string",
                                "--save", "chordpro", "-"});
  // The first 38 characters end after the fifth of the seven frets, so the last two are left open
  // by this check.
  EXPECT_EQ(seven.out.substr(0, 38), "{define: E base-fret 1 frets x 0 2 2 1");
  // The chord box draws four strings, with the capo's words under it.
  const run_result svg = run({"build", "--standard", "C", "--instrument", "ukulele", "--capo",
                              "3", "--save", "svg", "-"});
  EXPECT_EQ(svg.status, 0) << svg.err;
  std::size_t strings = 0;
  // Each drawn string carries this class attribute once, so counting its occurrences counts the
  // strings. Searching on from at + 1 keeps the same match from being found again.
  for (std::size_t at = svg.out.find("class=\"string\""); at != std::string::npos;
       at = svg.out.find("class=\"string\"", at + 1)) {
    ++strings;
  }
  EXPECT_EQ(strings, 4u);
  EXPECT_NE(svg.out.find(">capo 3</text>"), std::string::npos);
  // The text layouts are refused for the ukulele, though the same chord can be saved as svg. Only
  // a part of the message is looked for.
  const run_result text = run({"build", "--standard", "C", "--instrument", "ukulele", "--save",
                               "text", "-"});
  EXPECT_EQ(text.status, 2);
  EXPECT_NE(text.err.find("the text layouts"), std::string::npos) << text.err;
}

TEST(instrument_cli, refusals_name_the_part) {
  struct case_row {
    std::vector<std::string> args;
    const char* err;
  };
  // The rows hold the message without the program's name and the line end, which the loop adds.
  // Some tunings pass one check to reach the next: CDEFGABC has eight notes, within the 3 to 10
  // allowed, and is refused because no known instrument could lend it octaves, while the eleven
  // notes of EADGBEADGBE already fail on the count.
  const case_row rows[] = {
      {{"voicings", "C", "--instrument", "lute"},
       "unknown instrument 'lute'; the instruments are guitar, seven-string, ukulele, "
       "low-g-ukulele, baritone-ukulele, mandolin and banjo"},
      {{"voicings", "C", "--tuning", "DADGAH"},
       "the tuning 'DADGAH': 'H' at string 6 is not a note A to G (nor a tuning's name)"},
      {{"voicings", "C", "--tuning", "DA"},
       "the tuning 'DA': an instrument has 3 to 10 strings, not 2"},
      {{"voicings", "C", "--tuning", "EADGBEADGBE"},
       "the tuning 'EADGBEADGBE': an instrument has 3 to 10 strings, not more than 10"},
      {{"voicings", "C", "--tuning", "E2,A2,D,G3,B3,E4"},
       "the tuning 'E2,A2,D,G3,B3,E4': give every note an octave (E2 A2 ...) or none (EADGBE), "
       "not some"},
      {{"voicings", "C", "--tuning", "E9,A2,D3,G3,B3,E4"},
       "the tuning 'E9,A2,D3,G3,B3,E4': 'E9' lies above the octaves 0 to 8"},
      {{"voicings", "C", "--tuning", "CDEFGABC"},
       "the tuning 'CDEFGABC': no instrument the program knows has 8 strings, so give each note "
       "its octave (E2 A2 ...)"},
      {{"voicings", "C", "--instrument", "ukulele", "--tuning", "drop-d"},
       "the tuning 'drop-d': this tuning is for the six-string guitar"},
      {{"voicings", "C", "--instrument", "ukulele", "--tuning", "D2,A2,D3,G3,A3,D4"},
       "the tuning 'D2,A2,D3,G3,A3,D4': the instrument has 4 strings, not 6"},
      {{"voicings", "C", "--capo", "13"}, "the capo '13': the fret '13' is not 1 to 12"},
      {{"voicings", "C", "--capo", "2:1-7"},
       "the capo '2:1-7': the strings '1-7' are not strings 1 to 6 (lowest number first)"},
      {{"voicings", "C", "--capo", "2:1,3"}, "the capo '2:1,3': a capo lies across strings side by side"},
      {{"voicings", "C", "--instrument", "banjo", "--capo", "2:1-4"},
       "the capo '2:1-4': a capo over only some strings does not fit an instrument with a short "
       "string"},
      {{"build", "C", "--instrument", "ukulele"},
       "--instrument belongs to --standard and to voicings: the program's own chords are built "
       "and named on the six-string guitar in standard tuning"},
      {{"voicings", "C", "--transpose", "2"},
       "--transpose belongs to build --standard and voicings --standard"},
      {{"build", "--standard", "C", "--transpose", "13"},
       "--transpose takes a whole number of semitones from -12 to 12, not '13'"},
      {{"voicings", "C", "--tuning", "dadgad", "--tuning", "dadgad"}, "--tuning given twice"},
      {{"name", "--standard", "000", "--instrument", "ukulele"},
       "the fingering '000' gives 3 strings, not 4"},
      {{"name", "--standard", "0", "0", "--instrument", "ukulele"},
       "name needs 4 frets (x or 0..24), one chord-book word of 4 strings, or none, got 2"},
      {{"name", "--standard", "30000", "--instrument", "banjo"}, "string 5 has no fret 3"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    const run_result r = run(row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The whole error text is compared, so a second line or a stray warning fails too. The
    // std::string is needed because a literal and a char pointer cannot be added.
    EXPECT_EQ(r.err, "zelkor-cli: " + std::string(row.err) + "\n");
  }
}

}  // namespace
}  // namespace zelkor::cli
