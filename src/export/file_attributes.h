// SPDX-License-Identifier: GPL-3.0-or-later
// What a file carries beside its bytes (owner, group, mode, ACL and extended attributes), read
// from the file a save replaces and given to the file that replaces it.
#pragma once

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

namespace zelkor {

struct file_attributes {
  struct stat st {};
  // Every extended attribute the reader may see, the access ACL (system.posix_acl_access)
  // among them: name and value.
  std::vector<std::pair<std::string, std::string>> extended;
};

// Reads the attributes of the open file `fd`. Returns 0 or the errno.
int read_attributes(int fd, file_attributes& out);

// Gives the new file `fd` everything of `from`: the owner and group first, then the extended
// attributes (dropping any that the folder's default ACL gave it), then the mode, which the
// change of owner would otherwise strip of its set-user-ID and set-group-ID bits.
// False when some of it cannot be kept: the caller then writes into the old file itself.
bool give_attributes(int fd, const file_attributes& from);

// After a write into the file itself: the kernel strips the set-ID bits and file capabilities
// of a written file; puts back what the writer may. Best effort, as the bytes are written.
void restore_attributes(int fd, const file_attributes& from);

}  // namespace zelkor
