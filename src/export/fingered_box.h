// SPDX-License-Identifier: GPL-3.0-or-later
// The chord box of a fingering with the fingers one hand would use.
#pragma once

#include <string>
#include <string_view>

#include "export/chord_box.h"
#include "model/chord.h"
#include "model/instrument.h"

namespace zelkor {

// The box of a chord: the first name of its Windows-1251 chord text and its frets, with the
// fingers and the barre that the voicing finder's hand gives them when one hand can press them,
// plain dots otherwise. 0 2 2 2 0 0 => fingers 1 2 3 on strings 4 3 2; 1 3 3 2 1 1 => the index
// across all six strings at fret 1.
chord_box fingered_chord_box(std::string_view chord_text, const fingering& frets);

// The same on any instrument (`strings` as they sound, a capo counted in), with `capo_words`
// under the box ("capo 2"; empty for none).
instrument_box fingered_instrument_box(std::string_view chord_text, const string_frets& frets,
                                       const instrument& strings, std::string capo_words);

}  // namespace zelkor
