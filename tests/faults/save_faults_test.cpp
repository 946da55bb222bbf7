// SPDX-License-Identifier: GPL-3.0-or-later
// Saving into places that refuse: the error names the full path, an existing file keeps its
// bytes and no temporary file is left beside the target. Saving into places where a careless
// save does harm: the file keeps what it carries, links and open files are taken as they are.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "export/save_file.h"
#include "faults/fault_places.h"
#include "faults/kill_saves.h"

namespace zelkor::faults {
namespace {

const fingering start_up{{0, 2, 2, 2, 0, 0}};

// "errno path" as one string, so that a forked child can hand the result back.
std::string save_and_report(const std::string& path) {
  const auto error = save_bytes(path, render_layout(layout::reduced, "A", start_up));
  if (!error) return "0 ";
  return std::to_string(error->error_code) + ' ' + error->path;
}

TEST(save_faults, every_fault_is_reported_with_the_full_path_and_loses_nothing) {
  const std::string saved = render_layout(layout::reduced, "A", start_up);
  const std::string not_tried = for_each_fault([&](fault kind, const fault_place& place, scratch&) {
    SCOPED_TRACE(fault_name(kind));
    std::string why;
    const auto before = folder_entries(place.watched_folder);

    std::string report;
    const std::optional<std::string> piped = run_in_place(
        place, [&] { report = save_and_report(place.path); }, why);
    if (!piped) return why;

    if (place.error_code == 0) {
      EXPECT_EQ(report, "0 ");
    } else {
      const std::string expected = std::to_string(place.error_code) + ' ' + place.named_path();
      EXPECT_EQ(report, expected) << "errno " << place.error_code << " is "
                                  << std::strerror(place.error_code);
      if (!place.watched_folder.empty()) {
        EXPECT_EQ(folder_entries(place.watched_folder), before) << "a stray file was left";
      }
      // The user reads the reason in the program's language, not the C library's English.
      EXPECT_NE(describe_error_code(place.error_code), std::strerror(place.error_code));
    }
    if (place.old_bytes) {
      EXPECT_EQ(file_bytes(place.path), place.old_bytes) << "the old file was changed";
    }
    EXPECT_EQ(problems_after_save(place, before, saved, output_seen(place, *piped)), "");
    return std::string();
  });
  // A machine that cannot offer a fault says so: the test then counts as skipped, not passed.
  if (!not_tried.empty()) GTEST_SKIP() << "not tried on this machine: " << not_tried;
}

// The same places work once the fault is gone: the rows above fail for the fault, not for a
// broken set-up. (A read-only file becomes writable, a missing folder is made.)
TEST(save_faults, the_places_accept_a_save_once_the_fault_is_mended) {
  struct case_row {
    fault kind;
    void (*mend)(const fault_place&);
  };
  const case_row rows[] = {
      {fault::missing_folder,
       [](const fault_place& p) {
         std::filesystem::create_directory(std::filesystem::path(p.path).parent_path());
       }},
      {fault::read_only_file, [](const fault_place& p) { chmod(p.path.c_str(), 0644); }},
      {fault::unwritable_folder,
       [](const fault_place& p) {
         chmod(std::filesystem::path(p.path).parent_path().c_str(), 0777);
       }},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(fault_name(row.kind));
    scratch dir;
    std::string why;
    const auto place = prepare(row.kind, dir, why);
    ASSERT_TRUE(place.has_value()) << why;
    row.mend(*place);
    const auto body = [&] { return save_and_report(place->path); };
    const auto report = place->unprivileged ? run_as_user(body, why) : body();
    ASSERT_TRUE(report.has_value()) << why;
    EXPECT_EQ(*report, "0 ");
    EXPECT_EQ(file_bytes(place->path), render_layout(layout::reduced, "A", start_up));
  }
}

// How many saves through which temporary file a kill test kills.
struct kill_row {
  const char* what;
  bool nameless;  // the nameless temporary file, or the named one kept for file systems without it
  int rounds;
};

// A megabyte chord text saved over a megabyte of other bytes, in a fresh folder "killed" that
// holds the target chord.txt and nothing else, through the temporary file `nameless` says.
struct killed_save {
  explicit killed_save(bool nameless_temporary) : nameless(nameless_temporary) {
    make_folder(folder, 0755);
  }

  // kill_saves over the folder, `rounds` kills. With options.whole_group the saver leads a
  // process group of its own, as the kill of the whole group needs.
  kill_figures kill(int rounds, const kill_options& options = {}) const {
    const auto start_save = [&] {
      const pid_t child = fork();
      if (child == 0) {
        if (options.whole_group) setpgid(0, 0);
        const auto error = save_bytes(target, new_bytes, save_options{nameless});
        _exit(error ? 1 : 0);
      }
      return child;
    };
    return kill_saves(folder, target, old_bytes, new_bytes, start_save, rounds, options);
  }

