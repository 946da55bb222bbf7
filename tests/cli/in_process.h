// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: zelkor-cli run in this process on strings, and tables of its exact reports.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace zelkor::cli {

struct run_result {
  int status;
  std::string out;
  std::string err;
};

// The whole program on `args`, with `input` as its standard input.
inline run_result run(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = run_cli(args, in, out, err);
  return {status, out.str(), err.str()};
}

struct report_row {
  std::vector<std::string> args;
  const char* out;
};

// Each row's arguments print exactly its report, with status 0 and nothing on standard error.
inline void expect_reports(std::span<const report_row> rows) {
  for (const report_row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    const run_result r = run(row.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, "");
  }
}
inline void expect_reports(std::initializer_list<report_row> rows) {
  expect_reports(std::span<const report_row>(rows.begin(), rows.size()));
}

}  // namespace zelkor::cli
