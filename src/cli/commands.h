// SPDX-License-Identifier: GPL-3.0-or-later
// zelkor-cli as a function: arguments and streams in, exit status out.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace zelkor::cli {

enum exit_status : int {
  exit_done = 0,
  exit_no_chord = 1,      // the chord name does not parse
  exit_bad_usage = 2,     // bad arguments or bad input
  exit_write_failed = 3,  // the file or standard output cannot be written
};

// Runs the program on `args` (the arguments after its name). Reports go to `out` in UTF-8,
// saved bytes with "--save LAYOUT -" to `out` in Windows-1251, one-line messages that begin
// "zelkor-cli: " to `err`. Batch naming reads `in`. Never exits the process.
// run_cli({"name", "0", "2", "2", "2", "0", "0"}, ...) writes "A\n" and returns 0.
int run_cli(std::span<const std::string> args, std::istream& in, std::ostream& out,
            std::ostream& err);

}  // namespace zelkor::cli
