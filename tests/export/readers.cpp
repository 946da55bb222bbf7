// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and running the reader programs, and a PGM/PPM reader.
#include "export/readers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace zelkor_test {
namespace {

// Runs outside programs for the tests and turns PNM images into grey pixels that can be queried by
// coordinates. run_tool looks the program up through on_path and hands the full path to
// run_program, using the table below only to word the failure when nothing is found. Separately,
// read_pnm parses the header word by word, then the raster, into a grey_image; any_dark and
// all_dark then probe it through dark and at.
struct tool_package {
  const char* tool;
  const char* package;
};
// Row format: program, the Debian package in tools/deps.sh that brings it.
constexpr tool_package packages[] = {
    {"chordii", "chordii"},           {"gs", "ghostscript"},  {"xmllint", "libxml2-utils"},
    {"rsvg-convert", "librsvg2-bin"}, {"pngtopnm", "netpbm"},
};

// The first folder in PATH order with an accessible match wins; an unset PATH falls back to two
// usual folders.
std::optional<std::string> on_path(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = folder + '/' + tool;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace

zelkor::faults::program_run run_tool(const std::string& tool, std::vector<std::string> args) {
  const auto found = on_path(tool);
  if (!found) {
    // A tool without a row in the table is reported under its own name as the package.
    std::string package = tool;
    for (const auto& row : packages) {
      if (tool == row.tool) package = row.package;
    }
    // ADD_FAILURE marks the test failed but does not stop it, so the caller carries on with an
    // empty program_run.
    ADD_FAILURE() << tool << " is not installed: tools/deps.sh installs it with the package "
                  << package << " (source tools/deps.sh; install_packages \"${test_packages[@]}\")";
    return {};
  }
  zelkor::faults::program_call call;
  call.program = *found;
  call.args = std::move(args);
  return zelkor::faults::run_program(call);
}

// Probes in steps of one pixel from the top left corner. A rectangle with right < left or bottom <
// top probes nothing and counts as all dark, while any_dark gives false for it.
bool grey_image::all_dark(double left, double top, double right, double bottom) const {
  for (double y = top; y <= bottom; y += 1) {
    for (double x = left; x <= right; x += 1) {
      if (!dark(x, y)) return false;
    }
  }
  return true;
}

int grey_image::at(double x, double y) const {
  // floor, not a bare cast, which would round -0.5 to column 0 and take a point outside for one
  // inside.
  const auto col = static_cast<long>(std::floor(x));
  const auto row = static_cast<long>(std::floor(y));
  if (col < 0 || row < 0 || col >= width || row >= height) return 255;
  return pixels[static_cast<std::size_t>(row * width + col)];
}

bool grey_image::any_dark(double left, double top, double right, double bottom) const {
  for (double y = top; y <= bottom; y += 1) {
    for (double x = left; x <= right; x += 1) {
      if (dark(x, y)) return true;
    }
  }
  return false;
}

namespace {

// The next blank-separated word of a PNM header, past any "# ..." comment line.
std::string header_word(std::istringstream& in) {
  std::string word;
  while (in >> word && word.starts_with('#')) {
    std::string rest;
    std::getline(in, rest);
  }
  return word;
}

}  // namespace

std::optional<grey_image> read_pnm(const std::string& bytes) {
  std::istringstream in(bytes);
  const std::string magic = header_word(in);
  // Separate statements fix the reading order: width, height, top value. atoi gives 0 for a
  // missing or non-numeric word, which the check below rejects.
  const int width = std::atoi(header_word(in).c_str());
  const int height = std::atoi(header_word(in).c_str());
  const int top = std::atoi(header_word(in).c_str());
  if ((magic != "P5" && magic != "P6") || width <= 0 || height <= 0 || top != 255) {
    return std::nullopt;
  }
  // Exactly one character is skipped, because the first pixel byte may itself have the value of a
  // blank.
  in.get();  // the one blank after the header
  const int channels = magic == "P6" ? 3 : 1;
  std::string raw(static_cast<std::size_t>(width) * height * channels, '\0');
  // A raster shorter than the header promises is refused; bytes after it are ignored.
  if (!in.read(raw.data(), static_cast<std::streamsize>(raw.size()))) return std::nullopt;
  grey_image image{width, height, {}};
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    int sum = 0;
    // Through unsigned char, since a signed char would make byte 255 count as -1.
    for (int c = 0; c < channels; ++c) sum += static_cast<unsigned char>(raw[i * channels + c]);
    // Colour becomes the plain mean, rounded down: pure red is 255 / 3 = 85, which dark() counts
    // as dark.
    image.pixels[i] = static_cast<unsigned char>(sum / channels);
  }
  return image;
}

}  // namespace zelkor_test
