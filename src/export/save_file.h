// Writing a saved chord to a path without ever leaving a cut-off file behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "export/layouts.h"

namespace zelkor {

struct save_error {
  std::string path;  // the full path that could not be written, as the file system spells it
  int error_code;    // errno
};

// Replaces the file that `path` names with `bytes`. A regular file (or a new one) is written
// beside its target and renamed over it, so a failure leaves the old file as it was and no
// stray file behind; a symbolic link is followed and stays a link, and the file keeps its
// permissions. Anything else (a device such as /dev/full, a pipe) is written in place.
// A relative path is reported as an absolute one.
std::optional<save_error> save_bytes(const std::string& path, std::string_view bytes);

// Renders the layout and saves it: write_layout(layout::text, "/tmp/a.txt", "A", frets).
std::optional<save_error> write_layout(layout which, const std::string& path,
                                       std::string_view chord_text, const fingering& frets);

// The Windows-1251 wording of why a save failed: "нет такой папки" for ENOENT, ...
std::string describe_error_code(int error_code);

}  // namespace zelkor
