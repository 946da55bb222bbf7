// SPDX-License-Identifier: GPL-3.0-or-later
// build --standard, name --standard and voicings on another instrument, tuning or capo, and
// with a transposed chord symbol.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "cli/options.h"
#include "voicing/instrument_voicings.h"

namespace zelkor::cli {

// Whether the options ask for this path: an instrument, tuning or capo, or --transpose.
inline bool wants_instrument_path(const options& opts) {
  return opts.on_instrument || opts.transpose != 0;
}

// Runs the build, name or voicings command of `opts` on opts.played(): frets from string 1 (the
// highest string in the instrument's list) on the command line and in the reports, the
// chord-book word from its lowest string. Exit statuses as run_cli's.
int run_on_instrument(const options& opts, std::istream& in, std::ostream& out, std::ostream& err);

// The voicings command's line of a voicing on any instrument: its frets from string 1, then
// after tabs the chord-book word, the fingers, the barres, full or partial and the cost.
std::string instrument_voicing_line(const instrument_voicing& v);

}  // namespace zelkor::cli
