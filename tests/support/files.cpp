// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: a file's whole bytes, read and written.
#include "support/files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelkor_test {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace zelkor_test
