// SPDX-License-Identifier: GPL-3.0-or-later
// The file a save writes before it takes the target's place: nameless while it is written where
// the file system allows, a short hidden name beside the target otherwise, that tells which
// process made it.
#pragma once

#include <sys/types.h>

#include <string>

#include "export/save_path.h"

namespace zelkor {

struct temporary_file {
  owned_fd fd;
  std::string name;  // empty for a nameless file, which vanishes by itself if the save dies
};

// Removes the temporary files of earlier saves into `folder` that were killed before they
// could: only files named as ours (".zelkor-PID-XXXXXX"), regular, of this user, with one
// name, whose saver PID no longer runs and whose lock nobody holds. Anything else stays.
void remove_abandoned_temporaries(int folder);

// Makes a temporary file in `folder` with `mode` (before the umask or the folder's default ACL,
// as open() takes it). Returns 0 or the errno.
int open_temporary(int folder, mode_t mode, bool nameless, temporary_file& out);

// Gives the complete temporary file the name `name` in `folder`, replacing a file of that name,
// in one step as others see it. Returns 0 or the errno.
int put_in_place(temporary_file& file, int folder, const std::string& name);

// Removes the temporary file, named or not, after a failure or a write into the old file.
void discard(temporary_file& file, int folder);

}  // namespace zelkor
