// Saving bytes to a path: beside the target and renamed over it, or in place for a device.
#include "export/save_file.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

namespace zelkor {
namespace {

std::string absolute(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  std::array<char, PATH_MAX> cwd{};
  if (getcwd(cwd.data(), cwd.size()) == nullptr) return path;
  return std::string(cwd.data()) + '/' + path;
}

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that a chain of symbolic links ends at; the path itself when it is no link.
std::string follow_links(std::string path, int& error) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::array<char, PATH_MAX> target{};
    const ssize_t n = readlink(path.c_str(), target.data(), target.size() - 1);
    if (n < 0) {
      error = errno;
      return path;
    }
    std::string next(target.data(), static_cast<std::size_t>(n));
    path = next.front() == '/' ? next : directory_of(path) + '/' + next;
  }
  error = ELOOP;
  return path;
}

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// A device or a pipe: opened without creating or replacing anything.
int write_in_place(const std::string& target, std::string_view bytes) {
  // Without a reader a pipe refuses at once instead of blocking the program.
  const int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  int error = write_all(fd, bytes);
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

mode_t default_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A regular file: the whole content goes into a new file beside the target, which then
// replaces the target in one rename.
int replace_file(const std::string& target, const struct stat* existing, std::string_view bytes) {
  if (existing != nullptr) {
    // Only a file that could be opened for writing may be replaced.
    const int probe = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) return errno;
    close(probe);
  }
  // A hidden name of at most NAME_MAX bytes, however long the target's own name is.
  std::string temp_name = "." + base_name_of(target).substr(0, NAME_MAX - 16) + ".XXXXXX";
  std::string temp = directory_of(target) + '/' + temp_name;
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errno;

  int error = 0;
  if (existing != nullptr) {
    if (fchmod(fd, existing->st_mode & 07777) != 0) error = errno;
    // Keeping the owner only works with the right to give files away; not having it is fine.
    if (error == 0 && fchown(fd, existing->st_uid, existing->st_gid) != 0) {
      error = 0;
    }
  } else if (fchmod(fd, default_file_mode()) != 0) {
    error = errno;
  }
  if (error == 0) error = write_all(fd, bytes);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) unlink(temp.c_str());
  return error;
}

}  // namespace

std::optional<save_error> save_bytes(const std::string& path, std::string_view bytes) {
  const std::string full = absolute(path);
  int error = 0;
  const std::string target = follow_links(full, error);
  if (error == 0) {
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) {
        error = EISDIR;
      } else if (S_ISREG(st.st_mode)) {
        error = replace_file(target, &st, bytes);
      } else {
        error = write_in_place(target, bytes);
      }
    } else if (errno == ENOENT) {
      error = replace_file(target, nullptr, bytes);
    } else {
      error = errno;
    }
  }
  if (error == 0) return std::nullopt;
  return save_error{full, error};
}

std::optional<save_error> write_layout(layout which, const std::string& path,
                                       std::string_view chord_text, const fingering& frets) {
  return save_bytes(path, render_layout(which, chord_text, frets));
}

std::string describe_error_code(int error_code) {
  // Windows-1251 wordings of the faults a guitarist meets when saving.
  switch (error_code) {
    case ENOENT: return "\xED\xE5\xF2 \xF2\xE0\xEA\xEE\xE9 \xEF\xE0\xEF\xEA\xE8";  // нет такой папки
    case EACCES:
    case EPERM: return "\xED\xE5\xF2 \xEF\xF0\xE0\xE2\xE0 \xED\xE0 \xE7\xE0\xEF\xE8\xF1\xFC";  // нет права на запись
    case EISDIR: return "\xFD\xF2\xEE \xEF\xE0\xEF\xEA\xE0, \xE0 \xED\xE5 \xF4\xE0\xE9\xEB";  // это папка, а не файл
    case ENOSPC:
    case EDQUOT: return "\xED\xE5\xF2 \xEC\xE5\xF1\xF2\xE0 \xED\xE0 \xE4\xE8\xF1\xEA\xE5";  // нет места на диске
    case ENAMETOOLONG: return "\xF1\xEB\xE8\xF8\xEA\xEE\xEC \xE4\xEB\xE8\xED\xED\xEE\xE5 \xE8\xEC\xFF";  // слишком длинное имя
    case EROFS: return "\xE4\xE8\xF1\xEA \xF2\xEE\xEB\xFC\xEA\xEE \xE4\xEB\xFF \xF7\xF2\xE5\xED\xE8\xFF";  // диск только для чтения
    case ENOTDIR: return "\xF7\xE0\xF1\xF2\xFC \xEF\xF3\xF2\xE8 \x97 \xED\xE5 \xEF\xE0\xEF\xEA\xE0";  // часть пути — не папка
    default: {
      // The system's own wording, always in the C locale: plain ASCII, so valid Windows-1251
      // whatever locale the program runs in.
      static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
      return strerror_l(error_code, c_locale);
    }
  }
}

}  // namespace zelkor
