// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and copying a file's owner, mode, ACL and extended attributes with plain system calls.
#include "export/file_attributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zelkor {
namespace {

// The names of the extended attributes of `fd`; empty where the file system keeps none.
int list_names(int fd, std::vector<std::string>& names) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP ? 0 : errno;
    std::string all(static_cast<std::size_t>(size), '\0');
    const ssize_t got = flistxattr(fd, all.data(), all.size());
    if (got < 0 && errno == ERANGE) continue;  // one was added meanwhile
    if (got < 0) return errno == ENOTSUP ? 0 : errno;
    all.resize(static_cast<std::size_t>(got));
    for (std::size_t at = 0; at < all.size();) {
      const std::size_t end = all.find('\0', at);
      names.push_back(all.substr(at, end - at));
      at = end == std::string::npos ? all.size() : end + 1;
    }
    return 0;
  }
  return ERANGE;
}

// The value of one attribute; ENODATA when the file lacks it.
int read_value(int fd, const std::string& name, std::string& value) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return errno;
    value.assign(static_cast<std::size_t>(size), '\0');
    const ssize_t got = fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return errno;
    value.resize(static_cast<std::size_t>(got));
    return 0;
  }
  return ERANGE;
}

bool has_attribute(const file_attributes& from, const std::string& name) {
  return std::any_of(from.extended.begin(), from.extended.end(),
                     [&](const auto& entry) { return entry.first == name; });
}

}  // namespace

int read_attributes(int fd, file_attributes& out) {
  if (fstat(fd, &out.st) != 0) return errno;
  std::vector<std::string> names;
  if (const int error = list_names(fd, names)) return error;
  for (const std::string& name : names) {
    std::string value;
    const int error = read_value(fd, name, value);
    if (error == ENODATA) continue;  // removed meanwhile
    if (error != 0) return error;
    out.extended.emplace_back(name, std::move(value));
  }
  return 0;
}

bool give_attributes(int fd, const file_attributes& from) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return false;
  if ((now.st_uid != from.st.st_uid || now.st_gid != from.st.st_gid) &&
      fchown(fd, from.st.st_uid, from.st.st_gid) != 0) {
    return false;
  }
  // What the new file got from its folder (a default ACL) but the old one did not carry.
  std::vector<std::string> names;
  if (list_names(fd, names) != 0) return false;
  for (const std::string& name : names) {
    if (!has_attribute(from, name) && fremovexattr(fd, name.c_str()) != 0) return false;
  }
  for (const auto& [name, value] : from.extended) {
    if (fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
  }
  // The mode after the owner and the ACL: the group bits of a file with an ACL are its mask,
  // which stays as it was.
  const mode_t mode = from.st.st_mode & 07777;
  if (fchmod(fd, mode) != 0 || fstat(fd, &now) != 0) return false;
  // A set-group-ID bit that the kernel dropped without a word counts as not kept.
  return (now.st_mode & 07777) == mode;
}

void restore_attributes(int fd, const file_attributes& from) {
  struct stat now {};
  if (fstat(fd, &now) == 0 && (now.st_mode & 07777) != (from.st.st_mode & 07777)) {
    (void)fchmod(fd, from.st.st_mode & 07777);
  }
  for (const auto& [name, value] : from.extended) {
    std::string current;
    if (read_value(fd, name, current) == ENODATA) {
      (void)fsetxattr(fd, name.c_str(), value.data(), value.size(), XATTR_CREATE);
    }
  }
}

}  // namespace zelkor
