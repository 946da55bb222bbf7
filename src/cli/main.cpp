// SPDX-License-Identifier: GPL-3.0-or-later
// zelkor-cli: builds, names and saves guitar chords from the command line.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/fd_streams.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  zelkor::cli::fd_input_buffer input(0);
  zelkor::cli::fd_output_buffer output(1);
  std::istream in(&input);
  std::ostream out(&output);
  return zelkor::cli::run_cli(args, in, out, std::cerr);
}
