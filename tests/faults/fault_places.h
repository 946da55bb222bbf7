// Places where a save must fail: a scratch folder per test, the faulty spots inside it, and a
// way to act as an ordinary user when the tests run as root (who ignores permission bits).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelkor::faults {

// The account used for the permission faults when running as root ("nobody").
inline constexpr unsigned unprivileged_id = 65534;

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it, tmpfs mounts
// included, when the object goes.
class scratch {
 public:
  scratch();
  ~scratch();
  scratch(const scratch&) = delete;
  scratch& operator=(const scratch&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + '/' + name; }

  // Mounts a tmpfs of `bytes` at `name` inside the scratch folder and fills it to the last
  // byte. Returns why when mounting is not allowed here, nullopt on success.
  std::optional<std::string> mount_full_tmpfs(const std::string& name, std::size_t bytes);

 private:
  std::string path_;
  std::vector<std::string> mounts_;
};

// The kinds of fault every front end is tried against.
enum class fault {
  missing_folder,       // the folder of the path does not exist
  unwritable_folder,    // the folder exists, but the user may not write into it
  path_is_folder,       // the path names a folder
  read_only_file,       // an existing file without write permission, in a folder of the user's
  dev_full,             // /dev/full: every write fails with "no space"
  full_tmpfs_new,       // a new file on a file system with no room left
  full_tmpfs_existing,  // an existing file on a file system with no room left
  name_too_long,        // a file name longer than the file system allows
  path_too_long,        // a whole path longer than the system takes
};

// A place prepared for one fault.
struct fault_place {
  std::string path;                      // the full path to save to
  std::optional<std::string> old_bytes;  // what an existing file holds before the save
  std::string watched_folder;            // folder that must hold no new file afterwards
  bool unprivileged = false;             // must run as an ordinary user to fail
  int error_code = 0;                    // errno that the save must end with
};

// Sets up `kind` inside `dir`; nullopt with `why` set when this machine cannot offer it.
std::optional<fault_place> prepare(fault kind, scratch& dir, std::string& why);

const char* fault_name(fault kind);

// The faults that only an ordinary user meets: root may write whatever the permission bits say.
constexpr bool needs_ordinary_user(fault kind) {
  return kind == fault::unwritable_folder || kind == fault::read_only_file;
}
std::vector<fault> every_fault();

// The names in a folder, sorted; empty when it does not exist.
std::vector<std::string> folder_entries(const std::string& folder);

// Whole content of a file, or nullopt when it cannot be read.
std::optional<std::string> file_bytes(const std::string& path);

// Runs `body` in a forked child as the unprivileged account when this process is root, or
// directly otherwise. The child hands back the string `body` returns.
// Returns nullopt (and sets `why`) when the account cannot be taken or the child died.
std::optional<std::string> run_as_user(const std::function<std::string()>& body, std::string& why);

}  // namespace zelkor::faults
