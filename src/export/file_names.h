// SPDX-License-Identifier: GPL-3.0-or-later
// The file name proposed for a chord: its name, with what a file name cannot hold replaced.
#pragma once

#include <string>
#include <string_view>

namespace zelkor {

// The longest file name, in bytes, that the usual file systems take.
inline constexpr std::size_t longest_file_name = 255;

// A file name for the chord named `utf8_name` with `suffix` (no dot): "D/F#", "pdf" =>
// "D-F#.pdf". A slash, which would make a folder of the name, and the control characters (C0,
// DEL and C1) become '-', a NUL among them; leading dots and blanks are dropped, so that the file is
// neither hidden nor "." or ".."; the name is cut at a character's end so that the whole fits
// longest_file_name. Bytes that are not UTF-8 count as characters of their own. Empty when
// nothing of the name is left.
std::string file_name_for(std::string_view utf8_name, std::string_view suffix);

}  // namespace zelkor
