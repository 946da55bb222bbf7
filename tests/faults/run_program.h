// SPDX-License-Identifier: GPL-3.0-or-later
// Running a real program of ours as a user would: arguments, standard input, a working folder,
// optionally as an ordinary user; what it printed and how it ended come back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "faults/fault_places.h"

namespace zelkor::faults {

struct program_run {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or -1 when a signal ended it
  int signal = 0;   // the signal that ended it, 0 when it exited
  bool timed_out = false;
};

struct program_call {
  std::string program;
  std::vector<std::string> args;
  std::string in;               // fed to standard input, then closed
  bool stdin_closed = false;    // the program starts with no standard input at all (<&-)
  bool stdout_closed = false;   // ... with no standard output at all (>&-)
  std::string folder;           // working folder; empty keeps ours
  bool folder_removed = false;  // the working folder is deleted once the program is in it
  bool unprivileged = false;    // when we are root, run as the ordinary account
  std::string stdout_file;      // when set, standard output goes to this file instead of a pipe
  bool stdout_append = false;   // the file is opened for appending (>>), else emptied (>)
  int timeout_seconds = 60;
  // Changes to our environment for the program: "NAME=value" sets, "NAME" alone removes.
  std::vector<std::string> environment;
};

// Runs the call to its end. Never throws for the program's own failures.
program_run run_program(const program_call& call);

// The call of `program` with `args` that saves into `place` as its row sets it up: as the
// ordinary user (from a copy of the program in `dir`, which that user can enter) where the row
// asks, in the row's working folder, with standard output where the row sends it.
program_call save_call(const std::string& program, std::vector<std::string> args,
                       const fault_place& place, const scratch& dir);

}  // namespace zelkor::faults
