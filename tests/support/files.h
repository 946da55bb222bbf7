// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: a file's whole bytes, read and written.
#pragma once

#include <string>
#include <string_view>

namespace zelkor_test {

// The whole content of a file, byte for byte; empty when it cannot be read.
std::string read_file(const std::string& path);

// Writes `bytes` as the whole content of the file; throws when they cannot all be written, so
// that a test's set-up never goes on with a file it does not hold.
void write_file(const std::string& path, std::string_view bytes);

}  // namespace zelkor_test
