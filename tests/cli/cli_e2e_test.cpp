// SPDX-License-Identifier: GPL-3.0-or-later
// The real zelkor-cli program run as a user runs it: its output, files and exit statuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "zelkor/version.h"

#ifndef ZELKOR_CLI
#error "ZELKOR_CLI is the path of the program under test"
#endif

namespace {

// A command line and the exact report it prints.
struct report_row {
  std::vector<std::string> args;
  std::string out;
};

struct result {
  // It is -1 when the program did not exit by itself, for instance when a signal ended it; a real
  // exit status is 0 to 255.
  int status = -1;
  std::string out;
  std::string err;
};

using zelkor_test::read_file;
using zelkor_test::write_file;

// A scratch folder per test, removed afterwards.
class cli : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "zelkor_cli_XXXXXX";
    // mkdtemp writes the folder's final name over the six X's in place, so it needs the string's
    // own writable characters. An ASSERT that fails in SetUp keeps the test body from running.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The program names the folder as its working directory spells it, links resolved.
    char* real = realpath(pattern.c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    dir_ = real;
    // Given a null buffer, realpath allocates the path with malloc, so it is freed here once
    // copied.
    std::free(real);
  }
  void TearDown() override {
    const std::string command = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }

  // Runs the program in the scratch folder with `input` as standard input; `stdout_path`
  // replaces the captured standard output (for /dev/full).
  result run(const std::vector<std::string>& args, const std::string& input = "",
             const std::string& stdout_path = "") {
    // Files rather than pipes carry the three streams, so the program can write any amount before
    // the parent reads and neither side can block the other. Each run overwrites the files of the
    // run before.
    const std::string in_path = dir_ + "/.stdin", out_path = dir_ + "/.stdout",
                      err_path = dir_ + "/.stderr";
    write_file(in_path, input);
    const pid_t child = fork();
    // The child must not get back into the test code: each way through this branch ends in execv
    // or _exit, which, unlike exit, leaves the stream buffers copied from the parent unwritten.
    // 126 means that the setup failed and 127 that the program could not be started, as in a
    // shell.
    if (child == 0) {
      const int in = open(in_path.c_str(), O_RDONLY);
      const int out = open(stdout_path.empty() ? out_path.c_str() : stdout_path.c_str(),
                           O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // The folder is changed before execv, so ZELKOR_CLI has to be an absolute path; a relative
      // one would be looked up in the scratch folder.
      if (in < 0 || out < 0 || err < 0 || chdir(dir_.c_str()) != 0) _exit(126);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      // The list starts with the program's path and must end in a null pointer. The casts only
      // satisfy execv's signature: it does not alter the strings, and args keeps them alive.
      std::vector<char*> argv{const_cast<char*>(ZELKOR_CLI)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(ZELKOR_CLI, argv.data());
      _exit(127);
    }
    int wait_status = 0;
    // The output files are complete only once the child has ended, so the wait comes before the
    // reading.
    waitpid(child, &wait_status, 0);
    result r;
    r.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    // With the output sent elsewhere, .stdout may still hold an earlier run's text, so out stays
    // empty.
    if (stdout_path.empty()) r.out = read_file(out_path);
    r.err = read_file(err_path);
    return r;
  }

  // Each row's arguments succeed with exactly its report and nothing on standard error.
  template <std::size_t n>
  void expect_reports(const report_row (&rows)[n]) {
    for (const report_row& row : rows) {
      SCOPED_TRACE(::testing::PrintToString(row.args));
      const result r = run(row.args);
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.out, row.out);
      EXPECT_EQ(r.err, "");
    }
  }

  std::string dir_;
};

// The layouts' header word "Аккорд: " and the unknown chord's text, in Windows-1251.
#define CHORD_WORD "\xC0\xEA\xEA\xEE\xF0\xE4: "
// One byte per letter, ten in all; the reports on standard output spell the same word in UTF-8,
// two bytes a letter.
#define UNKNOWN_CP1251 "\xED\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xE5\xED"

TEST_F(cli, build_reports_five_lines) {
  // Columns run from string 1, the high E, to string 6. Each choice is a place, counted from 1, in
  // the tones line: for am7, tones A C E G with choice 3 2 4 3 1 3 give E C G E A E, which the
  // notes line spells in Russian. With --start-fret 5, each string of C takes its first chord tone
  // at fret 5 or above, so string 1 goes up to C at fret 8.
  const report_row rows[] = {
      {{"build", "am7"},
       "chord: am7\ntones: A C E G\nfrets: 0 1 0 2 0 0\nchoice: 3 2 4 3 1 3\n"
       "notes: Ми До Соль Ми Ля Ми\n"},
      {{"build", "C"},
       "chord: C\ntones: C E G G\nfrets: 0 1 0 2 3 0\nchoice: 2 1 3 2 1 2\n"
       "notes: Ми До Соль Ми До Ми\n"},
      {{"build", "C", "--start-fret", "5"},
       "chord: C\ntones: C E G G\nfrets: 8 5 5 5 7 8\nchoice: 1 2 1 3 2 1\n"
       "notes: До Ми До Соль Ми До\n"},
      {{"build", "Am"},
       "chord: Am\ntones: A C E E\nfrets: 0 1 2 2 0 0\nchoice: 3 2 1 3 1 3\n"
       "notes: Ми До Ля Ми Ля Ми\n"},
      // The chord text is the name as typed, leftovers and letter case included.
      {{"build", "am7x"},
       "chord: am7x\ntones: A C E G\nfrets: 0 1 0 2 0 0\nchoice: 3 2 4 3 1 3\n"
       "notes: Ми До Соль Ми Ля Ми\n"},
      {{"build", "Hmaj7"},
       "chord: Hmaj7\ntones: H D F A\nfrets: 1 3 2 0 0 1\nchoice: 3 2 4 2 4 3\n"
       "notes: Фа Ре Ля Ре Ля Фа\n"},
  };
  expect_reports(rows);
}

TEST_F(cli, cycling_moves_strings_to_their_next_tones) {
  struct case_row {
    std::vector<std::string> args;
    std::string frets, choice, notes;  // the report's last three lines
  };
  // A string steps to its next tone in the tones line and goes back to the first after the last. C
  // has tones C E G G and the repeated G is passed over, so string 1 goes from fret 0 to 3, 8 and
  // back to 0 in three steps. Am7 has four different tones, so string 3 needs four steps: 0, 2, 5,
  // 9, 0.
  const case_row rows[] = {
      {{"build", "C", "--cycle", "1"}, "3 1 0 2 3 0", "3 1 3 2 1 2", "Соль До Соль Ми До Ми"},
      {{"build", "C", "--cycle", "1", "--cycle", "1"},
       "8 1 0 2 3 0",
       "1 1 3 2 1 2",
       "До До Соль Ми До Ми"},
      {{"build", "C", "--cycle", "1", "--cycle", "1", "--cycle", "1"},
       "0 1 0 2 3 0",
       "2 1 3 2 1 2",
       "Ми До Соль Ми До Ми"},
      {{"build", "Am7", "--cycle", "3"}, "0 1 2 2 0 0", "3 2 1 3 1 3", "Ми До Ля Ми Ля Ми"},
      {{"build", "Am7", "--cycle", "3", "--cycle", "3"},
       "0 1 5 2 0 0",
       "3 2 2 3 1 3",
       "Ми До До Ми Ля Ми"},
      {{"build", "Am7", "--cycle", "3", "--cycle", "3", "--cycle", "3"},
       "0 1 9 2 0 0",
       "3 2 3 3 1 3",
       "Ми До Ми Ми Ля Ми"},
      {{"build", "Am7", "--cycle", "3", "--cycle", "3", "--cycle", "3", "--cycle", "3"},
       "0 1 0 2 0 0",
       "3 2 4 3 1 3",
       "Ми До Соль Ми Ля Ми"},
      // Cycling ignores the start fret.
      {{"build", "C", "--start-fret", "5", "--cycle", "1"},
       "0 5 5 5 7 8",
       "2 2 1 3 2 1",
       "Ми Ми До Соль Ми До"},
      // Strings are cycled in the order given.
      {{"build", "C", "--cycle", "6", "--cycle", "1", "--cycle", "6"},
       "3 1 0 2 3 8",
       "3 1 3 2 1 1",
       "Соль До Соль Ми До До"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const result r = run(row.args);
    EXPECT_EQ(r.status, 0);
    const std::string tail =
        "frets: " + row.frets + "\nchoice: " + row.choice + "\nnotes: " + row.notes + "\n";
    // Without this stop, the unsigned subtraction below would wrap for a short output and substr
    // would throw.
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  }
}

TEST_F(cli, name_prints_the_settled_chord_text) {
  // C6 and Am7 are made of the same four tones, so one fingering gets both names. --incomplete
  // also lists chords of which the played tones are only a part. A fingering with no name is an
  // answer, not an error: it prints the word for unknown and the status stays 0.
  const report_row rows[] = {
      {{"name", "0", "2", "2", "2", "0", "0"}, "A\n"},
      {{"name", "0", "2", "2", "2", "0", "0", "--incomplete"}, "F#m7,A,A6,Amaj7,A+7,A7\n"},
      {{"name", "0", "1", "0", "2", "0", "0"}, "C6,Am7\n"},
      {{"name", "0", "0", "0", "2", "3", "x"}, "Cmaj7,C+7\n"},
      {{"name", "1", "3", "3", "3", "1", "x"}, "H\n"},
      {{"name", "12", "13", "9", "10", "10", "12"}, "C\n"},
      {{"name", "0", "1", "2", "3", "4", "5"}, "неизвестен\n"},
      {{"name", "0", "1", "2", "3", "4", "5", "--incomplete"}, "неизвестен\n"},
      {{"name", "x", "x", "x", "x", "x", "x"}, "неизвестен\n"},
  };
  expect_reports(rows);
}

TEST_F(cli, all_strings_muted_with_incomplete_names_every_combo_entry) {
  // With every string muted, no tone rules any chord out, so the whole list comes back; without
  // the option the same fingering is unknown.
  const result r = run({"name", "--incomplete", "x", "x", "x", "x", "x", "x"});
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> names;
  std::istringstream list(r.out.substr(0, r.out.find('\n')));
  for (std::string name; std::getline(list, name, ',');) names.push_back(name);
  ASSERT_EQ(names.size(), 192u);
  EXPECT_EQ(names.front(), "C");
  EXPECT_EQ(names[1], "Cm");
  EXPECT_EQ(names.back(), "B7sus4");
}

// One saved chord: what the command line says, and the bytes of each layout.
struct saved_chord {
  std::vector<std::string> args;
  std::string text, reduced, full;
};

// The text layout writes the frets from string 1 on with nothing between them, so 9 10 9 11 12 9
// becomes 910911129. The reduced one puts string 6 on the left and goes one fret past the highest:
// 334553 fills rows 3 to 6, while 022200, with open strings, starts at row 1. In the full one a
// mark stands at its fret's own place out of fourteen, fret 2 in the second; an open string has no
// mark and a muted one has x in the first place.
const saved_chord saved_chords[] = {
    {{"name", "0", "2", "2", "2", "0", "0"},
     CHORD_WORD "A (E,B,G,D,A,E): (022200)\n",
     CHORD_WORD "A (E,B,G,D,A,E): \n"
                "    1  | | | | | | \n"
                "    2  | | * * * | \n"
                "    3  | | | | | | \n",
     CHORD_WORD "A\n"
                "E --------------\n"
                "B -*------------\n"
                "G -*------------\n"
                "D -*------------\n"
                "A --------------\n"
                "E --------------\n"},
    {{"name", "0", "1", "0", "2", "3", "x"},
     CHORD_WORD "C (E,B,G,D,A,E): (01023x)\n",
     CHORD_WORD "C (E,B,G,D,A,E): \n"
                "    1  x | | | * | \n"
                "    2  | | * | | | \n"
                "    3  | * | | | | \n"
                "    4  | | | | | | \n",
     CHORD_WORD "C\n"
                "E --------------\n"
                "B *-------------\n"
                "G --------------\n"
                "D -*------------\n"
                "A --*-----------\n"
                "E x-------------\n"},
    {{"name", "3", "3", "4", "5", "5", "3"},
     CHORD_WORD "G (E,B,G,D,A,E): (334553)\n",
     CHORD_WORD "G (E,B,G,D,A,E): \n"
                "    3  * | | | * * \n"
                "    4  | | | * | | \n"
                "    5  | * * | | | \n"
                "    6  | | | | | | \n",
     CHORD_WORD "G\n"
                "E --*-----------\n"
                "B --*-----------\n"
                "G ---*----------\n"
                "D ----*---------\n"
                "A ----*---------\n"
                "E --*-----------\n"},
    {{"build", "A", "--start-fret", "9"},
     CHORD_WORD "A (E,B,G,D,A,E): (910911129)\n",
     CHORD_WORD "A (E,B,G,D,A,E): \n"
                "    9  * | | * | * \n"
                "    10  | | | | * | \n"
                "    11  | | * | | | \n"
                "    12  | * | | | | \n"
                "    13  | | | | | | \n",
     CHORD_WORD "A\n"
                "E --------*-----\n"
                "B ---------*----\n"
                "G --------*-----\n"
                "D ----------*---\n"
                "A -----------*--\n"
                "E --------*-----\n"},
    {{"name", "x", "x", "x", "x", "x", "x"},
     CHORD_WORD UNKNOWN_CP1251 " (E,B,G,D,A,E): (xxxxxx)\n",
     CHORD_WORD UNKNOWN_CP1251 " (E,B,G,D,A,E): \n"
                               "    1  x x x x x x \n",
     CHORD_WORD UNKNOWN_CP1251 "\n"
                               "E x-------------\n"
                               "B x-------------\n"
                               "G x-------------\n"
                               "D x-------------\n"
                               "A x-------------\n"
                               "E x-------------\n"},
};

TEST_F(cli, save_writes_each_layout_to_a_file_and_still_reports) {
  for (const saved_chord& chord : saved_chords) {
    const std::string report = run(chord.args).out;
    for (const auto& [layout, bytes] :
         {std::pair{"text", chord.text}, std::pair{"reduced", chord.reduced},
          std::pair{"full", chord.full}}) {
      SCOPED_TRACE(::testing::PrintToString(chord.args) + " " + layout);
      std::vector<std::string> args = chord.args;
      // chord.txt is written again and again, so a save has to replace the older bytes completely:
      // the short text layout of one chord comes after the longer full layout of another.
      args.insert(args.end(), {"--save", layout, "chord.txt"});
      const result r = run(args);
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.out, report);
      EXPECT_EQ(read_file(dir_ + "/chord.txt"), bytes);
    }
  }
}

TEST_F(cli, save_to_dash_writes_the_raw_bytes_instead_of_the_report) {
  for (const saved_chord& chord : saved_chords) {
    for (const auto& [layout, bytes] :
         {std::pair{"text", chord.text}, std::pair{"reduced", chord.reduced},
          std::pair{"full", chord.full}}) {
      SCOPED_TRACE(::testing::PrintToString(chord.args) + " " + layout);
      std::vector<std::string> args = chord.args;
      args.insert(args.end(), {"--save", layout, "-"});
      const result r = run(args);
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
      // The layout's Windows-1251 bytes go out as they are, although the report is in UTF-8.
      EXPECT_EQ(r.out, bytes);
      EXPECT_EQ(access((dir_ + "/-").c_str(), F_OK), -1) << "no file named -";
    }
  }
}

TEST_F(cli, save_after_cycling_saves_the_final_fingering) {
  // Am7 starts as 0 1 0 2 0 0, and cycling moves string 3 from fret 0 to 2. The heading keeps the
  // name that was typed, even though the name command calls 0 1 2 2 0 0 plain Am.
  const result r = run({"build", "Am7", "--cycle", "3", "--save", "text", "-"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, CHORD_WORD "Am7 (E,B,G,D,A,E): (012200)\n");
}

TEST_F(cli, a_chord_name_that_does_not_parse_exits_1_with_the_programs_message) {
  // The message holds a Latin H and six Latin p among its Cyrillic letters, which it keeps;
  // this UTF-8 text was made from its Windows-1251 bytes, not typed.
  const std::string message =
      "zelkor-cli: Hе возможно pаспознать аккоpд.Возможно название аккоpда содеpжит ошибку, "
      "или данный аккоpд не поддеpживается\n";
  // "A " and " Am" show that blanks are not trimmed. An empty name is a chord that does not parse,
  // status 1, while leaving the name out is bad usage, status 2.
  for (const std::string name : {"Bb", "Dsus", "A+", "X", "", "A ", " Am"}) {
    SCOPED_TRACE("'" + name + "'");
    const result r = run({"build", name, "--save", "text", "never.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, message);
    EXPECT_EQ(access((dir_ + "/never.txt").c_str(), F_OK), -1) << "nothing saved";
  }
}

TEST_F(cli, bad_usage_exits_2_with_a_one_line_reason) {
  struct case_row {
    std::vector<std::string> args;
    std::string reason;  // a part of the message
  };
  // Start fret 10 is refused, while saved_chords uses 9. A chord name must fit Windows-1251: the
  // sharp sign and the emoji are good UTF-8 with no place there, while the byte FF cannot occur in
  // UTF-8 at all, so the two cases have different messages.
  const case_row rows[] = {
      {{}, "missing command"},
      {{"play"}, "unknown command 'play'"},
      {{"build", "A", "--loud"}, "unknown option '--loud'"},
      {{"build", "A", "--start-fret", "10"}, "start fret"},
      {{"build", "A", "--start-fret", "-1"}, "start fret"},
      {{"build", "A", "--cycle", "7"}, "1 to 6, not '7'"},
      {{"build", "A", "--cycle", "0"}, "1 to 6, not '0'"},
      {{"name", "0", "2", "2", "25", "0", "0"}, "string 4: a fret is x or 0..24, not '25'"},
      {{"name", "0", "2", "2"}, "got 3"},
      {{"build", "A", "--save", "png", "a.png"}, "unknown layout 'png'"},
      {{"build", "A", "--save", "text"}, "--save needs a file"},
      {{"build", "A", "--start-fret"}, "--start-fret needs"},
      {{"build"}, "build needs a chord name"},
      {{"build", "C\xE2\x99\xAF"}, "Windows-1251 cannot hold"},     // C♯
      {{"build", "\xF0\x9F\x8E\xB8"}, "Windows-1251 cannot hold"},  // an emoji
      {{"build", "A\xFF"}, "not valid UTF-8"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const result r = run(row.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("zelkor-cli: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(row.reason), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
  }
}

TEST_F(cli, a_file_that_cannot_be_written_exits_3_naming_its_full_path) {
  struct case_row {
    std::string file;        // as given, relative to the scratch folder or absolute
    std::string shown_path;  // relative to the scratch folder
    std::string reason;      // UTF-8
  };
  const case_row rows[] = {
      {"missing/chord.txt", "/missing/chord.txt", "нет такой папки"},
      {".", "/.", "это папка, а не файл"},
      {"plain/chord.txt", "/plain/chord.txt", "часть пути — не папка"},
  };
  // This file stands where the path needs a folder, which is a different error from a folder that
  // is missing.
  write_file(dir_ + "/plain", "a file, not a folder\n");
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.file);
    const result r = run({"name", "0", "2", "2", "2", "0", "0", "--save", "full", row.file});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "") << "no report for a chord that was not saved";
    EXPECT_EQ(r.err,
              "zelkor-cli: cannot write " + dir_ + row.shown_path + ": " + row.reason + "\n");
  }
}

// The guitar's, another instrument's and the song's commands save through the same last step:
// each names the file it could not write and prints no report for it.
TEST_F(cli, every_saving_command_names_the_file_it_cannot_write) {
  // The song has to be there and readable, so that the write is what fails.
  write_file(dir_ + "/song.cho", "{title: Evening}\n[C]Hello [G]world\n");
  const std::vector<std::string> commands[] = {
      {"build", "am7", "--save", "svg"},
      {"build", "--standard", "C", "--instrument", "ukulele", "--save", "chordpro"},
      {"song", "song.cho", "--save", "chordpro"},
  };
  for (std::vector<std::string> args : commands) {
    SCOPED_TRACE(::testing::PrintToString(args));
    args.push_back("missing/out");
    const result r = run(args);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "") << "no report for a file that was not saved";
    EXPECT_EQ(r.err, "zelkor-cli: cannot write " + dir_ + "/missing/out: нет такой папки\n");
  }
}

TEST_F(cli, a_full_standard_output_exits_3) {
  struct case_row {
    std::vector<std::string> args;
    std::string input;
  };
  // On Linux each write to /dev/full fails for lack of space. These outputs are short enough to
  // wait in a buffer, so the error may show only when it is flushed, and a program that did not
  // check that would exit with 0.
  const case_row rows[] = {
      {{"build", "am7"}, ""},
      {{"name", "0", "2", "2", "2", "0", "0", "--save", "reduced", "-"}, ""},
      {{"--help"}, ""},
      {{"name"}, "0 2 2 2 0 0\n"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.args));
    const result r = run(row.args, row.input, "/dev/full");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "zelkor-cli: cannot write standard output: нет места на диске\n");
  }
}

TEST_F(cli, help_and_version_exit_0) {
  const result help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: zelkor-cli build NAME", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--save LAYOUT FILE"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const result version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zelkor-cli " ZELKOR_VERSION "\n");
}

TEST_F(cli, batch_names_each_line_and_stops_at_a_bad_one) {
  struct case_row {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out, err;
  };
  // Without frets, name reads its fingerings from standard input. Unlike bad usage on the command
  // line, a bad line leaves output behind: the answers before it are printed along with status 2
  // and the message. Where the third of four lines is bad, the good fourth gets no answer.
  const case_row rows[] = {
      {{"name"}, "0 2 2 2 0 0\r\n0 1 2 2 0 0\r\nx x x x x x\r\n", 0, "A\nAm\nнеизвестен\n", ""},
      {{"name", "--incomplete"},
       "0 2 2 2 0 0\n0 1 0 2 3 0",
       0,
       "F#m7,A,A6,Amaj7,A+7,A7\nC,C6,Cmaj7,C+7,C7,Am7\n",
       ""},
      {{"name"}, "", 0, "", ""},
      {{"name"},
       "0 2 2 2 0 0\n0 1 2 2 0 0\n0 1 2 2 0\n0 2 2 2 0 0\n",
       2,
       "A\nAm\n",
       "zelkor-cli: line 3: six frets expected, found 5\n"},
      {{"name"},
       "0 2 2 2 0 0\n0 1 2 2 q 0\n",
       2,
       "A\n",
       "zelkor-cli: line 2: fret 5 is not x or a whole number from 0 to 24\n"},
      {{"name"},
       "0 2 2 2 0 0\n\n0 1 2 2 0 0\n",
       2,
       "A\n",
       "zelkor-cli: line 2: a blank line stands before more fingerings\n"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.input));
    const result r = run(row.args, row.input);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, row.err);
  }
}

// String 4 played open is D, and string 5 at fret 2 is B, two half-tones above A. The other
// strings are muted and so rule nothing out.
TEST_F(cli, batch_with_incomplete_lists_every_chord_holding_two_pitches) {
  // D and B alone: twenty-two chords hold both.
  const result r = run({"name", "--incomplete"}, "x x x 0 2 x\n");
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> names;
  std::istringstream list(r.out.substr(0, r.out.find('\n')));
  for (std::string name; std::getline(list, name, ',');) names.push_back(name);
  ASSERT_EQ(names.size(), 22u) << r.out;
  EXPECT_EQ(names.front(), "D6");
  EXPECT_EQ(names.back(), "Bdim");
}

}  // namespace
