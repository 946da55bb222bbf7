// SPDX-License-Identifier: GPL-3.0-or-later
// Places where a save must fail: a scratch folder per test, the faulty spots inside it, and a
// way to act as an ordinary user when the tests run as root (who ignores permission bits).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"

namespace zelkor::faults {

// The account used for the permission faults when running as root ("nobody").
inline constexpr unsigned unprivileged_id = 65534;
// A group that account belongs to beside its own, for the files of a group it saves.
inline constexpr unsigned member_group_id = 100;
// A third account, neither the saver nor root, that plants links.
inline constexpr unsigned stranger_id = 4242;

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

  // Keeps `fd` open until the object goes.
  void keep_open(int fd) { open_fds_.push_back(fd); }

 private:
  std::string path_;
  std::vector<std::string> mounts_;
  std::vector<int> open_fds_;
};

// The kinds of hard place every front end is tried against: the first ones must fail the save,
// the later ones too or, where a careless save would do harm, succeed and keep what they hold.
enum class fault {
  missing_folder,         // the folder of the path does not exist
  unwritable_folder,      // the folder exists, but the user may not write into it
  path_is_folder,         // the path names a folder
  read_only_file,         // an existing file without write permission, in a folder of the user's
  dev_full,               // /dev/full: every write fails with "no space"
  full_tmpfs_new,         // a new file on a file system with no room left
  full_tmpfs_existing,    // an existing file on a file system with no room left
  name_too_long,          // a file name longer than the file system allows
  path_too_long,          // a whole path longer than the system takes
  planted_link,           // in a sticky shared folder, a link of another user's to a file of root's
  planted_link_as_user,   // the same, to a file of the ordinary user who saves
  planted_dangling_link,  // a link of another user's to a file that does not exist yet
  planted_link_deeper,    // a link of another user's to the saver's file, in a world-writable
                          // folder of theirs inside the sticky shared one
  stdout_to_file,         // /dev/stdout, standard output sent to a file (>)
  stdout_appending,       // /dev/stdout, standard output appending to a file (>>)
  stdout_to_pipe,         // /dev/stdout, standard output a pipe
  deleted_descriptor,     // /proc/self/fd/N of a file deleted while open
  acl_and_attribute,      // a file with an ACL and an extended attribute of the user's
  group_member_saves,     // a file of root's and a group, written by a member of the group
  own_file_of_a_group,    // the saver's own file, in a group that is not the saver's own
  set_user_id_file,       // mode 4755
  set_group_id_file,      // mode 2755
  sticky_file,            // mode 1644
  hard_linked,            // a file with a second name
  default_acl_folder,     // a new file in a folder with a default ACL
  current_folder_gone,    // a relative path while the current folder is deleted
  path_near_the_limit,    // a new file whose path is 4,095 bytes, the longest touch creates
  reader_leaves_pipe,     // a named pipe whose reader closes it while the save writes
};

// How the front end's standard output stands while it saves.
enum class output { kept, file, appending_file, pipe };

// A place prepared for one fault.
struct fault_place {
  std::string path;                      // the full path to save to
  std::optional<std::string> old_bytes;  // what an existing file holds before the save
  std::string watched_folder;            // folder that must hold no new file afterwards
  bool unprivileged = false;             // must run as an ordinary user to fail
  int error_code = 0;                    // errno that the save must end with; 0: must succeed
  std::string reported_path;             // the path the message names, when it is not `path`
  std::string new_entry;                 // the name a successful save adds to watched_folder
  output standard_output = output::kept;
  std::string output_file;  // for output::file and output::appending_file
  // For the standard-output rows: what the file or pipe holds after the front end saved
  // `saved` there (and before anything it writes afterwards).
  std::function<std::string(const std::string& saved)> expected_output;
  std::string folder;           // the working folder while saving, when set
  bool folder_removed = false;  // the working folder is deleted once entered
  // After the save, with the bytes the front end saves: what is wrong, empty when all is well
  // (the target's content, owner, mode, ACL...).
  std::function<std::string(const std::string& saved)> check;
  // What must live as long as the place (a process playing the pipe's reader), ended when the
  // last copy of the place goes.
  std::shared_ptr<void> helper;

  const std::string& named_path() const { return reported_path.empty() ? path : reported_path; }
};

// Sets up `kind` inside `dir`; nullopt with `why` set when this machine cannot offer it.
std::optional<fault_place> prepare(fault kind, scratch& dir, std::string& why);

// The rows after path_too_long (hard_places.cpp); false with `why` set when they cannot be had.
bool prepare_hard_place(fault kind, scratch& dir, fault_place& place, std::string& why);

const char* fault_name(fault kind);

// The faults that only an ordinary user meets: root may write whatever the permission bits say.
constexpr bool needs_ordinary_user(fault kind) {
  return kind == fault::unwritable_folder || kind == fault::read_only_file;
}
std::vector<fault> every_fault();

// Sets up every fault in a scratch folder of its own and hands it to `body`, which answers why
// it could not try it (empty when it did). Returns the faults not tried with their reasons,
// "dev_full (no /dev/full) ...", for the test's skip message; empty when every one was tried.
std::string for_each_fault(
    const std::function<std::string(fault kind, const fault_place& place, scratch& dir)>& body);

// Set-up steps that throw std::runtime_error when they fail.
using zelkor_test::write_file;
void give_to_user(const std::string& path);  // to the ordinary account, when we are root
void make_folder(const std::string& path, unsigned mode);

// The names in a folder, sorted; empty when it does not exist.
std::vector<std::string> folder_entries(const std::string& folder);

// What a row asks for after a save beside the report: the standard output (`seen`, with
// `written_after` what the front end writes there after saving), the target's content and
// attributes, and for a successful save no stray file in the watched folder. Empty when all is
// well, else what is wrong.
std::string problems_after_save(const fault_place& place, const std::vector<std::string>& before,
                                const std::string& saved, const std::string& seen,
                                const std::string& written_after = {});

// What reached the front end's standard output: the pipe's bytes, or the file's.
std::string output_seen(const fault_place& place, const std::string& piped);

// Whole content of a file, or nullopt when it cannot be read.
std::optional<std::string> file_bytes(const std::string& path);

// Runs `body` in a forked child as the unprivileged account when this process is root, or
// directly otherwise. The child hands back the string `body` returns.
// Returns nullopt (and sets `why`) when the account cannot be taken or the child died.
std::optional<std::string> run_as_user(const std::function<std::string()>& body, std::string& why);

// While it lives, this process acts as the ordinary account (with member_group_id) when it is
// root: effective ids only, so that root comes back afterwards. Does nothing otherwise.
class acting_as_user {
 public:
  explicit acting_as_user(bool wanted);
  ~acting_as_user();
  acting_as_user(const acting_as_user&) = delete;
  acting_as_user& operator=(const acting_as_user&) = delete;
  bool ok() const { return why.empty(); }
  std::string why;

 private:
  bool switched_ = false;
  std::vector<unsigned> groups_;
};

// Runs `body` in this process as a front end meets `place`: standard output set up, in the
// working folder (removed once entered), as the ordinary user where the row asks. Returns what
// went through a piped standard output (empty otherwise), or nullopt with `why`.
std::optional<std::string> run_in_place(const fault_place& place, const std::function<void()>& body,
                                        std::string& why);

}  // namespace zelkor::faults