  const bool nameless;
  const scratch dir;
  const std::string folder = dir / "killed";
  const std::string target = folder + "/chord.txt";
  const std::string old_bytes = std::string(1 << 20, 'o');
  const std::string new_bytes =
      render_layout(layout::text, std::string(1 << 20, 'n'), start_up);
};

// A save of a megabyte killed at random moments, hundreds of times: the file is always the
// old one or the new one, whole, and the nameless temporary file leaves nothing beside it. The
// named temporary file, kept for file systems without nameless ones, is whole too, but a kill
// while it is written leaves it behind: its figures are printed beside the others.
TEST(save_faults, a_save_killed_in_the_middle_leaves_the_old_or_the_new_file_whole) {
  const kill_row rows[] = {{"nameless temporary file", true, 300},
                           {"named temporary file", false, 100}};
  for (const kill_row& row : rows) {
    SCOPED_TRACE(row.what);
    const killed_save save(row.nameless);
    const kill_figures figures = save.kill(row.rounds);
    std::cout << "killed saves through a " << row.what << ": " << figures.text() << '\n';
    EXPECT_GE(figures.kills, row.rounds / 2) << "most saves must be killed before they end";
    EXPECT_EQ(figures.mixed, 0) << figures.text();
    EXPECT_EQ(figures.old + figures.fresh, figures.kills) << figures.text();
    if (row.nameless) {
      EXPECT_EQ(figures.stray, 0) << figures.text();
    }
  }
}

// The saver's whole process group killed at random moments, as a terminal's Ctrl+C or a
// logout kills it, the helper that links and renames the temporary file with it: a temporary
// file may be left beside the target, and the next save into the folder removes it.
TEST(save_faults, a_temporary_left_by_a_killed_process_group_goes_with_the_next_save) {
  const kill_row rows[] = {{"nameless temporary file", true, 300},
                           {"named temporary file", false, 150}};
  for (const kill_row& row : rows) {
    SCOPED_TRACE(row.what);
    const killed_save save(row.nameless);
    kill_options options;
    options.whole_group = true;
    options.next_save = [&] {
      const std::string other = save.folder + "/other.txt";
      EXPECT_EQ(save_bytes(other, "next\n", save_options{row.nameless}), std::nullopt);
      std::remove(other.c_str());
    };
    const kill_figures figures = save.kill(row.rounds, options);
    std::cout << "process groups killed while saving through a " << row.what << ": "
              << figures.text() << '\n';
    EXPECT_GE(figures.kills, row.rounds / 2) << "most saves must be killed before they end";
    EXPECT_EQ(figures.mixed, 0) << figures.text();
    EXPECT_EQ(figures.stray_after_next, 0) << figures.text();
  }
}

// What the next save removes is provably a temporary file of an earlier save of the same user
// that died: anything else in the folder stays, whatever its name.
TEST(save_faults, the_next_save_removes_nothing_that_is_not_an_abandoned_temporary_file) {
  scratch dir;
  const std::string folder = dir / "mixed";
  make_folder(folder, 0755);
  // A process id that no process has any more.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = ".zelkor-" + std::to_string(gone) + "-";
  const std::string alive = ".zelkor-" + std::to_string(getppid()) + "-";
  struct case_row {
    std::string name;
    const char* what;  // "file", "link", "folder", "linked", "held", "foreign"
    bool removed;
  };
  const std::vector<case_row> rows = {
      {dead + "a8Zq0x", "file", true},
      {dead + "b8Zq0x", "linked", false},  // a second name: someone kept it
      {dead + "c8Zq0x", "link", false},    // a link, not a file of ours
      {dead + "d8Zq0x", "folder", false},
      {dead + "e8Zq0x", "held", false},     // locked by a live save of another process
      {dead + "f8Zq0x", "foreign", false},  // another user's
      {alive + "g8Zq0x", "file", false},    // its saver may still run
      {".zelkor-h8Zq0x", "file", false},    // the names of earlier versions tell no saver
      {dead + "i8Zq0", "file", false},
      {dead + "j8Zq0x.txt", "file", false},
      {"zelkor-" + std::to_string(gone) + "-k8Zq0x", "file", false},
      {dead.substr(0, dead.size() - 1) + "x-l8Zq0x", "file", false},
  };
  std::vector<int> held;
  for (const case_row& row : rows) {
    const std::string path = folder + '/' + row.name;
    const std::string what = row.what;
    if (what == "folder") {
      make_folder(path, 0755);
    } else if (what == "link") {
      ASSERT_EQ(symlink((folder + "/chord.txt").c_str(), path.c_str()), 0);
    } else {
      write_file(path, "new content of a killed save\n");
    }
    if (what == "linked") {
      ASSERT_EQ(link(path.c_str(), (dir / "second-name").c_str()), 0);
    }
    if (what == "held") {
      held.push_back(open(path.c_str(), O_RDONLY | O_CLOEXEC));
      ASSERT_EQ(flock(held.back(), LOCK_EX), 0);
    }
    if (what == "foreign") {
      if (geteuid() != 0) continue;
      ASSERT_EQ(chown(path.c_str(), stranger_id, stranger_id), 0);
    }
  }
  EXPECT_EQ(save_bytes(folder + "/chord.txt", "A\n"), std::nullopt);
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.name);
    struct stat st {};
    EXPECT_EQ(lstat((folder + '/' + row.name).c_str(), &st) != 0, row.removed);
  }
  for (int fd : held) close(fd);
}

