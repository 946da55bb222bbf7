// SPDX-License-Identifier: GPL-3.0-or-later
// Finding where a save goes: the folder and name a path ends at once its links are followed,
// following a link only where the kernel's own rules for shared folders allow it.
#pragma once

#include <sys/stat.h>

#include <string>

namespace zelkor {

// A descriptor closed when it goes out of scope.
class owned_fd {
 public:
  owned_fd() = default;
  explicit owned_fd(int fd) : fd_(fd) {}
  owned_fd(owned_fd&& other) noexcept : fd_(other.release()) {}
  owned_fd& operator=(owned_fd&& other) noexcept;
  owned_fd(const owned_fd&) = delete;
  owned_fd& operator=(const owned_fd&) = delete;
  ~owned_fd();

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();
  // Closes and reports the close's errno, 0 when it went well.
  int close();

 private:
  int fd_ = -1;
};

// The reasons of the save's own, beside the errno values (which are all positive).
// A link of another user's (neither the saver nor root) in a folder that someone beside the
// saver may write to: someone else may have planted it to turn the save onto another file.
inline constexpr int foreign_link_error = -1;
// A relative path while the current folder has been deleted.
inline constexpr int folder_gone_error = -2;
// A folder that must be the saver's own (the settings' folder) belongs to another user.
inline constexpr int foreign_folder_error = -3;
// ... or another user may write into it.
inline constexpr int shared_folder_error = -4;
// Something else than a regular file (a device, a pipe) where only a regular file may be.
inline constexpr int not_regular_file_error = -5;

// Whether someone beside the saver may put files into the folder `folder` (a descriptor of it,
// O_PATH will do, and its `st`): it belongs to another user than the saver and root, or its
// group, everyone or an entry of its ACL beside the saver may write it (the owning group
// counts for nothing when it is the saver's private one: its own name, no other member).
bool others_may_write(int folder, const struct stat& st);

// Where the path ends.
struct save_place {
  enum class kind {
    in_folder,       // the name `name` in the folder `folder`; it may not exist yet
    own_descriptor,  // one of this process's open files, named as /dev/fd/N, /dev/stdout...
    kernel_link,     // another process's open file (/proc/PID/fd/N): `folder` holds it
  };
  kind what = kind::in_folder;
  owned_fd folder;      // O_PATH descriptor of the folder, or of the file for kernel_link
  std::string name;     // the name inside `folder`
  int descriptor = -1;  // for own_descriptor
};

// Walks `path` component by component from the root or the current folder. Follows a link of
// the saver's or root's anywhere, and a link of another user's only in a folder that nobody
// but the saver may write to (others_may_write), sticky or not; a link in /proc is left to the
// kernel, since its text names no place.
// Returns 0 and fills `place`, or the errno or reason of the failure.
int find_save_place(const std::string& path, save_place& place);

}  // namespace zelkor
