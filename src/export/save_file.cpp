// SPDX-License-Identifier: GPL-3.0-or-later
// Saving bytes to a path: into a temporary file put in the target's place, into the old file
// itself where a replacement would lose what it carries, or through an open file or device.
#include "export/save_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

#include "export/backup_copy.h"
#include "export/fd_write.h"
#include "export/file_attributes.h"
#include "export/temporary_file.h"
#include "model/cp1251_literal.h"

namespace zelkor {
namespace {

// The current folder as an absolute path. When it has been deleted, `gone` is set and the name
// it had comes from /proc, without the kernel's " (deleted)".
std::string current_folder(bool& gone) {
  std::array<char, PATH_MAX> cwd{};
  if (getcwd(cwd.data(), cwd.size()) != nullptr) return cwd.data();
  gone = errno == ENOENT;
  if (!gone) return {};
  const ssize_t n = readlink("/proc/self/cwd", cwd.data(), cwd.size() - 1);
  if (n <= 0) return {};
  std::string name(cwd.data(), static_cast<std::size_t>(n));
  constexpr std::string_view deleted = " (deleted)";
  if (name.ends_with(deleted)) name.resize(name.size() - deleted.size());
  return name;
}

std::string absolute(const std::string& path, bool& folder_gone) {
  if (!path.empty() && path.front() == '/') return path;
  std::string full = current_folder(folder_gone);
  if (full.empty()) return path;
  if (full.back() != '/') full += '/';
  full += path;
  return full;
}

int sync_and_close(owned_fd& fd) {
  int error = fsync(fd.get()) == 0 || errno == EINVAL ? 0 : errno;
  const int closed = fd.close();
  return error != 0 ? error : closed;
}

// After a rename, so that a power cut cannot bring the old name back. A folder that may not be
// read (mode 0311) cannot be synced, and the save stands without it.
int sync_folder(int folder) {
  owned_fd fd(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return 0;
  const int error = fsync(fd.get()) == 0 ? 0 : errno;
  return error == EIO ? error : 0;
}

// An open file of this process, named as /dev/stdout or /proc/self/fd/N: written where it
// stands, appending when it was opened for appending, as `cat` writes its standard output.
int write_through(int fd, std::string_view bytes) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return EBADF;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return EBADF;
  if (const int error = write_all(fd, bytes)) return error;
  if (S_ISREG(st.st_mode) && fsync(fd) != 0 && errno != EINVAL) return errno;
  return 0;
}

// A device, a pipe or another process's open file: opened without creating or replacing
// anything. Without a reader a pipe refuses at once instead of blocking the program.
int write_opened(owned_fd fd, std::string_view bytes) {
  if (!fd.valid()) return errno;
  if (const int error = make_blocking(fd.get())) return error;
  if (const int error = write_all(fd.get(), bytes)) return error;
  struct stat st {};
  if (fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)) return sync_and_close(fd);
  return fd.close();
}

// Writes into the old file itself. Its old content is copied aside first (backup_copy), and
// the copy is removed only once the new content is on the disk; room for the new content is
// reserved before the old bytes are touched, so that a full disk is found first. A write that
// fails puts the old content back. A file the saver may write but not read gets no copy.
int overwrite(int folder, const std::string& name, int fd, const file_attributes& old,
              std::string_view bytes) {
  backup_copy copy;
  owned_fd reader(
      openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!reader.valid() && errno != EACCES) return errno;
  if (reader.valid()) {
    struct stat st {};
    if (fstat(reader.get(), &st) != 0) return errno;
    if (st.st_dev != old.st.st_dev || st.st_ino != old.st.st_ino) return EAGAIN;
    if (const int error = copy.make(folder, name, reader.get(), old.st.st_size)) return error;
  }
  const auto size = static_cast<off_t>(bytes.size());
  int error = 0;
  if (size > old.st.st_size && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    error = errno;
    copy.drop();
    return error;
  }
  if (lseek(fd, 0, SEEK_SET) < 0) error = errno;
  if (error == 0) error = write_all(fd, bytes);
  if (error == 0 && ftruncate(fd, size) != 0) error = errno;
  if (error == 0) {
    restore_attributes(fd, old);
    if (fsync(fd) != 0) error = errno;
  }
  if (error == 0) {
    copy.drop();
    return 0;
  }
  // Where even that fails, the copy stays beside the file for the user.
  copy.put_back(fd);
  return error;
}

// How long a save waits for another save of the same file to end before it gives up.
constexpr long lock_patience_ms = 10000;

// Takes the lock that every save of the file holds while it writes, so that two saves at once
// follow each other instead of mixing their bytes. A file system without locks saves all the
// same. Returns 0, or EAGAIN when another save holds the file longer than lock_patience_ms.
int lock_for_saving(int fd) {
  timespec start{}, now{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return 0;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long waited =
        (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
    if (waited > lock_patience_ms) return EAGAIN;
    const timespec pause{0, 2000000};
    nanosleep(&pause, nullptr);
  }
}

// A new file: what the umask or the folder's default ACL gives a file made with mode 0666, as
// touch makes it, from the start.
int save_new(int folder, const std::string& name, std::string_view bytes,
             const save_options& options) {
  remove_abandoned_temporaries(folder);
  remove_needless_copies(folder);
  temporary_file temp;
  if (const int error = open_temporary(folder, 0666, options.nameless_temporary, temp)) {
    return error;
  }
  int error = write_all(temp.fd.get(), bytes);
  if (error == 0 && fsync(temp.fd.get()) != 0) error = errno;
  if (error == 0) error = put_in_place(temp, folder, name);
  discard(temp, folder);
  return error == 0 ? sync_folder(folder) : error;
}

// An existing regular file. Its content is first written whole into a temporary file, readable
// by the saver alone until it carries the old file's owner, mode and ACL.
int save_over(int folder, const std::string& name, std::string_view bytes,
              const save_options& options, int attempt = 0) {
  // Only a file that could be opened for writing may be replaced.
  owned_fd old(
      openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!old.valid()) return errno;
  struct stat before {};
  if (fstat(old.get(), &before) != 0) return errno;
  if (S_ISREG(before.st_mode)) {
    if (const int error = lock_for_saving(old.get())) return error;
    // The save that held the lock may have put another file in its place meanwhile.
    struct stat now {};
    if (fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
        now.st_dev != before.st_dev || now.st_ino != before.st_ino) {
      if (attempt < 3) return save_over(folder, name, bytes, options, attempt + 1);
      return EAGAIN;
    }
  }
  file_attributes attributes;
  if (const int error = read_attributes(old.get(), attributes)) return error;
  if (!S_ISREG(attributes.st.st_mode)) return write_opened(std::move(old), bytes);

  remove_abandoned_temporaries(folder);
  remove_needless_copies(folder);
  temporary_file temp;
  int error = open_temporary(folder, 0600, options.nameless_temporary, temp);
  // A folder that takes no new file, around a file that may be written.
  if (error == EACCES || error == EPERM) {
    return overwrite(folder, name, old.get(), attributes, bytes);
  }
  if (error != 0) return error;
  // Other names of the same file see the new content only when it goes into the file itself.
  bool in_place = attributes.st.st_nlink > 1 || !give_attributes(temp.fd.get(), attributes);
  error = write_all(temp.fd.get(), bytes);
  if (error == 0 && fsync(temp.fd.get()) != 0) error = errno;
  if (error == 0 && !in_place) {
    error = put_in_place(temp, folder, name);
    if (error == 0) {
      discard(temp, folder);
      return sync_folder(folder);
    }
    // A file that is a mount point of its own cannot be renamed over.
    in_place = error == EBUSY || error == EXDEV;
  }
  // The temporary file proved the room; freed, that room takes the new content.
  discard(temp, folder);
  if (!in_place) return error;
  return overwrite(folder, name, old.get(), attributes, bytes);
}

// Whether a save failed for want of its folder: one that the walk never reached, or one that
// was deleted (a new file there fails with ENOENT or, when nameless, EPERM).
bool lies_in_deleted_folder(const save_place& place, int error) {
  if (!place.folder.valid()) return error == ENOENT;
  struct stat st {};
  return fstat(place.folder.get(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_nlink == 0;
}

int save_into(save_place& place, std::string_view bytes, const save_options& options) {
  switch (place.what) {
    case save_place::kind::own_descriptor:
      return write_through(place.descriptor, bytes);
    case save_place::kind::kernel_link: {
      struct stat st {};
      const int truncate = fstat(place.folder.get(), &st) == 0 && S_ISREG(st.st_mode) ? O_TRUNC : 0;
      const std::string reopen = "/proc/self/fd/" + std::to_string(place.folder.get());
      return write_opened(
          owned_fd(open(reopen.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | truncate)),
          bytes);
    }
    case save_place::kind::in_folder:
      break;
  }
  const int folder = place.folder.get();
  struct stat st {};
  if (fstatat(folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? save_new(folder, place.name, bytes, options) : errno;
  }
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (S_ISREG(st.st_mode)) return save_over(folder, place.name, bytes, options);
  if (S_ISLNK(st.st_mode)) return ELOOP;  // put there after the walk looked
  return write_opened(
      owned_fd(openat(folder, place.name.c_str(),
                      O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC)),
      bytes);
}

// While it lives, a write into a pipe whose reader has gone fails with EPIPE instead of
// killing the program: SIGPIPE is blocked in this thread and the one the write raised is
// taken back before the mask is restored. One that was pending before is left pending.
class broken_pipe_as_error {
 public:
  broken_pipe_as_error() {
    sigemptyset(&pipe_only_);
    sigaddset(&pipe_only_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_only_, &before_);
    was_pending_ = pending();
  }
  ~broken_pipe_as_error() {
    if (!was_pending_ && pending()) {
      const timespec now{};
      while (sigtimedwait(&pipe_only_, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  broken_pipe_as_error(const broken_pipe_as_error&) = delete;
  broken_pipe_as_error& operator=(const broken_pipe_as_error&) = delete;

 private:
  static bool pending() {
    sigset_t set{};
    return sigpending(&set) == 0 && sigismember(&set, SIGPIPE) == 1;
  }
  sigset_t pipe_only_{};
  sigset_t before_{};
  bool was_pending_ = false;
};

}  // namespace

std::optional<save_error> save_bytes(const std::string& path, std::string_view bytes,
                                     const save_options& options) {
  bool folder_gone = false;
  std::string full = absolute(path, folder_gone);
  save_place place;
  int error = find_save_place(path, place);
  if (error == 0) {
    const broken_pipe_as_error guard;
    error = save_into(place, bytes, options);
  }
  if (error == 0) return std::nullopt;
  if (folder_gone && lies_in_deleted_folder(place, error)) error = folder_gone_error;
  return save_error{std::move(full), error};
}

std::optional<save_error> write_layout(layout which, const std::string& path,
                                       std::string_view chord_text, const fingering& frets) {
  return save_bytes(path, render_layout(which, chord_text, frets));
}

namespace {

// Row format: the error code, its Windows-1251 wording; the faults a guitarist meets when saving.
constexpr error_wording wordings[] = {
    {foreign_link_error, "ссылка в общей папке принадлежит другому пользователю"_cp1251},
    {folder_gone_error, "текущая папка удалена"_cp1251},
    {foreign_folder_error, "папка принадлежит другому пользователю"_cp1251},
    {shared_folder_error, "в папку могут писать другие пользователи"_cp1251},
    {not_regular_file_error, "это не обычный файл"_cp1251},
    {ENOENT, "нет такой папки"_cp1251},
    {EACCES, "нет права на запись"_cp1251},
    {EPERM, "нет права на запись"_cp1251},
    {EISDIR, "это папка, а не файл"_cp1251},
    {ENOSPC, "нет места на диске"_cp1251},
    {EDQUOT, "нет места на диске"_cp1251},
    {ENAMETOOLONG, "слишком длинное имя"_cp1251},
    {EROFS, "диск только для чтения"_cp1251},
    {ENOTDIR, "часть пути — не папка"_cp1251},
    {ELOOP, "ссылки ведут по кругу"_cp1251},
    {ENXIO, "на другом конце никто не читает"_cp1251},
    {EPIPE, "читающий на другом конце закрыл канал"_cp1251},
    {EIO, "ошибка ввода-вывода на диске"_cp1251},
    {EBUSY, "файл занят"_cp1251},
    {ETXTBSY, "файл занят: это запущенная программа"_cp1251},
    {EXDEV, "файл на другом диске"_cp1251},
    {EBADF, "файл не открыт для записи"_cp1251},
    {EFBIG, "файл слишком велик"_cp1251},
    {EMLINK, "слишком много ссылок на файл"_cp1251},
    {ESTALE, "сетевой диск больше не знает этот файл"_cp1251},
    {ENODEV, "нет такого устройства"_cp1251},
    {EOPNOTSUPP, "файловая система этого не умеет"_cp1251},
    {ETIMEDOUT, "диск не ответил вовремя"_cp1251},
    {EEXIST, "не удалось выбрать свободное имя"_cp1251},
    {EAGAIN, "файл держит другая программа, попробуйте ещё раз"_cp1251},
};

// The wordings indexed by error code, from the lowest code of the table.
constexpr int lowest_code = std::ranges::min(wordings, {}, &error_wording::error_code).error_code;
constexpr int highest_code = std::ranges::max(wordings, {}, &error_wording::error_code).error_code;
constexpr auto wording_of_code = [] {
  std::array<std::string_view, highest_code - lowest_code + 1> by_code{};
  for (const error_wording& row : wordings) by_code[row.error_code - lowest_code] = row.text;
  return by_code;
}();

}  // namespace

std::span<const error_wording> save_error_wordings() { return wordings; }

std::string describe_error_code(int error_code) {
  if (error_code >= lowest_code && error_code <= highest_code) {
    const std::string_view text = wording_of_code[error_code - lowest_code];
    if (!text.empty()) return std::string(text);
  }
  // The system's own wording, untranslated: plain ASCII, so valid Windows-1251 whatever locale
  // the program runs in. A code the system does not know gets its number.
  const char* system = strerrordesc_np(error_code);
  if (system != nullptr) return system;
  return "error " + std::to_string(error_code);
}

std::string describe_read_error(int error_code) {
  if (error_code == EBADF) return std::string("файл не открыт для чтения"_cp1251);
  return describe_error_code(error_code);
}

}  // namespace zelkor
