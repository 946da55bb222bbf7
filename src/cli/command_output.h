// SPDX-License-Identifier: GPL-3.0-or-later
// How zelkor-cli's commands end: the exit statuses, the one-line messages, standard output and
// --save's file, the same for the guitar's, any instrument's and the song's commands.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace zelkor::cli {

struct batch_outcome;
struct save_content;

enum exit_status : int {
  exit_done = 0,
  exit_no_chord = 1,      // the chord name does not parse
  exit_bad_usage = 2,     // bad arguments or bad input
  exit_write_failed = 3,  // the file or standard output cannot be written
};

// Writes the one-line message "zelkor-cli: MESSAGE" to `err` and returns `status`.
int fail_with(std::ostream& err, int status, std::string_view message);

// Writes `text` to `out` and flushes it: exit_done, or exit_write_failed once the message of the
// failed write is on `err`.
int write_output(std::ostream& out, std::ostream& err, std::string_view text);

// The end of a command run with --save: a refused content is the usage's fault (exit_bad_usage,
// its refusal the message); with the path "-" the saved bytes go to `out` in place of the
// report; otherwise the bytes go into the file at `path` first, and only once they are there
// the report (UTF-8) goes to `out`: a report printed for a file that was not written would read
// as success. A failed save is "cannot write FILE: REASON" and exit_write_failed.
int save_and_report(std::ostream& out, std::ostream& err, const std::string& path,
                    const save_content& saved, std::string_view report);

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
