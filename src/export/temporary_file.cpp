// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary files for saves: O_TMPFILE with the named fallback, and linking them into place.
#include "export/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <string_view>

namespace zelkor {
namespace {

constexpr int name_attempts = 16;
// ".zelkor-", the saver's process id, "-" and six letters: short, and telling whose it is, so
// that a later save can see that the saver is gone (remove_abandoned_temporaries).
constexpr std::string_view name_prefix = ".zelkor-";
constexpr std::size_t random_letters = 6;
using temporary_name = std::array<char, 32>;

temporary_name random_name() {
  static constexpr char letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::array<unsigned char, random_letters> noise{};
  if (getrandom(noise.data(), noise.size(), GRND_NONBLOCK) != static_cast<ssize_t>(noise.size())) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long mix =
        static_cast<unsigned long>(now.tv_nsec) ^ (static_cast<unsigned long>(getpid()) << 20);
    for (unsigned char& b : noise) {
      b = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005UL + 1442695040888963407UL;
    }
  }
  temporary_name name{};
  int at = std::snprintf(name.data(), name.size(), "%.*s%ld-", static_cast<int>(name_prefix.size()),
                         name_prefix.data(), static_cast<long>(getpid()));
  for (unsigned char b : noise) name[static_cast<std::size_t>(at++)] = letters[b % 62];
  name[static_cast<std::size_t>(at)] = '\0';
  return name;
}

// The process id in a name of ours, ".zelkor-4711-a8Zq0x"; 0 when the name is none of ours.
pid_t saver_of(std::string_view name) {
  if (!name.starts_with(name_prefix)) return 0;
  name.remove_prefix(name_prefix.size());
  const std::size_t dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 10 ||
      name.size() != dash + 1 + random_letters) {
    return 0;
  }
  long pid = 0;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  for (char c : name.substr(dash + 1)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return 0;
  }
  return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

// The saver holds this lock on its temporary file as long as it lives; the kernel lets go of
// it when the saver dies, however it dies. A file system without locks saves all the same.
void hold(int fd) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
  }
}

// Linking a nameless file goes through its name in /proc, which needs /proc mounted.
bool can_link_nameless() { return access("/proc/self/fd", X_OK) == 0; }

std::array<char, 32> proc_name_of(int fd) {
  std::array<char, 32> path{};
  std::snprintf(path.data(), path.size(), "/proc/self/fd/%d", fd);
  return path;
}

// What the child of link_over gets: everything made beforehand, as it may call nothing but
// system calls.
struct link_job {
  const char* source;  // /proc/self/fd/N of the nameless file
  int folder;
  const char* target;
  std::array<temporary_name, name_attempts> names;
};

[[noreturn]] void run_link_job(const link_job& job) {
  int error = EEXIST;
  for (const temporary_name& name : job.names) {
    if (linkat(AT_FDCWD, job.source, job.folder, name.data(), AT_SYMLINK_FOLLOW) == 0) {
      error = renameat(job.folder, name.data(), job.folder, job.target) == 0 ? 0 : errno;
      if (error != 0) unlinkat(job.folder, name.data(), 0);
      break;
    }
    error = errno;
    if (error != EEXIST) break;
  }
  _exit(error);
}

bool names_the_file(int folder, const std::string& name, int fd) {
  struct stat a {
  }, b{};
  return fstat(fd, &a) == 0 && fstatat(folder, name.c_str(), &b, AT_SYMLINK_NOFOLLOW) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A nameless file can only take a free name, so it gets a temporary one and is renamed over the
// target. Those two steps run in a child that shares this process's memory (vfork) with every
// signal blocked: once begun they finish even when this process is killed between them, and no
// named copy is left behind.
int link_over(int fd, int folder, const std::string& target) {
  const auto source = proc_name_of(fd);
  link_job job{source.data(), folder, target.c_str(), {}};
  for (temporary_name& name : job.names) name = random_name();
  sigset_t all{}, before{};
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t child = vfork();
  if (child == 0) run_link_job(job);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (child < 0) return errno;
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited == child && WIFEXITED(status)) return WEXITSTATUS(status);
  // A program that lets its children be reaped unseen: the folder tells how it went.
  return names_the_file(folder, target, fd) ? 0 : EIO;
}

}  // namespace

void remove_abandoned_temporaries(int folder) {
  const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // a folder that may not be read (mode 0311) keeps what it holds
  DIR* listing = fdopendir(fd);
  if (listing == nullptr) {
    close(fd);
    return;
  }
  const uid_t saver = geteuid();
  while (const dirent* entry = readdir(listing)) {
    const pid_t pid = saver_of(entry->d_name);
    if (pid == 0 || pid == getpid()) continue;
    // A process of that number still runs (or runs for another user): maybe it is the saver.
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;
    owned_fd file(
        openat(fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) continue;
    struct stat st {};
    if (fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != saver ||
        st.st_nlink != 1) {
      continue;
    }
    // Held: a save of another process, one this process cannot see, is writing it.
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (names_the_file(fd, entry->d_name, file.get())) unlinkat(fd, entry->d_name, 0);
  }
  closedir(listing);
}

int open_temporary(int folder, mode_t mode, bool nameless, temporary_file& out) {
  if (nameless && can_link_nameless()) {
    out.fd = owned_fd(openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (out.fd.valid()) {
      // Held before it ever has a name: the name it gets while it is linked into place is
      // never taken for an abandoned one.
      hold(out.fd.get());
      return 0;
    }
    // Only a file system without nameless files (or a kernel without them) takes the named way.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  }
  for (int attempt = 0; attempt < name_attempts; ++attempt) {
    const temporary_name name = random_name();
    out.fd = owned_fd(
        openat(folder, name.data(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode));
    if (out.fd.valid()) {
      hold(out.fd.get());
      out.name = name.data();
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int put_in_place(temporary_file& file, int folder, const std::string& name) {
  if (!file.name.empty()) {
    if (renameat(folder, file.name.c_str(), folder, name.c_str()) != 0) return errno;
    file.name.clear();
    return 0;
  }
  const auto source = proc_name_of(file.fd.get());
  if (linkat(AT_FDCWD, source.data(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno != EEXIST) return errno;
  return link_over(file.fd.get(), folder, name);
}

void discard(temporary_file& file, int folder) {
  if (!file.name.empty()) unlinkat(folder, file.name.c_str(), 0);
  file.name.clear();
  file.fd.close();
}

}  // namespace zelkor
