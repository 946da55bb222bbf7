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
namespace {

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

void give_to_user(const std::string& path) {
  if (geteuid() == 0 && chown(path.c_str(), unprivileged_id, unprivileged_id) != 0) {
    throw std::runtime_error("cannot chown " + path + ": " + std::strerror(errno));
  }
}

void make_folder(const std::string& path, mode_t mode) {
  if (mkdir(path.c_str(), 0700) != 0) {
    throw std::runtime_error("cannot make " + path + ": " + std::strerror(errno));
  }
  // chmod after mkdir, so that the umask does not take bits away.
  chmod(path.c_str(), mode);
}

// Writes filler until the file system refuses: after this not one more block fits.
void fill(const std::string& folder) {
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

scratch::~scratch() {
  for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) umount2(it->c_str(), MNT_DETACH);
  std::error_code ignored;
  // Permission bits first, or an ordinary user could not clean up an unwritable folder.
  for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    if (entry.is_directory(ignored)) chmod(entry.path().c_str(), 0700);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> scratch::mount_full_tmpfs(const std::string& name, std::size_t bytes) {
  const std::string where = *this / name;
  make_folder(where, 0755);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    return "cannot mount a tmpfs at " + where + ": " + std::strerror(errno) +
           " (needs root or CAP_SYS_ADMIN)";
  }
  mounts_.push_back(where);
  return std::nullopt;
}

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
  }
  return "?";
}

std::vector<fault> every_fault() {
  return {fault::missing_folder,      fault::unwritable_folder, fault::path_is_folder,
          fault::read_only_file,      fault::dev_full,          fault::full_tmpfs_new,
          fault::full_tmpfs_existing, fault::name_too_long,     fault::path_too_long};
}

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
      place.error_code = ENOSPC;
      break;
    case fault::full_tmpfs_new:
    case fault::full_tmpfs_existing: {
      const std::string name = kind == fault::full_tmpfs_new ? "small-new" : "small-old";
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
      fill(folder);
      place.watched_folder = folder;
      place.error_code = ENOSPC;
      break;
    }
    case fault::name_too_long:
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
  }
  return place;
}

std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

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
    const bool dropped = setgroups(0, nullptr) == 0 &&
                         setresgid(unprivileged_id, unprivileged_id, unprivileged_id) == 0 &&
                         setresuid(unprivileged_id, unprivileged_id, unprivileged_id) == 0;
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
  close(fds[1]);
  std::string out;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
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

}  // namespace zelkor::faults
