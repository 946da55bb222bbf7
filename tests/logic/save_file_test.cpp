// SPDX-License-Identifier: GPL-3.0-or-later
// Saving bytes to a path: replacing files whole, following links, devices, and the faults.
#include "export/save_file.h"

#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <set>
#include <thread>

#include "export/fd_write.h"
#include "model/cp1251_literal.h"
#include "support/files.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

class save_file : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zelkor-save-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  static std::string read(const std::string& p) { return zelkor_test::read_file(p); }
  static void put(const std::string& p, const std::string& bytes) {
    zelkor_test::write_file(p, bytes);
  }
  // Names in the folder: a failed or finished save leaves no temporary file behind.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(save_file, creates_a_new_file_with_the_default_permissions) {
  const mode_t mask = umask(022);
  EXPECT_EQ(save_bytes(path("a.txt"), "one\n"), std::nullopt);
  umask(mask);
  EXPECT_EQ(read(path("a.txt")), "one\n");
  struct stat st {};
  ASSERT_EQ(stat(path("a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(entries(), std::vector<std::string>{"a.txt"});
}

TEST_F(save_file, replaces_an_existing_file_whole_and_keeps_its_permissions) {
  put(path("a.txt"), "an older and much longer content\n");
  ASSERT_EQ(chmod(path("a.txt").c_str(), 0640), 0);
  EXPECT_EQ(save_bytes(path("a.txt"), "first\n"), std::nullopt);
  EXPECT_EQ(save_bytes(path("a.txt"), "second\n"), std::nullopt);
  EXPECT_EQ(read(path("a.txt")), "second\n");
  struct stat st {};
  ASSERT_EQ(stat(path("a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(), std::vector<std::string>{"a.txt"});
}

TEST_F(save_file, follows_a_symbolic_link_which_stays_a_link) {
  fs::create_directory(dir_ / "real");
  put(path("real/chord.txt"), "old\n");
  fs::create_symlink("real/chord.txt", dir_ / "link.txt");
  EXPECT_EQ(save_bytes(path("link.txt"), "new\n"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(read(path("real/chord.txt")), "new\n");
  // A dangling link gets its target created.
  fs::create_symlink("real/fresh.txt", dir_ / "dangling.txt");
  EXPECT_EQ(save_bytes(path("dangling.txt"), "fresh\n"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.txt"));
  EXPECT_EQ(read(path("real/fresh.txt")), "fresh\n");
}

TEST_F(save_file, a_relative_path_is_reported_in_full) {
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  const std::optional<save_error> error = save_bytes("missing/a.txt", "x\n");
  fs::current_path(cwd);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->path, path("missing/a.txt"));
  EXPECT_EQ(error->error_code, ENOENT);
}

TEST_F(save_file, faults_name_the_path_and_leave_old_bytes_and_no_stray_file) {
  put(path("kept.txt"), "kept\n");
  fs::create_directory(dir_ / "folder");
  struct case_row {
    std::string path;
    int error_code;
  };
  const case_row rows[] = {
      {path("no/such/folder/a.txt"), ENOENT},
      {path("folder"), EISDIR},
      {path("kept.txt/a.txt"), ENOTDIR},
      {path(std::string(256, 'n')), ENAMETOOLONG},
      {"/dev/full", ENOSPC},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.path);
    const std::optional<save_error> error = save_bytes(row.path, "new content\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->path, row.path);
    EXPECT_EQ(error->error_code, row.error_code);
    EXPECT_FALSE(describe_error_code(error->error_code).empty());
  }
  EXPECT_EQ(read(path("kept.txt")), "kept\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"folder", "kept.txt"}));
}

TEST_F(save_file, the_longest_name_the_file_system_takes_still_saves) {
  const std::string name(255, 'l');
  EXPECT_EQ(save_bytes(path(name), "long\n"), std::nullopt);
  EXPECT_EQ(read(path(name)), "long\n");
  EXPECT_EQ(entries(), std::vector<std::string>{name});
}

TEST_F(save_file, devices_and_pipes_are_written_in_place) {
  EXPECT_EQ(save_bytes("/dev/null", "nothing\n"), std::nullopt);
  struct stat st {};
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  const std::string fifo = path("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Without a reader the save refuses at once instead of hanging.
  const std::optional<save_error> lonely = save_bytes(fifo, "x\n");
  ASSERT_TRUE(lonely.has_value());
  EXPECT_EQ(lonely->error_code, ENXIO);

  std::string received;
  std::thread reader([&] { received = read(fifo); });
  std::optional<save_error> error;
  for (int attempt = 0; attempt < 200; ++attempt) {  // until the reader has opened its end
    error = save_bytes(fifo, "through the pipe\n");
    if (!error) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  reader.join();
  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(received, "through the pipe\n");
}

TEST_F(save_file, write_layout_saves_the_rendered_bytes) {
  const fingering frets{{0, 2, 2, 2, 0, 0}};
  for (layout which : {layout::text, layout::reduced, layout::full}) {
    ASSERT_EQ(write_layout(which, path("chord.txt"), "A", frets), std::nullopt);
    EXPECT_EQ(read(path("chord.txt")), render_layout(which, "A", frets));
  }
}

// A link of the saver's or root's is followed anywhere; another user's only in a folder that
// nobody but the saver may write to, sticky or not: the folder's owner, its group and
// everyone's bits, and the link's owner.
TEST_F(save_file, follows_another_users_link_only_in_a_folder_nobody_else_may_write) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give links to other accounts";
  struct case_row {
    const char* what;
    mode_t folder_mode;
    uid_t folder_owner;
    gid_t folder_group;
    uid_t link_owner;
    bool followed;
  };
  const case_row rows[] = {
      {"the saver's own link in /tmp-like folder", 01777, 0, 0, 0, true},
      {"root's link in a folder of a stranger's", 0777, 4242, 0, 0, true},
      {"a stranger's link in a folder of the saver's", 0755, 0, 0, 4242, true},
      {"a stranger's link where only the saver's private group may write", 01775, 0, 0, 4242,
       true},
      {"a stranger's link in their own sticky world-writable folder", 01777, 4242, 0, 4242, false},
      {"a stranger's link in their own folder, closed to others", 0755, 4242, 0, 4242, false},
      {"a stranger's link in a world-writable folder that is not sticky", 0777, 0, 0, 4242, false},
      {"a stranger's link in a sticky world-writable folder", 01777, 0, 0, 4242, false},
      {"a stranger's link in a folder a shared group may write", 0775, 0, 100, 4242, false},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string folder = path("shared");
    fs::create_directory(folder);
    ASSERT_EQ(chmod(folder.c_str(), row.folder_mode), 0);
    ASSERT_EQ(chown(folder.c_str(), row.folder_owner, row.folder_group), 0);
    put(path("target.txt"), "old\n");
    const std::string link = folder + "/chord.txt";
    ASSERT_EQ(symlink(path("target.txt").c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), row.link_owner, 0), 0);
    const auto error = save_bytes(link, "new\n");
    if (row.followed) {
      EXPECT_EQ(error, std::nullopt);
      EXPECT_EQ(read(path("target.txt")), "new\n");
    } else {
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->error_code, foreign_link_error);
      EXPECT_EQ(read(path("target.txt")), "old\n");
    }
    EXPECT_TRUE(fs::is_symlink(link));
    fs::remove_all(folder);
  }
  // An ACL that lets a stranger write counts as the stranger's write bit, as far as its mask
  // lets it.
  struct acl_row {
    const char* what;
    unsigned mask;  // the ACL mask's permissions
    bool followed;
  };
  const acl_row acl_rows[] = {
      {"a stranger's link where an ACL lets the stranger write", 7, false},
      {"a stranger's link where the ACL's mask takes that write away", 5, true},
  };
  for (const acl_row& row : acl_rows) {
    SCOPED_TRACE(row.what);
    const std::string folder = path("shared");
    fs::create_directory(folder);
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    // Version 2, then tag, permissions and id per entry: owner rwx, user 4242 rwx, group r-x,
    // the mask, others r-x.
    std::string acl;
    const auto put32 = [&acl](unsigned v) {
      for (int i = 0; i < 4; ++i) acl += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto entry = [&](unsigned tag, unsigned perm, unsigned id) {
      acl += static_cast<char>(tag);
      acl += '\0';
      acl += static_cast<char>(perm);
      acl += '\0';
      put32(id);
    };
    put32(2);
    entry(0x01, 7, 0xFFFFFFFF);
    entry(0x02, 7, 4242);
    entry(0x04, 5, 0xFFFFFFFF);
    entry(0x10, row.mask, 0xFFFFFFFF);
    entry(0x20, 5, 0xFFFFFFFF);
    if (setxattr(folder.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
      GTEST_SKIP() << "the scratch folder's file system keeps no ACL";
    }
    put(path("target.txt"), "old\n");
    const std::string link = folder + "/chord.txt";
    ASSERT_EQ(symlink(path("target.txt").c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), 4242, 0), 0);
    const auto error = save_bytes(link, "new\n");
    EXPECT_EQ(error.has_value(), !row.followed);
    EXPECT_EQ(read(path("target.txt")), row.followed ? "new\n" : "old\n");
    fs::remove_all(folder);
  }
  // A planted folder link leads the rest of the path astray just as well.
  const std::string folder = path("shared");
  fs::create_directory(folder);
  ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
  fs::create_directory(dir_ / "elsewhere");
  ASSERT_EQ(symlink(path("elsewhere").c_str(), (folder + "/sub").c_str()), 0);
  ASSERT_EQ(lchown((folder + "/sub").c_str(), 4242, 0), 0);
  const auto error = save_bytes(folder + "/sub/chord.txt", "new\n");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->error_code, foreign_link_error);
  EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));
}

TEST_F(save_file, paths_that_end_nowhere_a_file_can_be) {
  put(path("kept.txt"), "kept\n");
  fs::create_directory(dir_ / "folder");
  fs::create_symlink("loop-b", dir_ / "loop-a");
  fs::create_symlink("loop-a", dir_ / "loop-b");
  struct case_row {
    std::string path;
    int error_code;
  };
  const case_row rows[] = {
      {path("loop-a"), ELOOP},
      {path("folder/"), EISDIR},
      {path("folder/.."), EISDIR},
      {path("kept.txt/"), ENOTDIR},
      {"/", EISDIR},
      {"", ENOENT},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.path);
    const auto error = save_bytes(row.path, "new\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->error_code, row.error_code);
  }
  EXPECT_EQ(read(path("kept.txt")), "kept\n");
  // ".." walks up from where the walk stands.
  EXPECT_EQ(save_bytes(path("folder/../fresh.txt"), "fresh\n"), std::nullopt);
  EXPECT_EQ(read(path("fresh.txt")), "fresh\n");
}

// /dev/fd/N names one of the program's open files: written through it, at its place.
TEST_F(save_file, an_open_descriptor_is_written_through_where_it_stands) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_EQ(save_bytes("/dev/fd/" + std::to_string(fds[1]), "through\n"), std::nullopt);
  char got[16] = {};
  EXPECT_EQ(::read(fds[0], got, sizeof got), 8);
  EXPECT_STREQ(got, "through\n");
  // Read-only, or not open at all: refused, nothing made anywhere.
  const auto read_only = save_bytes("/proc/self/fd/" + std::to_string(fds[0]), "x");
  ASSERT_TRUE(read_only.has_value());
  EXPECT_EQ(read_only->error_code, EBADF);
  close(fds[0]);
  close(fds[1]);
  const auto closed = save_bytes("/dev/fd/" + std::to_string(fds[1]), "x");
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ(closed->error_code, EBADF);

  // A file opened at an offset gets the bytes there, the rest left as it was.
  put(path("a.txt"), "0123456789");
  const int fd = open(path("a.txt").c_str(), O_WRONLY);
  ASSERT_EQ(lseek(fd, 4, SEEK_SET), 4);
  EXPECT_EQ(save_bytes("/proc/self/fd/" + std::to_string(fd), "ab"), std::nullopt);
  close(fd);
  EXPECT_EQ(read(path("a.txt")), "0123ab6789");
  EXPECT_EQ(entries(), std::vector<std::string>{"a.txt"});
}

// The named temporary file, for file systems without nameless ones, replaces just as whole.
TEST_F(save_file, the_named_temporary_file_replaces_as_whole_and_leaves_nothing) {
  put(path("a.txt"), "an older and longer content\n");
  ASSERT_EQ(chmod(path("a.txt").c_str(), 0604), 0);
  const save_options named{false};
  EXPECT_EQ(save_bytes(path("a.txt"), "new\n", named), std::nullopt);
  EXPECT_EQ(save_bytes(path("b.txt"), "fresh\n", named), std::nullopt);
  EXPECT_EQ(read(path("a.txt")), "new\n");
  EXPECT_EQ(read(path("b.txt")), "fresh\n");
  struct stat st {};
  ASSERT_EQ(stat(path("a.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "b.txt"}));
  // The temporary name is short whatever the target's: the longest name still saves.
  EXPECT_EQ(save_bytes(path(std::string(255, 'l')), "long\n", named), std::nullopt);
}

// A file the user may write in a folder that takes no new file: written in place, whole.
TEST_F(save_file, a_writable_file_in_a_folder_that_takes_no_new_file_is_written_in_place) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another account";
  fs::create_directory(dir_ / "locked");
  const std::string file = path("locked/chord.txt");
  put(file, "an older and longer content\n");
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(chmod(path("locked").c_str(), 0755), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  // The old content's copy goes to the saver's own folder for them while the file is written.
  fs::create_directory(dir_ / "state");
  ASSERT_EQ(chown(path("state").c_str(), 65534, 65534), 0);
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    setenv("XDG_STATE_HOME", path("state").c_str(), 1);
    _exit(save_bytes(file, "new\n") ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read(file), "new\n");
  EXPECT_TRUE(fs::is_empty(dir_ / "state/zelkor")) << "the copy of the old content was left";
  EXPECT_EQ(entries(), (std::vector<std::string>{"locked", "state"}));
}

// Without any place for a copy of the old content, the file is not written into: a save killed
// in the middle could leave neither the old nor the new content.
TEST_F(save_file, a_file_written_in_place_needs_a_place_for_its_old_content) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another account";
  fs::create_directory(dir_ / "locked");
  const std::string file = path("locked/chord.txt");
  put(file, "old\n");
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(chmod(path("locked").c_str(), 0755), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  struct case_row {
    const char* what;
    const char* state;  // XDG_STATE_HOME
    mode_t mode;        // of the folder made there, owned by the saver
    int error;
  };
  const case_row rows[] = {
      {"a state folder the saver may not make", "/proc/zelkor-nowhere", 0, ENOENT},
      {"a state folder everyone may write to", "shared", 0777, shared_folder_error},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    std::string state = row.state;
    if (state.front() != '/') {
      state = path(state);
      fs::create_directories(state + "/zelkor");
      ASSERT_EQ(chown(state.c_str(), 65534, 65534), 0);
      ASSERT_EQ(chown((state + "/zelkor").c_str(), 65534, 65534), 0);
      ASSERT_EQ(chmod((state + "/zelkor").c_str(), row.mode), 0);
    }
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t child = fork();
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      setenv("XDG_STATE_HOME", state.c_str(), 1);
      const auto error = save_bytes(file, "new\n");
      const int code = error ? error->error_code : 0;
      _exit(::write(pipe_fds[1], &code, sizeof code) == sizeof code ? 0 : 3);
    }
    close(pipe_fds[1]);
    int code = 12345;
    EXPECT_EQ(::read(pipe_fds[0], &code, sizeof code), static_cast<ssize_t>(sizeof code));
    close(pipe_fds[0]);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(code, row.error);
    EXPECT_EQ(read(file), "old\n");
  }
}

TEST(describe_error_code, every_reason_a_save_meets_reads_in_russian) {
  for (int code : {foreign_link_error,
                   folder_gone_error,
                   foreign_folder_error,
                   shared_folder_error,
                   not_regular_file_error,
                   ENOENT,
                   EACCES,
                   EPERM,
                   EISDIR,
                   ENOSPC,
                   EDQUOT,
                   ENAMETOOLONG,
                   EROFS,
                   ENOTDIR,
                   ELOOP,
                   ENXIO,
                   EPIPE,
                   EIO,
                   EBUSY,
                   ETXTBSY,
                   EXDEV,
                   EBADF,
                   EFBIG,
                   EMLINK,
                   ESTALE,
                   ENODEV,
                   EOPNOTSUPP,
                   ETIMEDOUT,
                   EEXIST,
                   EAGAIN}) {
    SCOPED_TRACE(code);
    const std::string text = describe_error_code(code);
    // Windows-1251 Cyrillic letters are the bytes 0xC0..0xFF.
    EXPECT_NE(std::count_if(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0xC0; }),
              0)
        << text;
  }
  EXPECT_EQ(describe_error_code(ENOTDIR), "часть пути — не папка"_cp1251);
}

// A read is worded as a read: standard input closed is no file "not open for writing".
// The wordings' table: each row's code reads as the row says, each code has one row, and every
// other code, inside the table's range or far outside it, gets the system's ASCII words.
TEST(describe_error_code, the_table_words_its_codes_and_the_system_the_rest) {
  std::set<int> codes;
  for (const error_wording& row : save_error_wordings()) {
    SCOPED_TRACE(row.error_code);
    EXPECT_TRUE(codes.insert(row.error_code).second) << "a code of two rows";
    EXPECT_EQ(describe_error_code(row.error_code), row.text);
  }
  for (int code : {-1000, -6, 0, ESRCH, EINTR, 1000, INT_MAX, INT_MIN}) {
    if (codes.count(code) != 0) continue;
    SCOPED_TRACE(code);
    const std::string text = describe_error_code(code);
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << text;
  }
}

TEST(describe_error_code, a_failed_read_reads_as_a_read) {
  EXPECT_EQ(describe_read_error(EBADF), "файл не открыт для чтения"_cp1251);
  EXPECT_EQ(describe_error_code(EBADF), "файл не открыт для записи"_cp1251);
  EXPECT_EQ(describe_read_error(EIO), describe_error_code(EIO));
}

// Clearing O_NONBLOCK keeps every other flag; flags that cannot be read are not written back.
TEST_F(save_file, making_a_descriptor_blocking_keeps_its_other_flags) {
  const std::string file = path("log.txt");
  put(file, "");
  const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const int before = fcntl(fd, F_GETFL);
  EXPECT_EQ(make_blocking(fd), 0);
  EXPECT_EQ(fcntl(fd, F_GETFL), before & ~O_NONBLOCK);
  EXPECT_EQ(make_blocking(fd), 0);  // already blocking
  EXPECT_EQ(fcntl(fd, F_GETFL), before & ~O_NONBLOCK);
  close(fd);
  EXPECT_EQ(make_blocking(fd), EBADF);
}

// A reader that leaves the pipe while the save writes: the save fails with EPIPE, and the
// program lives on, whatever it does with SIGPIPE.
TEST_F(save_file, a_pipe_whose_reader_leaves_fails_the_save_without_killing_the_program) {
  const std::string fifo = path("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGPIPE, SIG_DFL);
    // The reader takes a byte and goes, long before the megabyte is through.
    std::thread reader([&] {
      const int fd = open(fifo.c_str(), O_RDONLY);
      char byte;
      if (fd >= 0 && ::read(fd, &byte, 1) == 1) close(fd);
    });
    std::optional<save_error> error;
    for (int attempt = 0; attempt < 400; ++attempt) {  // until the reader has opened its end
      error = save_bytes(fifo, std::string(1 << 20, 'p'));
      if (!error || error->error_code != ENXIO) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reader.join();
    sigset_t pending;
    sigpending(&pending);
    // Exit 0: EPIPE reported, and no SIGPIPE left waiting to strike later.
    _exit(error && error->error_code == EPIPE && !sigismember(&pending, SIGPIPE) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace zelkor
