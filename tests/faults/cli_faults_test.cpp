// SPDX-License-Identifier: GPL-3.0-or-later
// zelkor-cli, the real program, against file faults and bad input: a clear one-line message,
// the right exit status, nothing lost and no stray file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "construct/parser.h"
#include "export/save_file.h"
#include "export/unicode_text.h"
#include "faults/fault_places.h"
#include "faults/kill_saves.h"
#include "faults/run_program.h"
#include "model/cp1251_literal.h"
#include "support/text_codec.h"

namespace zelkor::faults {
namespace {

using zelkor_test::utf8_of;

const std::string cli = ZELKOR_CLI_PATH;

program_run run_cli(std::vector<std::string> args, std::string in = {}) {
  program_call call;
  call.program = cli;
  call.args = std::move(args);
  call.in = std::move(in);
  return run_program(call);
}

// Every failure is one line on standard error that begins with the program's name.
void expect_one_line_message(const program_run& r) {
  EXPECT_TRUE(r.err.starts_with("zelkor-cli: ")) << r.err;
  EXPECT_TRUE(r.err.ends_with('\n')) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "more than one line: " << r.err;
}

// What of a message a terminal would obey or show wrongly instead of printing it: bytes that
// are no UTF-8, the C1 controls, the bidirectional controls and the separators that end a
// line; empty when there is none.
std::string unshowable_in(const std::string& message) {
  const std::optional<std::vector<char32_t>> characters = decode_utf8(message);
  if (!characters) return "invalid UTF-8";
  for (const char32_t c : *characters) {
    if ((c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
        (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C ||
        c == 0x2028 || c == 0x2029 || c == 0x7F || (c < 0x20 && c != '\n')) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      return code;
    }
  }
  return {};
}

void expect_saved_nothing(const program_run& r, const fault_place& place,
                          const std::vector<std::string>& before) {
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(r.out, "") << "a report printed for a file that was not written reads as success";
  expect_one_line_message(r);
  EXPECT_NE(r.err.find(place.named_path()), std::string::npos)
      << "the full path is not named: " << r.err;
  EXPECT_NE(r.err.find(utf8_of(describe_error_code(place.error_code))), std::string::npos)
      << "the reason is not given: " << r.err;
  if (place.old_bytes) {
    EXPECT_EQ(file_bytes(place.path), place.old_bytes) << "the old file was changed";
  }
  if (!place.watched_folder.empty()) {
    EXPECT_EQ(folder_entries(place.watched_folder), before) << "a stray file was left";
  }
}

TEST(cli_faults, every_file_fault_fails_the_save_with_the_full_path) {
  // What the program saves, and the report it prints after saving.
  const std::string saved = run_cli({"build", "A", "--save", "reduced", "-"}).out;
  const std::string report = run_cli({"build", "A"}).out;
  ASSERT_FALSE(saved.empty());
  const std::string not_tried =
      for_each_fault([&](fault kind, const fault_place& place, scratch& dir) {
        SCOPED_TRACE(fault_name(kind));
        const program_call call =
            save_call(cli, {"build", "A", "--save", "reduced", place.path}, place, dir);
        const auto before = folder_entries(place.watched_folder);
        const program_run r = run_program(call);
        if (place.error_code != 0) {
          expect_saved_nothing(r, place, before);
        } else {
          EXPECT_EQ(r.status, 0) << r.err;
          EXPECT_EQ(r.err, "");
          if (place.standard_output == output::kept) {
            EXPECT_EQ(r.out, report);
          }
        }
        EXPECT_EQ(problems_after_save(place, before, saved, output_seen(place, r.out), report), "");
        return std::string();
      });
  // A machine that cannot offer a fault says so: the test then counts as skipped, not passed.
  if (!not_tried.empty()) GTEST_SKIP() << "not tried on this machine: " << not_tried;
}

// zelkor-cli killed at random moments while it saves a chord of 100,000 characters (a text
// layout of as many bytes): the file is the old one or the new one, whole, and nothing is left
// beside it.
// zelkor-cli started as a program of ours would be, into /dev/null, with the sanitizers' leak
// check off: a run killed while its exit looks for leaks leaves a report cut short ("Unable to
// get registers from thread"), which is not what the kill tests are about.
std::function<pid_t()> cli_starter(const std::vector<std::string>& args, bool own_group) {
  const char* sanitizer_options = std::getenv("ASAN_OPTIONS");
  const std::string no_leak_check = std::string("ASAN_OPTIONS=") +
                                    (sanitizer_options ? sanitizer_options : "") +
                                    ":detect_leaks=0";
  auto env = std::make_shared<std::vector<std::string>>();
  env->push_back(no_leak_check);
  for (char** e = environ; *e != nullptr; ++e) {
    if (!std::string_view(*e).starts_with("ASAN_OPTIONS=")) env->emplace_back(*e);
  }
  std::vector<std::string> all = {cli};
  all.insert(all.end(), args.begin(), args.end());
  return [all, env, own_group] {
    std::vector<char*> argv;
    for (const std::string& a : all) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : *env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      if (own_group) setpgid(0, 0);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execve(cli.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    return child;
  };
}

TEST(cli_faults, a_killed_save_leaves_the_old_or_the_new_file_whole) {
  scratch dir;
  const std::string folder = dir / "killed";
  make_folder(folder, 0755);
  const std::string target = folder + "/chord.txt";
  const std::string name = "Am" + std::string(100000, 'x');
  const std::string new_bytes = run_cli({"build", name, "--save", "text", "-"}).out;
  ASSERT_GT(new_bytes.size(), 100000u);
  const std::string old_bytes(200000, 'o');
  const auto start_save = cli_starter({"build", name, "--save", "text", target}, false);
  const kill_figures figures = kill_saves(folder, target, old_bytes, new_bytes, start_save, 300);
  std::cout << "killed zelkor-cli saves: " << figures.text() << '\n';
  EXPECT_GE(figures.kills, 150) << "most saves must be killed before they end";
  EXPECT_EQ(figures.mixed, 0) << figures.text();
  EXPECT_EQ(figures.stray, 0) << figures.text();
  EXPECT_EQ(figures.old + figures.fresh, figures.kills) << figures.text();
}

// zelkor-cli's whole process group killed while it saves, in each format that makes a file of
// some size: whatever temporary file the kill leaves, the next save into the folder removes.
TEST(cli_faults, a_killed_process_group_leaves_no_stray_file_after_the_next_save) {
  struct case_row {
    const char* format;
    std::string name;
    int rounds;
  };
  const case_row rows[] = {{"text", "Am" + std::string(100000, 'x'), 200},
                           {"svg", "Am", 100},
                           {"wav", "Am", 200}};
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.format);
    scratch dir;
    const std::string folder = dir / "killed";
    make_folder(folder, 0755);
    const std::string target = folder + "/chord";
    const std::string new_bytes = run_cli({"build", row.name, "--save", row.format, "-"}).out;
    ASSERT_FALSE(new_bytes.empty());
    const std::string old_bytes(new_bytes.size() + 1000, 'o');
    kill_options options;
    options.whole_group = true;
    options.next_save = [&] {
      const std::string other = folder + "/other.txt";
      EXPECT_EQ(run_cli({"build", "A", "--save", "text", other}).status, 0);
      std::remove(other.c_str());
    };
    const kill_figures figures =
        kill_saves(folder, target, old_bytes, new_bytes,
                   cli_starter({"build", row.name, "--save", row.format, target}, true),
                   row.rounds, options);
    std::cout << "killed zelkor-cli process groups saving " << row.format << ": "
              << figures.text() << '\n';
    EXPECT_GE(figures.kills, row.rounds / 2) << "most saves must be killed before they end";
    EXPECT_EQ(figures.mixed, 0) << figures.text();
    EXPECT_EQ(figures.stray_after_next, 0) << figures.text();
  }
}

// zelkor-cli saving a chord text of 120 KB over a hard-linked file of 200 KB, which it writes
// into itself: killed at random moments, or two of them at once with different chords.
TEST(cli_faults, saves_into_a_hard_linked_file_killed_or_at_once_never_mix_or_lose_it) {
  scratch dir;
  const std::string folder = dir / "linked";
  make_folder(folder, 0755);
  const std::string target = folder + "/chord.txt";
  const std::string long_name = "Am" + std::string(120000, 'x');
  const std::string short_name = "Dm" + std::string(60000, 'y');
  const std::string new_bytes = run_cli({"build", long_name, "--save", "text", "-"}).out;
  const std::string other_bytes = run_cli({"build", short_name, "--save", "text", "-"}).out;
  const std::string old_bytes(200 * 1024, 'o');
  write_file(target, old_bytes);
  ASSERT_EQ(link(target.c_str(), (folder + "/same-chord.txt").c_str()), 0);
  kill_options options;
  options.kept = {"same-chord.txt"};
  const kill_figures figures =
      kill_saves(folder, target, old_bytes, new_bytes,
                 cli_starter({"build", long_name, "--save", "text", target}, false), 300, options);
  std::cout << "killed zelkor-cli saves into a hard-linked file: " << figures.text() << '\n';
  EXPECT_GE(figures.kills, 150) << "most saves must be killed before they end";
  EXPECT_EQ(figures.lost(), 0) << figures.text();
  EXPECT_EQ(figures.stray, figures.backups) << figures.text();

  for (const std::string& entry : folder_entries(folder)) {
    if (entry != "chord.txt" && entry != "same-chord.txt") std::remove((folder + '/' + entry).c_str());
  }
  const auto first = cli_starter({"build", long_name, "--save", "text", target}, false);
  const auto second = cli_starter({"build", short_name, "--save", "text", target}, false);
  int mixed = 0, failed = 0, stray = 0;
  const int pairs = 100;
  for (int pair = 0; pair < pairs; ++pair) {
    write_file(target, old_bytes);
    for (pid_t child : {first(), second()}) {
      int status = 0;
      waitpid(child, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    const auto left = file_bytes(target);
    if (left != new_bytes && left != other_bytes) ++mixed;
    if (folder_entries(folder) != std::vector<std::string>{"chord.txt", "same-chord.txt"}) ++stray;
  }
  std::cout << "pairs of zelkor-cli saves into a hard-linked file at once: " << pairs << ", mixed "
            << mixed << ", failed " << failed << ", stray " << stray << '\n';
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(stray, 0);
}

// The user typed a relative path; the message still names the file in full.
TEST(cli_faults, a_relative_path_is_named_in_full) {
  scratch dir;
  std::string why;
  auto place = prepare(fault::missing_folder, dir, why);
  ASSERT_TRUE(place.has_value()) << why;
  const auto before = folder_entries(dir.path());
  program_call call;
  call.program = cli;
  call.folder = dir.path();
  call.args = {"name", "0", "2", "2", "2", "0", "0", "--save", "text", "no-such-folder/chord.txt"};
  expect_saved_nothing(run_program(call), *place, before);
}

// A line feed in a file name is spelled out, so it can neither split the message nor let the name
// forge a line of its own.
TEST(cli_faults, a_file_name_with_a_line_feed_keeps_the_message_on_one_line) {
  scratch dir;
  const program_run r =
      run_cli({"build", "A", "--save", "text", dir / "no-such-folder/a\nzelkor-cli: saved"});
  EXPECT_EQ(r.status, 3);
  expect_one_line_message(r);
}

// Nor can a file name reorder the message, drive the terminal or write invalid UTF-8 to it:
// each such character or byte is spelled out.
TEST(cli_faults, a_file_name_reaches_the_terminal_spelled_out) {
  struct case_row {
    const char* what;
    std::string name;
    std::string shown;
  };
  const case_row rows[] = {
      {"a right-to-left override", "chord\u202Etxt.exe", "chord\\xE2\\x80\\xAEtxt.exe"},
      {"a left-to-right isolate", "\u2066chord", "\\xE2\\x81\\xA6chord"},
      {"a C1 control sequence", "\u009B31mred", "\\xC2\\x9B31mred"},
      {"a C1 next line", "a\u0085zelkor-cli: saved", "a\\xC2\\x85zelkor-cli: saved"},
      {"a line separator", "a\u2028b", "a\\xE2\\x80\\xA8b"},
      {"bytes that are no UTF-8", "\xCB\xFF.txt", "\\xCB\\xFF.txt"},
      {"a sequence cut short", "ab\xE2\x80", "ab\\xE2\\x80"},
  };
  scratch dir;
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    const program_run r =
        run_cli({"build", "A", "--save", "text", dir / ("no-such-folder/" + row.name)});
    EXPECT_EQ(r.status, 3);
    expect_one_line_message(r);
    EXPECT_EQ(unshowable_in(r.err), "") << r.err;
    EXPECT_NE(r.err.find("/no-such-folder/" + row.shown + ": "), std::string::npos) << r.err;
  }
}

TEST(cli_faults, a_full_standard_output_is_reported) {
  struct case_row {
    const char* what;
    std::vector<std::string> args;
  };
  const case_row rows[] = {
      {"saved bytes to standard output", {"build", "Am", "--save", "full", "-"}},
      {"the build report", {"build", "Am"}},
      {"a batch of answers", {"name"}},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    program_call call;
    call.program = cli;
    call.args = row.args;
    call.in = "0 2 2 2 0 0\n";
    call.stdout_file = "/dev/full";
    const program_run r = run_program(call);
    EXPECT_EQ(r.status, 3) << r.err;
    expect_one_line_message(r);
    EXPECT_NE(r.err.find(utf8_of(describe_error_code(ENOSPC))), std::string::npos) << r.err;
  }
}

// A standard stream closed before the program starts (<&-, >&-): the message says which one
// and why, worded as the read or the write that failed.
TEST(cli_bad_input, closed_standard_streams_are_named_with_the_real_reason) {
  struct stream_row {
    const char* what;
    std::vector<std::string> args;
    bool stdin_closed;
    bool stdout_closed;
    int status;
    std::string message;
  };
  const stream_row rows[] = {
      {"name <&-", {"name"}, true, false, 2,
       "zelkor-cli: cannot read standard input: " + utf8_of("файл не открыт для чтения"_cp1251)},
      {"name --standard --instrument ukulele <&-", {"name", "--standard", "--instrument", "ukulele"},
       true, false, 2,
       "zelkor-cli: cannot read standard input: " + utf8_of("файл не открыт для чтения"_cp1251)},
      {"--save text /dev/stdout >&-", {"build", "A", "--save", "text", "/dev/stdout"}, false, true,
       3, "zelkor-cli: cannot write /dev/stdout: " + utf8_of("файл не открыт для записи"_cp1251)},
      {"--save text /dev/fd/1 >&-", {"build", "A", "--save", "text", "/dev/fd/1"}, false, true,
       3, "zelkor-cli: cannot write /dev/fd/1: " + utf8_of("файл не открыт для записи"_cp1251)},
      {"the report >&-", {"build", "A"}, false, true, 3,
       "zelkor-cli: cannot write standard output: " +
           utf8_of("файл не открыт для записи"_cp1251)},
  };
  for (const stream_row& row : rows) {
    SCOPED_TRACE(row.what);
    program_call call;
    call.program = cli;
    call.args = row.args;
    call.stdin_closed = row.stdin_closed;
    call.stdout_closed = row.stdout_closed;
    const program_run r = run_program(call);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, row.status) << r.err;
    EXPECT_EQ(r.err, row.message + '\n');
  }
}

struct case_row {
  const char* what;
  std::vector<std::string> args;
  std::string in;
  int status;
  std::string out;       // exactly what standard output must hold
  std::string err_part;  // what the one-line message must contain; empty for no message
};

void expect_row(const case_row& row) {
  SCOPED_TRACE(row.what);
  const program_run r = run_cli(row.args, row.in);
  EXPECT_EQ(unshowable_in(r.err), "") << r.err;
  EXPECT_EQ(r.signal, 0);
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.status, row.status) << r.err;
  EXPECT_EQ(r.out, row.out);
  if (row.err_part.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    expect_one_line_message(r);
    EXPECT_NE(r.err.find(row.err_part), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 400u) << "the message repeats the whole input";
  }
}

std::string build_report_head(const std::string& chord_utf8, const char* tones) {
  return "chord: " + chord_utf8 + "\ntones: " + tones + "\n";
}

TEST(cli_bad_input, chord_names) {
  const std::string not_parsed = utf8_of(parse_failure_message);
  const std::string long_good = "Am" + std::string(9998, 'x');
  const case_row rows[] = {
      {"an empty name", {"build", ""}, "", 1, "", not_parsed},
      {"10,000 characters that read as Am", {"build", long_good}, "", 0, "", ""},
      {"10,000 characters that name nothing",
       {"build", std::string(10000, 'A')},
       "",
       1,
       "",
       not_parsed},
      {"a control character", {"build", "A\x01m"}, "", 2, "", "\\x01"},
      {"a tab after the name", {"build", "Am\t"}, "", 2, "", "\\x09"},
      {"a line feed inside", {"build", "A\nm"}, "", 2, "", "\\x0A"},
      {"a sharp sign from outside the code page", {"build", "C\u266F"}, "", 2, "", "Windows-1251"},
      {"a face from outside the code page", {"build", "A\U0001F600"}, "", 2, "", "Windows-1251"},
      {"a combining accent", {"build", "Am\u0301"}, "", 2, "", "Windows-1251"},
      {"bytes that are not UTF-8", {"build", "Am\xC0\xC1"}, "", 2, "", "'Am\\xC0\\xC1'"},
      // Characters a terminal obeys, shown as their bytes, as the control bytes are.
      {"a C1 control sequence introducer", {"build", "Am\u009B2J"}, "", 2, "", "'Am\\xC2\\x9B2J'"},
      {"a C1 next line", {"build", "A\u0085m"}, "", 2, "", "'A\\xC2\\x85m'"},
      {"a right-to-left override",
       {"build", "Am\u202E7"},
       "",
       2,
       "",
       "'Am\\xE2\\x80\\xAE7'"},
      {"a right-to-left isolate", {"build", "\u2067Am"}, "", 2, "", "'\\xE2\\x81\\xA7Am'"},
      {"the standard notation's name with an override",
       {"build", "--standard", "C\u202Em"},
       "",
       1,
       "",
       "'C\\xE2\\x80\\xAEm'"},
      {"the standard notation's name not UTF-8",
       {"build", "--standard", "C\x9B"},
       "",
       2,
       "",
       "'C\\x9B'"},
      {"an unknown option with a paragraph separator",
       {"build", "A", "--x\u2029"},
       "",
       2,
       "",
       "'--x\\xE2\\x80\\xA9'"},
  };
  for (const case_row& row : rows) {
    if (row.status == 0) {  // the report is long: only its head is checked
      SCOPED_TRACE(row.what);
      const program_run r = run_cli(row.args);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_TRUE(r.out.starts_with(build_report_head(row.args[1], "A C E E")))
          << r.out.substr(0, 80);
      continue;
    }
    expect_row(row);
  }
}

// Every character of the code page's upper half, typed in UTF-8 as a terminal sends it: after
// a name it is a leftover (kept in the chord text, shown back in UTF-8), before it no chord.
// The same bytes raw are no UTF-8 and are refused as such.
TEST(cli_bad_input, every_character_of_the_code_page_upper_half) {
  const std::string not_parsed = utf8_of(parse_failure_message);
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (b == 0x98) continue;  // the one byte that Windows-1251 leaves undefined
    const std::string raw(1, static_cast<char>(b));
    const std::string typed = utf8_of(raw);
    SCOPED_TRACE("byte " + std::to_string(b) + " typed as " + typed);

    const program_run after = run_cli({"build", "Am" + typed});
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_TRUE(after.out.starts_with(build_report_head("Am" + typed, "A C E E"))) << after.out;

    const program_run before = run_cli({"build", typed + "Am"});
    EXPECT_EQ(before.status, 1);
    EXPECT_NE(before.err.find(not_parsed), std::string::npos) << before.err;

    const program_run bare = run_cli({"build", "Am" + raw});
    EXPECT_EQ(bare.status, 2);
    EXPECT_NE(bare.err.find("UTF-8"), std::string::npos) << bare.err;
  }
}

