// SPDX-License-Identifier: GPL-3.0-or-later
// Setting up the places where a save must fail, and dropping root for the permission faults.
#include "faults/fault_places.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelkor::faults {

// Sets up file-system states for trying a save, runs the save inside them and describes what
// differs afterwards. for_each_fault walks the fault table: each kind gets a new scratch folder,
// prepare turns it into a fault_place (path, expected errno, account, output), and the caller's
// body does the saving. run_in_place applies the place's output, current folder and account to
// this process and then undoes them, while run_as_user drops root for good in a forked child.
// folder_entries has to be taken before the save, because problems_after_save compares with it. A
// place the machine cannot offer comes back as a reason text.
void give_to_user(const std::string& path) {
  if (geteuid() == 0 && chown(path.c_str(), unprivileged_id, unprivileged_id) != 0) {
    throw std::runtime_error("cannot chown " + path + ": " + std::strerror(errno));
  }
}

void make_folder(const std::string& path, unsigned mode) {
  if (mkdir(path.c_str(), 0700) != 0) {
    throw std::runtime_error("cannot make " + path + ": " + std::strerror(errno));
  }
  // chmod after mkdir, so that the umask does not take bits away.
  chmod(path.c_str(), mode);
}

namespace {

// Writes filler until the file system refuses: after this not one more block fits.
void fill(const std::string& folder) {
  // The filler stays in the folder, so a listing meant for comparison has to be taken after this
  // call.
  const std::string filler = folder + "/filler";
  const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot make " + filler);
  const std::string block(4096, 'f');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  // The last partial block, byte by byte.
  while (write(fd, "f", 1) > 0) {
  }
  close(fd);
}

}  // namespace

// mkdtemp replaces the X's inside templ itself, so path_ is copied from it only after the call. An
// empty TMPDIR counts as unset and gives /tmp.
scratch::scratch() {
  const char* tmp = std::getenv("TMPDIR");
  std::string templ =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zelkor-faults.XXXXXX";
  if (mkdtemp(templ.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch folder: " + std::string(std::strerror(errno)));
  }
  path_ = templ;
  // The ordinary user must reach the places prepared inside.
  chmod(path_.c_str(), 0755);
}

// The order matters: descriptors are closed first, then mounts go in reverse, so that one nested
// in an earlier one leaves before it. A folder that is still a mount point could not be removed.
// Errors are dropped, since a destructor has nobody to report them to.
scratch::~scratch() {
  for (int fd : open_fds_) close(fd);
  for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
  std::error_code ignored;
  // Permission bits first, or an ordinary user could not clean up an unwritable folder.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    // The iterator enters a folder when it advances, after this chmod, so a folder that was locked
    // a moment ago can be read.
    if (entry.is_directory(ignored)) chmod(entry.path().c_str(), 0700);
  }
  std::filesystem::remove_all(path_, ignored);
}

// Returns the reason on failure and nullopt on success, the reverse of what an optional often
// means. The new tmpfs is empty and merely limited to `bytes`; prepare fills it afterwards.
std::optional<std::string> scratch::mount_full_tmpfs(const std::string& name, std::size_t bytes) {
  const std::string where = *this / name;
  make_folder(where, 0755);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    return "cannot mount a tmpfs at " + where + ": " + std::strerror(errno) +
           " (needs root or CAP_SYS_ADMIN)";
  }
  // Recorded only once the mount exists, so the destructor does not try to unmount a plain folder.
  mounts_.push_back(where);
  return std::nullopt;
}

// The switch has no default, which lets the compiler warn when a new enumerator lacks a name. The
// "?" is reached only by a value outside the enumerators.
const char* fault_name(fault kind) {
  switch (kind) {
    case fault::missing_folder:
      return "missing_folder";
    case fault::unwritable_folder:
      return "unwritable_folder";
    case fault::path_is_folder:
      return "path_is_folder";
    case fault::read_only_file:
      return "read_only_file";
    case fault::dev_full:
      return "dev_full";
    case fault::full_tmpfs_new:
      return "full_tmpfs_new";
    case fault::full_tmpfs_existing:
      return "full_tmpfs_existing";
    case fault::name_too_long:
      return "name_too_long";
    case fault::path_too_long:
      return "path_too_long";
    case fault::planted_link:
      return "planted_link";
    case fault::planted_link_as_user:
      return "planted_link_as_user";
    case fault::planted_dangling_link:
      return "planted_dangling_link";
    case fault::planted_link_deeper:
      return "planted_link_deeper";
    case fault::stdout_to_file:
      return "stdout_to_file";
    case fault::stdout_appending:
      return "stdout_appending";
    case fault::stdout_to_pipe:
      return "stdout_to_pipe";
    case fault::deleted_descriptor:
      return "deleted_descriptor";
    case fault::acl_and_attribute:
      return "acl_and_attribute";
    case fault::group_member_saves:
      return "group_member_saves";
    case fault::own_file_of_a_group:
      return "own_file_of_a_group";
    case fault::set_user_id_file:
      return "set_user_id_file";
    case fault::set_group_id_file:
      return "set_group_id_file";
    case fault::sticky_file:
      return "sticky_file";
    case fault::hard_linked:
      return "hard_linked";
    case fault::default_acl_folder:
      return "default_acl_folder";
    case fault::current_folder_gone:
      return "current_folder_gone";
    case fault::path_near_the_limit:
      return "path_near_the_limit";
    case fault::reader_leaves_pipe:
      return "reader_leaves_pipe";
  }
  return "?";
}

