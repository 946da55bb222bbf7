// SPDX-License-Identifier: GPL-3.0-or-later
// The old content of a file that a save rewrites in place, kept in a copy until the new content
// is on the disk: a save killed in the middle leaves the file's old bytes beside it.
#pragma once

#include <sys/types.h>

#include <string>

#include "export/save_path.h"

namespace zelkor {

class backup_copy {
 public:
  // Copies the first `size` bytes of `source` (open for reading) into a new file, synced, named
  // after the file, "chord.txt.zelkor-old-4711" with the saver's process id: beside it in
  // `folder`, or where that folder takes no new file, in the user's own folder for them,
  // $XDG_STATE_HOME/zelkor (~/.local/state/zelkor). Returns 0 or the errno (or
  // foreign_folder_error / shared_folder_error for a folder of the user's that is not theirs
  // alone): without the copy the old bytes must not be touched.
  int make(int folder, const std::string& name, int source, off_t size);

  // Writes the copy back into `target` and cuts it to the old size, after a write into it that
  // failed; the copy is removed when that worked. Returns 0 or the errno.
  int put_back(int target);

  // Removes the copy, once the new content is on the disk.
  void drop();

 private:
  owned_fd folder_;
  std::string name_;
  owned_fd fd_;
  off_t size_ = 0;
};

// Removes the copies that saves into `folder` left when they were killed before they had
// touched the file: a copy of this user's ("NAME.zelkor-old-PID", regular, one name, unheld)
// whose saver no longer runs and whose bytes are exactly those of NAME. A copy whose file
// differs may be all that is left of the old content, and stays.
void remove_needless_copies(int folder);

}  // namespace zelkor