TEST(cli_bad_input, frets_and_numbers_out_of_range) {
  const case_row rows[] = {
      {"a fret above 24", {"name", "0", "25", "2", "2", "0", "0"}, "", 2, "", "'25'"},
      {"a negative fret", {"name", "0", "-2", "2", "2", "0", "0"}, "", 2, "", "-2"},
      {"a fret past every integer",
       {"name", "0", "99999999999999999999", "2", "2", "0", "0"},
       "",
       2,
       "",
       "99999999"},
      {"an empty fret", {"name", "0", "", "2", "2", "0", "0"}, "", 2, "", "''"},
      {"a fret with a sign", {"name", "+1", "2", "2", "2", "0", "0"}, "", 2, "", "'+1'"},
      {"a fret in hex", {"name", "0x1", "2", "2", "2", "0", "0"}, "", 2, "", "'0x1'"},
      {"five frets", {"name", "0", "2", "2", "2", "0"}, "", 2, "", "got 5"},
      {"seven frets", {"name", "0", "2", "2", "2", "0", "0", "0"}, "", 2, "", "got 7"},
      {"the highest fret",
       {"name", "24", "x", "x", "x", "x", "x"},
       "",
       0,
       utf8_of(unknown_chord_text) + "\n",
       ""},
      {"start fret 10", {"build", "A", "--start-fret", "10"}, "", 2, "", "'10'"},
      {"start fret -1", {"build", "A", "--start-fret", "-1"}, "", 2, "", "'-1'"},
      {"start fret past every integer",
       {"build", "A", "--start-fret", "4294967305"},
       "",
       2,
       "",
       "4294967305"},
      {"cycle string 0", {"build", "A", "--cycle", "0"}, "", 2, "", "'0'"},
      {"cycle string 7", {"build", "A", "--cycle", "7"}, "", 2, "", "'7'"},
      {"a layout that does not exist", {"build", "A", "--save", "pdf", "-"}, "", 2, "", "'pdf'"},
      {"--save without a file", {"build", "A", "--save", "text"}, "", 2, "", "--save"},
  };
  for (const case_row& row : rows) expect_row(row);
}

