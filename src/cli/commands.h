// SPDX-License-Identifier: GPL-3.0-or-later
// zelkor-cli as a function: arguments and streams in, exit status out.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

#include "cli/command_output.h"

namespace zelkor::cli {

// Runs the program on `args` (the arguments after its name). Reports go to `out` in UTF-8,
// saved bytes with "--save LAYOUT -" to `out` in Windows-1251, one-line messages that begin
// "zelkor-cli: " to `err`. Batch naming reads `in`. Never exits the process; the exit statuses
// are command_output.h's.
// run_cli({"name", "0", "2", "2", "2", "0", "0"}, ...) writes "A\n" and returns 0.
int run_cli(std::span<const std::string> args, std::istream& in, std::ostream& out,
            std::ostream& err);

}  // namespace zelkor::cli
