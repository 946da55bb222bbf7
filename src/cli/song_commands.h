// SPDX-License-Identifier: GPL-3.0-or-later
// The progression and song commands of zelkor-cli: shapes for a whole progression or a
// ChordPro song, the capo, and the song's files.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace zelkor::cli {

// Whether args[0] names one of these commands.
bool is_song_command(std::span<const std::string> args);

// Runs `progression` or `song` on the arguments after the program's name, as run_cli does.
int run_song_command(std::span<const std::string> args, std::istream& in, std::ostream& out,
                     std::ostream& err);

}  // namespace zelkor::cli
