// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: the outside programs that read our files back, and the grey image they render.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "faults/run_program.h"
#include "support/files.h"

namespace zelkor_test {

// Runs `tool` (found on PATH) with `args`; a tool that is not installed ends the test with
// a failure that says which Debian package to install through tools/deps.sh.
zelkor::faults::program_run run_tool(const std::string& tool, std::vector<std::string> args);

// A grey image, 0 black .. 255 white, read from a binary PGM or PPM file.
struct grey_image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // rows from the top

  // The pixel nearest to (x, y); 255 (white) outside the image.
  int at(double x, double y) const;
  bool dark(double x, double y) const { return at(x, y) < 100; }
  // Whether any pixel of the rectangle is dark, and whether every one is.
  bool any_dark(double left, double top, double right, double bottom) const;
  bool all_dark(double left, double top, double right, double bottom) const;
};
std::optional<grey_image> read_pnm(const std::string& bytes);

}  // namespace zelkor_test