// Counts from 0 up to reader_leaves_pipe, so the enumerators must be consecutive and that one must
// stay last. A kind added after it would be skipped without a word.
std::vector<fault> every_fault() {
  std::vector<fault> all;
  for (int k = 0; k <= static_cast<int>(fault::reader_leaves_pipe); ++k) {
    all.push_back(static_cast<fault>(k));
  }
  return all;
}

// Returns the kinds that could not be tried, each with its reason, for instance "dev_full
// (/dev/full is not writable here) "; an empty string means all were tried. The scratch folder is
// made anew in each round, so nothing left by one fault reaches the next.
std::string for_each_fault(
    const std::function<std::string(fault kind, const fault_place& place, scratch& dir)>& body) {
  std::string not_tried;
  for (fault kind : every_fault()) {
    scratch dir;
    std::string why;
    const std::optional<fault_place> place = prepare(kind, dir, why);
    // The body's return value takes the place of why: empty means the fault was tried, other text
    // is the reason it could not be.
    if (place) why = body(kind, *place, dir);
    if (!why.empty()) not_tried += std::string(fault_name(kind)) + " (" + why + ") ";
  }
  return not_tried;
}

// Fills in the place for one kind, or returns nullopt with the reason in why. An error_code other
// than 0 is the errno the save is expected to report.
std::optional<fault_place> prepare(fault kind, scratch& dir, std::string& why) {
  const std::string old = "old chord file\n";
  fault_place place;
  switch (kind) {
    case fault::missing_folder:
      place.path = dir / "no-such-folder/chord.txt";
      place.watched_folder = dir.path();
      place.error_code = ENOENT;
      break;
    case fault::unwritable_folder: {
      const std::string folder = dir / "locked";
      // Mode 0555 lets others enter and list the folder but not create a file in it. Root ignores
      // these bits, hence the unprivileged flag below.
      make_folder(folder, 0555);
      place.path = folder + "/chord.txt";
      place.watched_folder = folder;
      place.unprivileged = needs_ordinary_user(kind);
      place.error_code = EACCES;
      break;
    }
    case fault::path_is_folder: {
      const std::string folder = dir / "chord.txt";
      make_folder(folder, 0755);
      place.path = folder;
      place.watched_folder = dir.path();
      place.error_code = EISDIR;
      break;
    }
    case fault::read_only_file: {
      // The folder is the user's own, so only the file's own bits stand in the way.
      const std::string folder = dir / "mine";
      make_folder(folder, 0755);
      give_to_user(folder);
      place.path = folder + "/chord.txt";
      // Written before the chmod to 0444, because an ordinary user could not open the file for
      // writing afterwards.
      write_file(place.path, old);
      chmod(place.path.c_str(), 0444);
      give_to_user(place.path);
      place.old_bytes = old;
      place.watched_folder = folder;
      place.unprivileged = needs_ordinary_user(kind);
      place.error_code = EACCES;
      break;
    }
    case fault::dev_full:
      if (access("/dev/full", W_OK) != 0) {
        why = "/dev/full is not writable here";
        return std::nullopt;
      }
      place.path = "/dev/full";
      // watched_folder stays empty here, so no folder listing is compared for the device.
      place.error_code = ENOSPC;
      break;
    case fault::full_tmpfs_new:
    case fault::full_tmpfs_existing: {
      const std::string name = kind == fault::full_tmpfs_new ? "small-new" : "small-old";
      // 64 * 1024 is 65536 bytes, at most 16 of the 4096-byte blocks that fill writes, so filling
      // it is quick.
      if (auto refused = dir.mount_full_tmpfs(name, 64 * 1024)) {
        why = *refused;
        return std::nullopt;
      }
      const std::string folder = dir / name;
      place.path = folder + "/chord.txt";
      if (kind == fault::full_tmpfs_existing) {
        write_file(place.path, old);
        place.old_bytes = old;
      }
      // Comes after the old file is written, since no room would be left for its bytes otherwise.
      fill(folder);
      place.watched_folder = folder;
      place.error_code = ENOSPC;
      break;
    }
    case fault::name_too_long:
      // The last component is 300 + 4 = 304 bytes, above the 255 that common Linux file systems
      // allow for one name.
      place.path = dir / (std::string(300, 'n') + ".txt");
      place.watched_folder = dir.path();
      place.error_code = ENAMETOOLONG;
      break;
    case fault::path_too_long: {
      // Short names, but more of them than PATH_MAX bytes hold.
      std::string deep;
      while (deep.size() < PATH_MAX) deep += "deep/";
      place.path = dir / (deep + "chord.txt");
      place.watched_folder = dir.path();
      place.error_code = ENAMETOOLONG;
      break;
    }
    default:
      if (!prepare_hard_place(kind, dir, place, why)) return std::nullopt;
      break;
  }
  return place;
}

