// SPDX-License-Identifier: GPL-3.0-or-later
// The ChordPro, SVG and WAV writers against every file fault, through the library and through
// zelkor-cli: the error names the full path, an existing file keeps its bytes, no stray file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "export/chord_box.h"
#include "export/chordpro.h"
#include "export/save_file.h"
#include "faults/fault_places.h"
#include "faults/run_program.h"
#include "sound/wav.h"
#include "support/text_codec.h"

namespace zelkor::faults {
namespace {

const fingering am{{0, 1, 2, 2, 0, muted}};

struct writer_row {
  const char* format;  // the word after zelkor-cli's --save
  std::string bytes;   // what the library writes for A minor
};

std::vector<writer_row> writers() {
  return {
      {"chordpro", chordpro_song("Am", am).bytes},
      {"svg", chord_box_svg(plain_chord_box("Am", am)).bytes},
      {"wav", strum_wav(am).value_or("")},
  };
}

// Every row of the file-fault table this machine can offer, for each new format, through
// the library: a failure names the full path and loses nothing, a success (standard output,
// kept attributes, links) saves the format's bytes as the row wants them.
TEST(export_faults, every_writer_meets_every_file_fault_as_the_text_layouts_do) {
  std::string not_tried;
  for (const writer_row& writer : writers()) {
    SCOPED_TRACE(writer.format);
    ASSERT_FALSE(writer.bytes.empty());
    not_tried += for_each_fault([&](fault kind, const fault_place& place, scratch&) {
      SCOPED_TRACE(fault_name(kind));
      std::string why;
      const auto before = folder_entries(place.watched_folder);
      std::string report;
      const std::optional<std::string> piped = run_in_place(
          place,
          [&] {
            const auto error = save_bytes(place.path, writer.bytes);
            report = error ? std::to_string(error->error_code) + ' ' + error->path : "0 ";
          },
          why);
      if (!piped) return why;
      const std::string expected =
          place.error_code == 0 ? "0 "
                                : std::to_string(place.error_code) + ' ' + place.named_path();
      EXPECT_EQ(report, expected);
      EXPECT_EQ(problems_after_save(place, before, writer.bytes, output_seen(place, *piped)), "");
      return std::string();
    });
  }
  if (!not_tried.empty()) GTEST_SKIP() << "not tried on this machine: " << not_tried;
}

#ifdef ZELKOR_CLI_PATH
const std::string cli = ZELKOR_CLI_PATH;

// The same rows through zelkor-cli --save FORMAT: a failure is one line and status 3 with no
// report, a success the report after the saved bytes.
// What zelkor-cli prints to standard output for `args`.
std::string cli_output(const std::vector<std::string>& args) {
  program_call call;
  call.program = cli;
  call.args = args;
  return run_program(call).out;
}

TEST(export_faults, zelkor_cli_meets_every_file_fault_with_every_new_format) {
  const std::vector<std::string> name_am = {"name", "0", "1", "2", "2", "0", "x"};
  const std::string report = cli_output(name_am);
  std::string not_tried;
  for (const writer_row& writer : writers()) {
    SCOPED_TRACE(writer.format);
    std::vector<std::string> to_stdout = name_am;
    to_stdout.insert(to_stdout.end(), {"--save", writer.format, "-"});
    const std::string saved = cli_output(to_stdout);
    ASSERT_FALSE(saved.empty());
    not_tried += for_each_fault([&](fault kind, const fault_place& place, scratch& dir) {
      SCOPED_TRACE(fault_name(kind));
      std::vector<std::string> args = name_am;
      args.insert(args.end(), {"--save", writer.format, place.path});
      const auto before = folder_entries(place.watched_folder);
      const program_run r = run_program(save_call(cli, args, place, dir));
      EXPECT_EQ(r.signal, 0);
      if (place.error_code != 0) {
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(r.out, "") << "a report printed for a file that was not written reads as success";
        EXPECT_TRUE(r.err.starts_with("zelkor-cli: cannot write ")) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "more than one line: " << r.err;
        EXPECT_NE(r.err.find(place.named_path()), std::string::npos)
            << "the full path is not named";
        EXPECT_NE(r.err.find(zelkor_test::utf8_of(describe_error_code(place.error_code))),
                  std::string::npos)
            << "the reason is not given: " << r.err;
      } else {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
      }
      EXPECT_EQ(problems_after_save(place, before, saved, output_seen(place, r.out), report), "");
      return std::string();
    });
  }
  if (!not_tried.empty()) GTEST_SKIP() << "not tried on this machine: " << not_tried;
}

// A name the format cannot carry is refused before any file is touched.
TEST(export_faults, a_refused_chord_name_leaves_the_old_file_as_it_was) {
  struct case_row {
    const char* what;
    std::string name;
    std::string message;
  };
  const std::string too_long =
      " cannot go into a ChordPro file: it takes %1 bytes in UTF-8, and the programs that read a "
      "ChordPro file take names of at most 25\n";
  const auto too_long_by = [&](const std::string& shown, int bytes) {
    std::string message = "zelkor-cli: the chord name '" + shown + "'" + too_long;
    message.replace(message.find("%1"), 2, std::to_string(bytes));
    return message;
  };
  const case_row rows[] = {
      {"a brace",
       "Am}",
       "zelkor-cli: the chord name 'Am}' cannot go into a ChordPro file: it holds '}'\n"},
      // chordii aborts on a name of 26 bytes or more.
      {"26 bytes", "Am" + std::string(24, 'x'), too_long_by("Am" + std::string(24, 'x'), 26)},
      {"13 Cyrillic letters, 26 bytes", "AmДДДДДДДДДДДД", too_long_by("AmДДДДДДДДДДДД", 26)},
      {"10,000 bytes", "Am" + std::string(9998, 'x'),
       too_long_by("Am" + std::string(58, 'x') + "...", 10000)},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    scratch dir;
    const std::string path = dir / "song.cho";
    std::ofstream(path) << "{title: mine}\n";
    program_call call;
    call.program = cli;
    call.args = {"build", row.name, "--save", "chordpro", path};
    const program_run r = run_program(call);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, row.message);
    EXPECT_EQ(file_bytes(path), "{title: mine}\n");
    EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"song.cho"}));
  }
}

// The longest name ChordPro readers take is written.
TEST(export_faults, a_name_of_the_longest_length_is_written) {
  scratch dir;
  const std::string path = dir / "song.cho";
  const std::string name = "Am" + std::string(23, 'x');
  program_call call;
  call.program = cli;
  call.args = {"build", name, "--save", "chordpro", path};
  const program_run r = run_program(call);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(file_bytes(path), "{define: " + name + " base-fret 1 frets 0 0 2 2 1 0}\n[" + name + "]\n");
}
#endif

}  // namespace
}  // namespace zelkor::faults