TEST(cli_bad_input, standard_input_with_a_line_of_a_megabyte) {
  const std::string megabyte(1 << 20, ' ');
  const std::string a = "A\n";
  const case_row rows[] = {
      {"a fingering followed by a megabyte of blanks",
       {"name"},
       "0 2 2 2 0 0" + megabyte + "\n0 1 2 2 0 0\n",
       0,
       a + "Am\n",
       ""},
      {"a megabyte of blanks before a fingering", {"name"}, megabyte + "0 2 2 2 0 0\n", 0, a, ""},
      {"a megabyte of letters",
       {"name"},
       "0 2 2 2 0 0\n" + std::string(1 << 20, 'q') + "\n",
       2,
       a,
       "line 2"},
      {"a megabyte of digits", {"name"}, std::string(1 << 20, '7') + "\n", 2, "", "line 1"},
      {"a megabyte line without a line feed",
       {"name"},
       std::string(1 << 20, '\t') + "0 2 2 2 0 0",
       0,
       a,
       ""},
      {"a blank line between fingerings", {"name"}, "0 2 2 2 0 0\n\n0 2 2 2 0 0\n", 2, a, "line 2"},
  };
  for (const case_row& row : rows) expect_row(row);
}

// Many short lines, far more than one read or one write holds: one answer per line, in order.
TEST(cli_bad_input, a_long_batch_answers_every_line) {
  std::string in;
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    in += i % 2 == 0 ? "0 2 2 2 0 0\n" : "x x x x x x\r\n";
    expected += i % 2 == 0 ? "A\n" : utf8_of(unknown_chord_text) + "\n";
  }
  const program_run r = run_cli({"name"}, in);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out == expected) << "the answers differ from one per line";
}

}  // namespace
}  // namespace zelkor::faults
