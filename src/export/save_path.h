// SPDX-License-Identifier: GPL-3.0-or-later
// Finding where a save goes: the folder and name a path ends at once its links are followed,
// following a link only where the kernel's own rules for shared folders allow it.
#pragma once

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
// A link in a world-writable sticky folder (such as /tmp) whose owner is neither the saver nor
// the folder's owner: someone else may have planted it to turn the save onto another file.
inline constexpr int foreign_link_error = -1;
// A relative path while the current folder has been deleted.
inline constexpr int folder_gone_error = -2;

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

// Walks `path` component by component from the root or the current folder. Follows a link as
// the kernel would with its protection of shared folders switched on, whatever the system's
// setting is; a link in /proc is left to the kernel, since its text names no place.
// Returns 0 and fills `place`, or the errno or reason of the failure.
int find_save_place(const std::string& path, save_place& place);

}  // namespace zelkor