// Sorted because directory_iterator gives no fixed order and callers compare the lists with ==. A
// folder that cannot be opened gives an empty list, the same as an empty folder.
std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// `piped` counts only for a pipe; for a file the bytes are read back from disk. The "(unreadable)"
// text makes a vanished output file show up in the comparison instead of passing as empty output.
std::string output_seen(const fault_place& place, const std::string& piped) {
  if (place.standard_output == output::pipe) return piped;
  if (place.output_file.empty()) return {};
  return file_bytes(place.output_file).value_or("(unreadable)");
}

// Gathers the problems as sentences instead of stopping at the first; an empty string means none
// was found. Checks whose field in the place is unset are skipped.
std::string problems_after_save(const fault_place& place, const std::vector<std::string>& before,
                                const std::string& saved, const std::string& seen,
                                const std::string& written_after) {
  std::string problems;
  if (place.expected_output) {
    // written_after is what the program prints after the saved bytes. If expected_output hands
    // back "abc" and the report is "Am\n", standard output must hold "abcAm\n".
    const std::string want = place.expected_output(saved) + written_after;
    if (seen != want) problems += "standard output holds '" + seen + "', not '" + want + "'. ";
  }
  if (place.check) {
    if (const std::string wrong = place.check(saved); !wrong.empty()) problems += wrong + ". ";
  }
  if (place.error_code == 0 && !place.watched_folder.empty()) {
    std::vector<std::string> want = before;
    if (!place.new_entry.empty()) want.push_back(place.new_entry);
    // `before` is sorted already, but the new entry was put at the end, so the list needs sorting
    // again before it can equal a fresh listing.
    std::sort(want.begin(), want.end());
    if (folder_entries(place.watched_folder) != want) {
      problems += "the folder holds a stray file or lacks the new one. ";
    }
  }
  return problems;
}

// An empty file gives an empty string, while one that cannot be opened gives nullopt, so callers
// can tell the two apart.
std::optional<std::string> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Without root the body runs right here. With root it runs in a forked child, and only its
// returned string comes back through the pipe: variables it changes, or test failures it records,
// stay in the child.
std::optional<std::string> run_as_user(const std::function<std::string()>& body, std::string& why) {
  if (geteuid() != 0) return body();
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe";
    return std::nullopt;
  }
  const pid_t child = fork();
  if (child < 0) {
    why = "cannot fork";
    return std::nullopt;
  }
  if (child == 0) {
    close(fds[0]);
    const gid_t member = member_group_id;
    // Groups first, then the group id, the user id last: once the user id is given up, the process
    // may no longer change the others. Setting real, effective and saved ids together leaves no
    // way back to root.
    const bool dropped = setgroups(1, &member) == 0 &&
                         setresgid(unprivileged_id, unprivileged_id, unprivileged_id) == 0 &&
                         setresuid(unprivileged_id, unprivileged_id, unprivileged_id) == 0;
    // Status 3 is kept for a failed drop and 4 for a failed write to the pipe, so the parent can
    // name the first one exactly.
    if (!dropped) _exit(3);
    const std::string out = body();
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) _exit(4);
      done += static_cast<std::size_t>(n);
    }
    _exit(0);  // no destructors, no leak check of the parent's copied state
  }
  // The parent's copy of the write end must go, or the read loop below would never see the end of
  // the pipe.
  close(fds[1]);
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waited for only after the pipe is drained; a child with more output than the pipe holds would
  // otherwise block in write while the parent blocks here.
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) {
    why = "cannot take the account " + std::to_string(unprivileged_id);
    return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = "the unprivileged child failed (status " + std::to_string(status) + ")";
    return std::nullopt;
  }
  return out;
}

// Changes only the effective ids, in this process, so the destructor can return to root. It does
// nothing if the switch is not wanted or the process is not root. The old supplementary groups are
// stored first, as setgroups replaces them.
acting_as_user::acting_as_user(bool wanted) {
  if (!wanted || geteuid() != 0) return;
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
  if (getgroups(static_cast<int>(groups.size()), groups.data()) < 0) groups.clear();
  groups_.assign(groups.begin(), groups.end());
  const gid_t member = member_group_id;
  if (setgroups(1, &member) != 0 || setegid(unprivileged_id) != 0 ||
      seteuid(unprivileged_id) != 0) {
    why = std::string("cannot act as the account 65534: ") + std::strerror(errno);
  }
  // Set even when a step failed: setgroups may have succeeded before seteuid did not, and the
  // destructor then has to undo that part too.
  switched_ = true;
}

