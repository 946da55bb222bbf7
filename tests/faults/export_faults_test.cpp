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

// Runs `body` for every fault this machine can offer; returns what it could not try.
std::string for_each_fault(const std::function<void(fault, const fault_place&, scratch&)>& body) {
  std::string not_tried;
  for (fault kind : every_fault()) {
    SCOPED_TRACE(fault_name(kind));
    scratch dir;
    std::string why;
    const std::optional<fault_place> place = prepare(kind, dir, why);
    if (!place) {
      not_tried += std::string(fault_name(kind)) + " (" + why + ") ";
      continue;
    }
    body(kind, *place, dir);
  }
  return not_tried;
}

void expect_nothing_lost(const fault_place& place, const std::vector<std::string>& before) {
  if (place.old_bytes) {
    EXPECT_EQ(file_bytes(place.path), place.old_bytes) << "the old file was changed";
  }
  if (!place.watched_folder.empty()) {
    EXPECT_EQ(folder_entries(place.watched_folder), before) << "a stray file was left";
  }
}

TEST(export_faults, every_writer_reports_every_fault_with_the_full_path_and_loses_nothing) {
  std::string not_tried;
  for (const writer_row& writer : writers()) {
    SCOPED_TRACE(writer.format);
    ASSERT_FALSE(writer.bytes.empty());
    not_tried += for_each_fault([&](fault, const fault_place& place, scratch&) {
      const auto before = folder_entries(place.watched_folder);
      const auto body = [&] {
        const auto error = save_bytes(place.path, writer.bytes);
        return error ? std::to_string(error->error_code) + ' ' + error->path : std::string("0 ");
      };
      std::string why;
      const auto report = place.unprivileged ? run_as_user(body, why) : body();
      ASSERT_TRUE(report.has_value()) << why;
      EXPECT_EQ(*report, std::to_string(place.error_code) + ' ' + place.path)
          << "errno " << place.error_code << " is " << std::strerror(place.error_code);
      expect_nothing_lost(place, before);
    });
  }
  if (!not_tried.empty()) GTEST_SKIP() << "not tried on this machine: " << not_tried;
}

#ifdef ZELKOR_CLI_PATH
const std::string cli = ZELKOR_CLI_PATH;

// The ordinary user may not be able to enter the build tree: a copy of the program in the
// scratch folder, which it can.
std::string copy_for_user(const scratch& dir) {
  const std::string copy = dir / "zelkor-cli";
  std::filesystem::copy_file(cli, copy);
  std::filesystem::permissions(copy, std::filesystem::perms(0755));
  return copy;
}

TEST(export_faults, zelkor_cli_fails_every_new_format_with_one_line_and_status_3) {
  std::string not_tried;
  for (const writer_row& writer : writers()) {
    SCOPED_TRACE(writer.format);
    not_tried += for_each_fault([&](fault, const fault_place& place, scratch& dir) {
      const auto before = folder_entries(place.watched_folder);
      program_call call;
      call.program = place.unprivileged ? copy_for_user(dir) : cli;
      call.args = {"name", "0", "1", "2", "2", "0", "x", "--save", writer.format, place.path};
      call.unprivileged = place.unprivileged;
      const program_run r = run_program(call);
      EXPECT_EQ(r.signal, 0);
      EXPECT_EQ(r.status, 3) << r.err;
      EXPECT_EQ(r.out, "") << "a report printed for a file that was not written reads as success";
      EXPECT_TRUE(r.err.starts_with("zelkor-cli: cannot write ")) << r.err;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "more than one line: " << r.err;
      EXPECT_NE(r.err.find(place.path), std::string::npos) << "the full path is not named";
      EXPECT_NE(r.err.find(zelkor_test::utf8_of(describe_error_code(place.error_code))),
                std::string::npos)
          << "the reason is not given: " << r.err;
      expect_nothing_lost(place, before);
    });
  }
  if (!not_tried.empty()) GTEST_SKIP() << "not tried on this machine: " << not_tried;
}

// A name the format cannot carry is refused before any file is touched.
TEST(export_faults, a_refused_chord_name_leaves_the_old_file_as_it_was) {
  scratch dir;
  const std::string path = dir / "song.cho";
  std::ofstream(path) << "{title: mine}\n";
  program_call call;
  call.program = cli;
  call.args = {"build", "Am}", "--save", "chordpro", path};
  const program_run r = run_program(call);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err,
            "zelkor-cli: the chord name 'Am}' cannot go into a ChordPro file: it holds '}'\n");
  EXPECT_EQ(file_bytes(path), "{title: mine}\n");
  EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"song.cho"}));
}
#endif

}  // namespace
}  // namespace zelkor::faults
