// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a saved chord to a path without ever leaving a cut-off file behind.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "export/layouts.h"
#include "export/save_path.h"

namespace zelkor {

struct save_error {
  std::string path;  // the full path that could not be written, as the file system spells it
  int error_code;    // errno, or one of the reasons of export/save_path.h (foreign_link_error...)
};

struct save_options {
  // The new content is written into a nameless file (O_TMPFILE) that gets its name only when
  // it is complete; false takes the named hidden file that file systems without nameless
  // files get anyway.
  bool nameless_temporary = true;
};

// Replaces the file that `path` names with `bytes`.
// - A regular file (or a new one) is written whole into a temporary file beside it, synced, and
//   put in its place in one step, and the folder is synced after: a failure or a crash leaves
//   the old file as it was and no stray file behind. The new file keeps the old one's owner,
//   group, mode (set-ID and sticky bits included), ACL and extended attributes; a new one gets
//   what the umask or the folder's default ACL gives, as with touch.
// - Where a replacement cannot keep all that (another owner, several hard links, an attribute
//   the saver may not set, a folder that takes no new file, a mount point), the content is
//   written into the old file itself, once it has been written whole into a temporary file or
//   room for it is reserved, so that a full disk is found before the old bytes are touched.
// - A symbolic link is followed and stays a link, except a link that another user may have
//   planted in a folder others may write to (foreign_link_error).
// - /dev/stdout, /dev/fd/N and /proc/self/fd/N are written through the open file itself,
//   appending where it was opened for appending; a device or a pipe is written in place.
// A relative path is reported as an absolute one.
std::optional<save_error> save_bytes(const std::string& path, std::string_view bytes,
                                     const save_options& options = {});

// Renders the layout and saves it: write_layout(layout::text, "/tmp/a.txt", "A", frets).
std::optional<save_error> write_layout(layout which, const std::string& path,
                                       std::string_view chord_text, const fingering& frets);

// The Windows-1251 wording of why a save failed: "нет такой папки" for ENOENT, ...; the
// system's own (ASCII) wording for a code of no row of save_error_wordings.
std::string describe_error_code(int error_code);

// One row of the wordings: an error code (errno, or one of save_path.h's own) and its words.
struct error_wording {
  int error_code;
  std::string_view text;  // Windows-1251
};
// Every row, one per code; codes may share a wording (EACCES and EPERM).
std::span<const error_wording> save_error_wordings();

// The same for a read that failed: "файл не открыт для чтения" for EBADF (standard input
// closed), the save's wording for every other code.
std::string describe_read_error(int error_code);

}  // namespace zelkor
