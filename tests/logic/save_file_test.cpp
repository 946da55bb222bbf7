// Saving bytes to a path: replacing files whole, following links, devices, and the faults.
#include "export/save_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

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
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void put(const std::string& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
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

}  // namespace
}  // namespace zelkor
