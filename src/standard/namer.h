// SPDX-License-Identifier: GPL-3.0-or-later
// Naming a fingering with the standard dictionary, the name a guitarist would say first.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "model/chord.h"
#include "model/instrument.h"
#include "standard/symbol.h"

namespace zelkor::standard {

// The pitch class 0..11 of the lowest note that sounds (by pitch, not by string number), or
// nullopt when every string is muted: x32010 (string 1 first: 0 1 0 2 3 x) => 0, C.
std::optional<int> lowest_pitch_class(const fingering& frets);

// Every symbol whose chord the sounding pitch classes form, best first: every sounding note is
// a chord tone or the slash bass, and no missing tone is one the type may not leave out.
//  1. symbols rooted on the lowest note that leave out the fifth at most;
//  2. slash symbols over the lowest note that leave out nothing;
//  3. symbols rooted on the lowest note that leave out more than the fifth (G C G Bb F G is
//     C7sus4/G before Gm11, which lacks its fifth and ninth);
//  4. the other slash symbols over the lowest note;
//  5. the symbols rooted elsewhere, without a slash;
//  6. a power chord over a note outside it (C# G C is C5/C#; C E G over E ends with C5/E).
// Within each group a symbol that leaves out no tone comes first, then the type with fewer
// tones, then the type of lower rank, then the root from C up. A symmetric chord (dim7, aug)
// whose root is not the bass is left out when the same chord is named after the bass.
// `sounding` is bit 0 for C; `lowest` must be one of its bits. The symbols have no letters:
// spell_symbol writes them in the spelling it is given.
std::vector<chord_symbol> rank_names(pitch_class_set sounding, int lowest);

// The ranked names of a fingering joined by ',' without blanks, or "" when none fits (and when
// every string is muted). ASCII. Looked up in a table over every pitch-class set and lowest
// note, made for each spelling on first use.
std::string_view name_standard(const fingering& frets, spelling how = spelling::standard);

// The same for a set and its lowest note, for callers that have them already.
std::string_view name_standard(pitch_class_set sounding, int lowest, spelling how);

// The ranked names of frets on any instrument, its lowest note by pitch (on a re-entrant
// ukulele not always on its lowest string). Where the instrument does not rank by its bass
// (the ukulele, the mandolin), the three groups are one and no name takes a slash: the
// ukulele's 0232 (G4 D4 G4 B4) is G. "" when none fits.
std::string name_on(const string_frets& frets, const instrument& strings,
                    spelling how = spelling::standard);

}  // namespace zelkor::standard
