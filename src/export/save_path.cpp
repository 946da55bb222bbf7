// SPDX-License-Identifier: GPL-3.0-or-later
// The walk from a path to the folder and name a save writes, with the links it may follow.
#include "export/save_path.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <vector>

namespace zelkor {

owned_fd& owned_fd::operator=(owned_fd&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

owned_fd::~owned_fd() { close(); }

int owned_fd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

int owned_fd::close() {
  if (fd_ < 0) return 0;
  const int result = ::close(release());
  return result == 0 || errno == EINTR ? 0 : errno;
}

namespace {

bool is_private_group(gid_t gid);

// The entries of an access ACL as the kernel keeps it in system.posix_acl_access: version 2,
// then per entry a tag, the permissions and an id, little-endian.
enum : unsigned { acl_user = 0x02, acl_group_obj = 0x04, acl_group = 0x08, acl_mask = 0x10 };
constexpr unsigned acl_write = 0x02;

// Whether the folder's access ACL lets someone beside the saver write: a named user other than
// the saver, a named group, or the owning group where it is not the saver's private one, each
// as far as the mask lets it. `has_acl` tells whether there is an ACL at all.
bool acl_lets_others_write(int folder, const struct stat& st, bool& has_acl) {
  has_acl = false;
  const std::string path = "/proc/self/fd/" + std::to_string(folder);
  unsigned char value[4096];
  const ssize_t n = getxattr(path.c_str(), "system.posix_acl_access", value, sizeof value);
  if (n < 0) return errno == ERANGE;  // an ACL too large to read: assume the worst
  if (n < 4 || (n - 4) % 8 != 0) return false;
  has_acl = true;
  const auto field = [&](ssize_t at, int bytes) {
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | value[at + i];
    return v;
  };
  bool mask_writes = true;
  for (ssize_t at = 4; at < n; at += 8) {
    if (field(at, 2) == acl_mask) mask_writes = (field(at + 2, 2) & acl_write) != 0;
  }
  if (!mask_writes) return false;
  for (ssize_t at = 4; at < n; at += 8) {
    const unsigned tag = field(at, 2);
    if ((field(at + 2, 2) & acl_write) == 0) continue;
    if (tag == acl_user && field(at + 4, 4) != geteuid()) return true;
    if (tag == acl_group) return true;
    if (tag == acl_group_obj && !is_private_group(st.st_gid)) return true;
  }
  return false;
}

}  // namespace

bool others_may_write(int folder, const struct stat& st) {
  if (st.st_uid != geteuid() && st.st_uid != 0) return true;
  if ((st.st_mode & S_IWOTH) != 0) return true;
  bool has_acl = false;
  if (acl_lets_others_write(folder, st, has_acl)) return true;
  // With an ACL the group bits are its mask, which the entries above have been read through.
  return !has_acl && (st.st_mode & S_IWGRP) != 0 && !is_private_group(st.st_gid);
}

namespace {

// As many links as the kernel follows in one path before it calls it a loop.
constexpr int link_limit = 40;

owned_fd open_folder(int at, const char* name) {
  return owned_fd(openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool is_proc(int folder) {
  struct statfs fs {};
  return fstatfs(folder, &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

bool same_file(const struct stat& a, const char* path) {
  struct stat b {};
  return stat(path, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// This process's own table of open files, as /proc/self/fd or /proc/thread-self/fd shows it.
bool is_own_descriptor_folder(int folder) {
  struct stat st {};
  if (fstat(folder, &st) != 0) return false;
  return same_file(st, "/proc/self/fd") || same_file(st, "/proc/thread-self/fd");
}

// The descriptor number that a name of /proc/self/fd stands for, or -1.
int descriptor_number(std::string_view name) {
  if (name.empty() || name.size() > 9 || (name.size() > 1 && name.front() == '0')) return -1;
  int n = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A link of the saver's or root's is theirs to follow. Another user's link is followed only
// where that user could not have put it for the saver: in a folder nobody else may write to.
bool may_follow(int folder, const struct stat& folder_st, const struct stat& link) {
  if (link.st_uid == geteuid() || link.st_uid == 0) return true;
  return !others_may_write(folder, folder_st);
}

// The group `gid` is the saver's private one: named as the saver, with no member listed
// beside the saver.
bool is_private_group(gid_t gid) {
  std::vector<char> buffer(16384);
  struct passwd user {};
  struct passwd* found_user = nullptr;
  if (getpwuid_r(geteuid(), &user, buffer.data(), buffer.size() / 2, &found_user) != 0 ||
      found_user == nullptr) {
    return false;
  }
  struct group team {};
  struct group* found_group = nullptr;
  if (getgrgid_r(gid, &team, buffer.data() + buffer.size() / 2, buffer.size() / 2, &found_group) !=
          0 ||
      found_group == nullptr || std::string_view(team.gr_name) != user.pw_name) {
    return false;
  }
  for (char** member = team.gr_mem; *member != nullptr; ++member) {
    if (std::string_view(*member) != user.pw_name) return false;
  }
  return true;
}

// The components still to walk, first one last, so that a link's text can be put in front.
class pending_names {
 public:
  explicit pending_names(std::string_view path) { push(path); }
  // Puts the components of `path` in front of what is left.
  void push(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < path.size()) {
      const std::size_t slash = path.find('/', start);
      const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
      if (end > start) parts.emplace_back(path.substr(start, end - start));
      // A slash after the last name asks for a folder, as "." after it does.
      if (slash != std::string_view::npos && slash + 1 == path.size() && end > start) {
        parts.emplace_back(".");
      }
      start = end + 1;
    }
    names_.insert(names_.end(), parts.rbegin(), parts.rend());
  }
  bool empty() const { return names_.empty(); }
  std::string pop() {
    std::string name = std::move(names_.back());
    names_.pop_back();
    return name;
  }

 private:
  std::vector<std::string> names_;
};

// Follows the link `name` in `folder`: its text goes in front of the names still to walk, and
// the walk goes on from the root when the text begins with a slash.
int follow_link(owned_fd& folder, const std::string& name, const struct stat& link,
                pending_names& names) {
  struct stat folder_st {};
  if (fstat(folder.get(), &folder_st) != 0) return errno;
  if (!may_follow(folder.get(), folder_st, link)) return foreign_link_error;
  std::string text(PATH_MAX, '\0');
  const ssize_t n = readlinkat(folder.get(), name.c_str(), text.data(), text.size());
  if (n < 0) return errno;
  if (n == 0) return ENOENT;
  if (static_cast<std::size_t>(n) >= text.size()) return ENAMETOOLONG;
  text.resize(static_cast<std::size_t>(n));
  names.push(text);
  if (text.front() == '/') {
    folder = open_folder(AT_FDCWD, "/");
    if (!folder.valid()) return errno;
  }
  return 0;
}

// A link in /proc names an object, not a place (pipe:[123], a deleted file): the kernel
// follows it. Ends the walk when it is the last name.
int follow_proc_link(owned_fd& folder, const std::string& name, bool last, save_place& place) {
  if (last && is_own_descriptor_folder(folder.get())) {
    const int n = descriptor_number(name);
    // The walk's own descriptor is no file of the caller's.
    if (n < 0 || n == folder.get()) return EBADF;
    place.what = save_place::kind::own_descriptor;
    place.descriptor = n;
    return 0;
  }
  owned_fd target(openat(folder.get(), name.c_str(), O_PATH | O_CLOEXEC));
  if (!target.valid()) return errno;
  struct stat st {};
  if (fstat(target.get(), &st) != 0) return errno;
  if (last) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    place.what = save_place::kind::kernel_link;
    place.folder = std::move(target);
    return 0;
  }
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  folder = std::move(target);
  return 0;
}

}  // namespace

int find_save_place(const std::string& path, save_place& place) {
  if (path.empty()) return ENOENT;
  // The kernel takes no longer path in one call, and a save takes what touch takes.
  if (path.size() >= PATH_MAX) return ENAMETOOLONG;
  owned_fd folder = open_folder(AT_FDCWD, path.front() == '/' ? "/" : ".");
  if (!folder.valid()) return errno;
  pending_names names(path);
  if (names.empty()) return EISDIR;  // "/" itself
  int links = 0;
  std::string name;
  while (!names.empty()) {
    name = names.pop();
    const bool last = names.empty();
    if (name.size() > NAME_MAX) return ENAMETOOLONG;
    if (name == "." || name == "..") {
      if (name == "..") {
        folder = open_folder(folder.get(), "..");
        if (!folder.valid()) return errno;
      }
      if (last) return EISDIR;
      continue;
    }
    struct stat st {};
    if (fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      const int error = errno;
      // /dev/stdout while standard output is closed: no file of this process has that number.
      if (error == ENOENT && last && is_own_descriptor_folder(folder.get())) return EBADF;
      if (error == ENOENT && last) break;  // a new file
      return error;
    }
    if (S_ISLNK(st.st_mode)) {
      if (is_proc(folder.get())) {
        const int error = follow_proc_link(folder, name, last, place);
        if (error != 0 || last) return error;
        continue;
      }
      if (++links > link_limit) return ELOOP;
      const int error = follow_link(folder, name, st, names);
      if (error != 0) return error;
      continue;
    }
    if (last) break;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    folder = open_folder(folder.get(), name.c_str());
    if (!folder.valid()) return errno;
  }
  place.what = save_place::kind::in_folder;
  place.folder = std::move(folder);
  place.name = std::move(name);
  return 0;
}

}  // namespace zelkor