acting_as_user::~acting_as_user() {
  if (!switched_) return;
  const std::vector<gid_t> groups(groups_.begin(), groups_.end());
  // The reverse of the constructor's order: the effective user must be root again before the group
  // id and the group list may be changed.
  if (seteuid(0) != 0 || setegid(0) != 0 || setgroups(groups.size(), groups.data()) != 0) {
    std::abort();  // the rest of the tests would run with the wrong rights
  }
}

namespace {

// Standard output pointed elsewhere while it lives, the old one put back after.
class output_redirect {
 public:
  // Every early return after the `kept` check leaves saved_ at -1, which is how failed()
  // recognizes a redirect that did not happen.
  explicit output_redirect(const fault_place& place) {
    if (place.standard_output == output::kept) return;
    // Text still in the stdio buffer would otherwise be flushed later into the redirected output
    // and be taken for saved bytes.
    std::fflush(stdout);
    int fd = -1;
    if (place.standard_output == output::pipe) {
      if (pipe2(pipe_, O_CLOEXEC) != 0) return;
      // The pipe is read only after the save, in this same process: room for a whole saved
      // file (a sound of two seconds is 176 kB), which the default 64 kB would block on.
      fcntl(pipe_[1], F_SETPIPE_SZ, 1 << 20);
      fd = pipe_[1];
      pipe_[1] = -1;
    } else {
      // There is no O_CREAT, so the output file must exist already. Truncating drops its old
      // content; appending keeps it and puts the new bytes after it.
      const int mode = place.standard_output == output::file ? O_TRUNC : O_APPEND;
      fd = open(place.output_file.c_str(), O_WRONLY | O_CLOEXEC | mode);
    }
    if (fd < 0) return;
    saved_ = dup(1);
    dup2(fd, 1);
    // Descriptor 1 is now this object's only hold on the target, so putting the old output back in
    // finish also closes the pipe's write end.
    close(fd);
  }
  bool failed(const fault_place& place) const {
    return place.standard_output != output::kept && saved_ < 0;
  }
  // Puts standard output back; what went through a pipe.
  std::string finish() {
    if (saved_ >= 0) {
      dup2(saved_, 1);
      close(saved_);
      saved_ = -1;
    }
    std::string got;
    if (pipe_[0] >= 0) {
      char buffer[4096];
      // If some other copy of the write end is still open, the read returns at once when the pipe
      // is empty instead of waiting forever.
      fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
      ssize_t n;
      while ((n = read(pipe_[0], buffer, sizeof buffer)) > 0) {
        got.append(buffer, static_cast<std::size_t>(n));
      }
      close(pipe_[0]);
      pipe_[0] = -1;
    }
    return got;
  }
  ~output_redirect() { finish(); }

 private:
  int saved_ = -1;
  int pipe_[2] = {-1, -1};
};

}  // namespace

// Redirects output, enters the folder and then switches the account, so that the first two happen
// with the caller's own rights; they are undone in the reverse order. Returns what went through a
// pipe, empty for other outputs, or nullopt with the reason in why.
std::optional<std::string> run_in_place(const fault_place& place, const std::function<void()>& body,
                                        std::string& why) {
  output_redirect redirect(place);
  if (redirect.failed(place)) {
    why = "cannot redirect standard output";
    return std::nullopt;
  }
  int old_folder = -1;
  if (!place.folder.empty()) {
    // An open descriptor leads back with fchdir whatever the path is, and O_PATH needs no read
    // permission on the folder.
    old_folder = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (chdir(place.folder.c_str()) != 0 ||
        (place.folder_removed && rmdir(place.folder.c_str()) != 0)) {
      why = "cannot enter or remove " + place.folder;
      // Going on in the wrong folder would make later relative paths point elsewhere, so the whole
      // run stops.
      if (fchdir(old_folder) != 0) std::abort();
      close(old_folder);
      return std::nullopt;
    }
  }
  {
    // The inner block ends the account switch before the folder and the output are put back.
    acting_as_user user(place.unprivileged);
    if (user.ok()) body();
    // Copied while `user` still exists. It also clears any older reason, so the test of why below
    // speaks of this run alone.
    why = user.why;
  }
  if (old_folder >= 0) {
    if (fchdir(old_folder) != 0) std::abort();
    close(old_folder);
  }
  std::string got = redirect.finish();
  if (!why.empty()) return std::nullopt;
  return got;
}

}  // namespace zelkor::faults