// A copy of the old content that a killed save left is removed by the next save into the
// folder only when its file still holds exactly those bytes: any other may be all that is left
// of the old content.
TEST(save_faults, the_next_save_removes_only_copies_of_an_old_content_that_their_file_holds) {
  scratch dir;
  const std::string folder = dir / "copies";
  make_folder(folder, 0755);
  write_file(folder + "/song.txt", "the old content\n");
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = "song.txt.zelkor-old-" + std::to_string(gone);
  struct case_row {
    std::string name;
    std::string bytes;
    bool removed;
  };
  const case_row rows[] = {
      {dead, "the old content\n", true},
      {dead + "-2", "the old content\n", true},
      {"other.txt.zelkor-old-" + std::to_string(gone), "the old content\n", false},  // no file
      {"song.txt.zelkor-old-" + std::to_string(getppid()), "the old content\n", false},
      {dead + "-3x", "the old content\n", false},
  };
  for (const case_row& row : rows) write_file(folder + '/' + row.name, row.bytes);
  // A copy whose file changed since: a save killed while it wrote the file.
  write_file(folder + "/chord.txt", "new and old mixed\n");
  write_file(folder + "/chord.txt.zelkor-old-" + std::to_string(gone), "the whole old chord\n");
  EXPECT_EQ(save_bytes(folder + "/next.txt", "A\n"), std::nullopt);
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(access((folder + '/' + row.name).c_str(), F_OK) != 0, row.removed);
  }
  EXPECT_EQ(file_bytes(folder + "/chord.txt.zelkor-old-" + std::to_string(gone)),
            "the whole old chord\n");
}

// A file with a second name is written into itself. Killed at random moments, its saves
// leave the old content, the new one, or, with the old content whole beside it, something to
// restore: never the old content gone and the new one incomplete.
TEST(save_faults, a_killed_save_into_a_hard_linked_file_always_leaves_the_old_content_somewhere) {
  scratch dir;
  const std::string folder = dir / "linked";
  make_folder(folder, 0755);
  const std::string target = folder + "/chord.txt";
  const std::string old_bytes(200 * 1024, 'o');
  const std::string new_bytes(120 * 1024, 'n');
  write_file(target, old_bytes);
  ASSERT_EQ(link(target.c_str(), (folder + "/same-chord.txt").c_str()), 0);
  const auto start_save = [&] {
    const pid_t child = fork();
    if (child == 0) _exit(save_bytes(target, new_bytes) ? 1 : 0);
    return child;
  };
  kill_options options;
  options.kept = {"same-chord.txt"};
  // The next save into the folder removes the copies of the old content that the file still
  // holds whole; the others may be all that is left of it.
  options.next_save = [&] {
    const std::string other = folder + "/other.txt";
    EXPECT_EQ(save_bytes(other, "next\n"), std::nullopt);
    std::remove(other.c_str());
  };
  const kill_figures figures =
      kill_saves(folder, target, old_bytes, new_bytes, start_save, 600, options);
  std::cout << "killed saves into a hard-linked file: " << figures.text() << '\n';
  EXPECT_GE(figures.kills, 300) << "most saves must be killed before they end";
  EXPECT_EQ(figures.lost(), 0) << figures.text();
  EXPECT_EQ(figures.stray, figures.backups) << "a file beside it that is no copy of the old one";
  EXPECT_LE(figures.stray_after_next, figures.kills - figures.old) << figures.text();
  EXPECT_EQ(file_bytes(folder + "/same-chord.txt"), file_bytes(target)) << "no longer one file";
}

// Two saves of different contents into the same hard-linked file at once, hundreds of times:
// the file ends as one of them whole, and nothing is left beside it.
TEST(save_faults, two_saves_of_a_hard_linked_file_at_once_leave_one_of_them_whole) {
  scratch dir;
  const std::string folder = dir / "linked";
  make_folder(folder, 0755);
  const std::string target = folder + "/chord.txt";
  const std::string old_bytes(200 * 1024, 'o');
  const std::string first(120035, 'a');
  const std::string second(60000, 'b');
  write_file(target, old_bytes);
  ASSERT_EQ(link(target.c_str(), (folder + "/same-chord.txt").c_str()), 0);
  const auto start = [&](const std::string& bytes) {
    const pid_t child = fork();
    if (child == 0) _exit(save_bytes(target, bytes) ? 1 : 0);
    return child;
  };
  int pairs = 0, mixed = 0, failed = 0, stray = 0;
  for (; pairs < 200; ++pairs) {
    write_file(target, old_bytes);
    const pid_t a = start(first);
    const pid_t b = start(second);
    for (pid_t child : {a, b}) {
      int status = 0;
      waitpid(child, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    const auto left = file_bytes(target);
    if (left != first && left != second) ++mixed;
    if (folder_entries(folder) != std::vector<std::string>{"chord.txt", "same-chord.txt"}) ++stray;
  }
  std::cout << "pairs of saves into a hard-linked file at once: " << pairs << ", mixed " << mixed
            << ", failed " << failed << ", stray " << stray << '\n';
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace zelkor::faults
