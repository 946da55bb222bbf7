// SPDX-License-Identifier: GPL-3.0-or-later
// build --standard, name --standard and voicings on another instrument, tuning or capo, and
// with a transposed chord symbol.
#pragma once

#include <istream>
#include <ostream>

#include "cli/options.h"

namespace zelkor::cli {

// Whether the options ask for this path: an instrument, tuning or capo, or --transpose.
inline bool wants_instrument_path(const options& opts) {
  return opts.on_instrument || opts.transpose != 0;
}

// Runs the build, name or voicings command of `opts` on opts.played(): frets from string 1 (the
// highest string in the instrument's list) on the command line and in the reports, the
// chord-book word from its lowest string. Exit statuses as run_cli's.
int run_on_instrument(const options& opts, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace zelkor::cli
