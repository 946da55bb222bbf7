// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of zelkor-cli that speak the standard dictionary: refusals and the build report.
#pragma once

#include <string>
#include <string_view>

#include "session/standard_session.h"
#include "standard/symbol.h"

namespace zelkor::cli {

// What name --standard prints when no name fits.
inline constexpr std::string_view no_standard_name = "-";

// One line for a name that is no chord symbol, naming the part that was not understood:
// "not a chord symbol: 'Cxyz' (the chord type 'xyz' is not understood)". UTF-8.
std::string symbol_refusal(std::string_view name, const standard::symbol_error& error);

// The five report lines of build --standard, in Windows-1251: the chord as spelled, its tones
// each by its degree from the root (standard::spell_tones), the frets, each string's index into
// the tones and the notes (x for a muted string).
std::string standard_build_report(const standard_session& session);

}  // namespace zelkor::cli
