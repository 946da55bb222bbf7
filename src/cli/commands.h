// SPDX-License-Identifier: GPL-3.0-or-later
// zelkor-cli as a function: arguments and streams in, exit status out.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace zelkor::cli {

struct batch_outcome;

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

// Writes the one-line message "zelkor-cli: MESSAGE" to `err` and returns `status`.
int fail_with(std::ostream& err, int status, std::string_view message);

// Writes `text` to `out` and flushes it: exit_done, or exit_write_failed once the message of the
// failed write is on `err`.
int write_output(std::ostream& out, std::ostream& err, std::string_view text);

// "cannot write standard output", with the reason when the failed write left one in errno (0:
// none), in UTF-8 as the one-line messages are.
std::string stdout_failure_message(int error_code);

// How batch naming that stopped on a fault ends the run: its exit status and its one-line
// message after "zelkor-cli: ". A bad line is the input's fault ("line 3: ..."), a failed read
// too; a failed write is standard output's. For a run that was done: exit_done and no message.
struct batch_ending {
  exit_status status = exit_done;
  std::string message;
};
batch_ending batch_ending_of(const batch_outcome& outcome);

}  // namespace zelkor::cli
