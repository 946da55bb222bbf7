// SPDX-License-Identifier: GPL-3.0-or-later
// Copying the old content aside before a save writes into a file itself, and back after a
// failed write.
#include "export/backup_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "export/fd_write.h"

namespace zelkor {
namespace {

// Copies `size` bytes from the start of `from` to the start of `to`: in the kernel where it
// can, through a buffer where it cannot. Returns 0 or the errno; a source that is shorter
// than `size` is EIO.
int copy_bytes(int from, int to, off_t size) {
  loff_t in = 0, out = 0;
  while (in < size) {
    const ssize_t n = copy_file_range(from, &in, to, &out, static_cast<std::size_t>(size - in), 0);
    if (n > 0) continue;
    if (n == 0) return EIO;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
        errno != EBADF) {
      return errno;
    }
    char buffer[65536];
    while (in < size) {
      const std::size_t want =
          static_cast<std::size_t>(std::min<off_t>(size - in, static_cast<off_t>(sizeof buffer)));
      const ssize_t got = pread(from, buffer, want, in);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return errno;
      if (got == 0) return EIO;
      if (pwrite(to, buffer, static_cast<std::size_t>(got), out) != got) {
        return errno != 0 ? errno : EIO;
      }
      in += got;
      out += got;
    }
  }
  return 0;
}

// "chord.txt.zelkor-old-4711", the file's own name cut where the whole would be too long.
std::string copy_name(const std::string& name) {
  const std::string suffix = ".zelkor-old-" + std::to_string(getpid());
  return name.substr(0, NAME_MAX - suffix.size()) + suffix;
}

// The user's own folder for copies of files whose folder takes no new file, made for the user
// alone where it is missing.
int own_copy_folder(owned_fd& out) {
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path base;
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else if (home != nullptr && home[0] == '/') {
    base = std::filesystem::path(home) / ".local/state";
  } else {
    return ENOENT;
  }
  std::error_code made;
  std::filesystem::create_directories(base, made);
  if (made && made != std::errc::file_exists) return made.value();
  const std::string folder = (base / "zelkor").string();
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  out = owned_fd(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!out.valid()) return errno;
  struct stat st {};
  if (fstat(out.get(), &st) != 0) return errno;
  if (st.st_uid != geteuid()) return foreign_folder_error;
  if (others_may_write(out.get(), st)) return shared_folder_error;
  return 0;
}

// Whether the first `size` bytes of two files are the same.
bool same_bytes(int a, int b, off_t size) {
  char one[65536], two[65536];
  for (off_t at = 0; at < size;) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<off_t>(size - at, static_cast<off_t>(sizeof one)));
    const ssize_t got = pread(a, one, want, at);
    if (got <= 0 || pread(b, two, static_cast<std::size_t>(got), at) != got ||
        std::memcmp(one, two, static_cast<std::size_t>(got)) != 0) {
      return false;
    }
    at += got;
  }
  return true;
}

int sync_folder(int folder) {
  owned_fd fd(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return 0;  // a folder that may not be read cannot be synced
  return fsync(fd.get()) == 0 || errno != EIO ? 0 : EIO;
}

}  // namespace

namespace {

// A new file for the copy in `folder`: nameless where the file system allows, so that the name
// appears only once the copy is whole; `named` tells that it has its name already.
owned_fd open_copy(int folder, const std::string& name, bool& named) {
  named = false;
  if (access("/proc/self/fd", X_OK) == 0) {
    owned_fd fd(openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (fd.valid() || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  }
  named = true;
  return owned_fd(
      openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
}

}  // namespace

int backup_copy::make(int folder, const std::string& name, int source, off_t size) {
  const std::string wanted = copy_name(name);
  owned_fd where(openat(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!where.valid()) return errno;
  bool named = false;
  fd_ = open_copy(where.get(), wanted, named);
  if (!fd_.valid() && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    if (const int error = own_copy_folder(where)) return error;
    fd_ = open_copy(where.get(), wanted, named);
  }
  if (!fd_.valid()) return errno;
  folder_ = std::move(where);
  if (named) name_ = wanted;
  size_ = size;
  // Held while the save lives, as its temporary files are.
  flock(fd_.get(), LOCK_EX | LOCK_NB);
  int error = copy_bytes(source, fd_.get(), size);
  if (error == 0 && fsync(fd_.get()) != 0 && errno != EINVAL) error = errno;
  if (error == 0 && !named) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd_.get());
    // A copy that a killed save of an earlier process of the same number left keeps its name.
    error = EEXIST;
    for (int attempt = 0; attempt < 10 && error == EEXIST; ++attempt) {
      const std::string name = attempt == 0 ? wanted : wanted + '-' + std::to_string(attempt);
      if (linkat(AT_FDCWD, proc.c_str(), folder_.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        name_ = name;
        error = 0;
      } else {
        error = errno;
      }
    }
  }
  if (error == 0) error = sync_folder(folder_.get());
  if (error != 0) drop();
  return error;
}

void remove_needless_copies(int folder) {
  const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* listing = fdopendir(fd);
  if (listing == nullptr) {
    close(fd);
    return;
  }
  constexpr std::string_view marker = ".zelkor-old-";
  while (const dirent* entry = readdir(listing)) {
    const std::string_view copy = entry->d_name;
    const std::size_t at = copy.rfind(marker);
    if (at == std::string_view::npos || at == 0) continue;
    // "4711", or "4711-2" beside an older copy of the same name.
    std::string_view digits = copy.substr(at + marker.size());
    if (const std::size_t dash = digits.find('-'); dash != std::string_view::npos) {
      const std::string_view count = digits.substr(dash + 1);
      if (count.size() != 1 || count[0] < '1' || count[0] > '9') continue;
      digits = digits.substr(0, dash);
    }
    if (digits.empty() || digits.size() > 10 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
      continue;
    }
    const long pid = std::stol(std::string(digits));
    if (pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    owned_fd kept(openat(fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    owned_fd file(openat(fd, std::string(copy.substr(0, at)).c_str(),
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat a {
    }, b{};
    if (!kept.valid() || !file.valid() || fstat(kept.get(), &a) != 0 ||
        fstat(file.get(), &b) != 0 || !S_ISREG(a.st_mode) || !S_ISREG(b.st_mode) ||
        a.st_uid != geteuid() || a.st_nlink != 1 || a.st_size != b.st_size ||
        flock(kept.get(), LOCK_EX | LOCK_NB) != 0) {
      continue;
    }
    if (same_bytes(kept.get(), file.get(), a.st_size)) unlinkat(fd, entry->d_name, 0);
  }
  closedir(listing);
}

int backup_copy::put_back(int target) {
  if (!fd_.valid()) return 0;
  int error = copy_bytes(fd_.get(), target, size_);
  if (error == 0 && ftruncate(target, size_) != 0) error = errno;
  if (error == 0 && fsync(target) != 0 && errno != EINVAL) error = errno;
  if (error == 0) drop();
  return error;
}

void backup_copy::drop() {
  if (!name_.empty()) unlinkat(folder_.get(), name_.c_str(), 0);
  name_.clear();
  fd_.close();
  folder_.close();
}

}  // namespace zelkor
