// SPDX-License-Identifier: GPL-3.0-or-later
// The voicing finder on any fretted instrument: its strings, its tuning, a capo.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/chord_notes.h"
#include "model/instrument.h"
#include "voicing/voicing.h"

namespace zelkor {

// The finger on each string, string 1 (the highest) first: 1 index ... 4 little finger, 0 open
// or muted.
using string_fingers = std::array<int, most_strings>;

struct instrument_voicing {
  string_frets frets;
  string_fingers fingers{};
  std::optional<barre> bar;         // as voicing::bar, strings counted on the instrument
  std::optional<barre> second_bar;  // as voicing::second_bar
  bool bass_first = false;  // the lowest note is the root or the slash bass (always, where
                            // the instrument does not rank by its bass)
  bool full = false;        // as voicing::full
  int cost = 0;
};

struct instrument_search {
  std::vector<instrument_voicing> voicings;  // best first; empty exactly when failure is not none
  voicing_failure failure = voicing_failure::none;
};

// Every voicing a hand can play on the instrument, ranked as find_voicings ranks the guitar's:
// the same rules of the notes (the lowest note by pitch, so that on a re-entrant ukulele the
// bass need not be on the lowest string), the same hand and the same weights. Where the
// instrument does not rank by its bass, the bass group is left out of the order. Fretted notes
// lie within `range` and on the instrument's frets. The six-string guitar in standard tuning
// gets find_voicings' own list.
instrument_search find_voicings_on(const chord_notes& chord, const instrument& strings,
                                   fret_range range = {});
// Its first `most` voicings (at least one) with bass_first, or of all where none has it: on the
// six-string guitar in standard tuning the rest are never ranked nor built.
instrument_search find_first_voicings_on(const chord_notes& chord, const instrument& strings,
                                         fret_range range, std::size_t most);

// The search of find_voicings_on for any instrument, the standard guitar too: a walk over the
// strings from the lowest, each muted, open or at a fret in the range that sounds a chord tone,
// the fretted notes within the hand's reach, checked at the end by the rules and the hand. Slower
// than the six-string walk (some 0.15 ms a chord on six strings), and the same list on the
// guitar.
instrument_search search_voicings_on(const chord_notes& chord, const instrument& strings,
                                     fret_range range = {});

// The list a guitarist reads, as without_fragments gives the guitar's: the voicings in their
// order less each one that a voicing before it holds (the same frets on all of its strings,
// that one sounding more).
std::vector<instrument_voicing> without_fragments(const std::vector<instrument_voicing>& ranked);

// One fingering of the instrument by the same rules: the voicing, or nullopt when it is none.
std::optional<instrument_voicing> check_voicing_on(const chord_notes& chord,
                                                   const string_frets& frets,
                                                   const instrument& strings,
                                                   fret_range range = {});

// The fingers and the barre one hand would use for frets on the instrument, whether or not they
// form a chord (cost 0); nullopt when no hand can press them.
std::optional<instrument_voicing> fingers_on(const string_frets& frets, const instrument& strings);

// The guitar's voicing as a voicing of its instrument, and back.
instrument_voicing on_instrument(const voicing& v);
string_frets frets_on_guitar(const fingering& frets);
fingering guitar_fingering(const string_frets& frets);  // the frets must be six

// The chord-book word of any instrument's frets, from the lowest string in its list (the low E
// of a guitar, the G of a ukulele) to string 1; frets above 9 in parentheses.
std::string chord_book_word(const string_frets& frets);
std::string finger_word(const string_frets& frets, const string_fingers& fingers);

}  // namespace zelkor
