// SPDX-License-Identifier: GPL-3.0-or-later
// The instruments and tunings the program knows by name, tunings written as notes, and the capo.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/instrument.h"

namespace zelkor {

// An instrument by name, with its usual tuning.
struct instrument_preset {
  std::string_view name;  // as --instrument takes it: "guitar", "ukulele", ...
  std::string_view title;  // as the closing lines of a help text name it: "ukulele (G4 C4 E4 A4)"
  std::string_view family;  // the kind of instrument: "guitar", "ukulele", "mandolin", "banjo"
  instrument strings;
};

// A tuning of the six-string guitar by name.
struct tuning_preset {
  std::string_view name;  // as --tuning takes it: "standard", "drop-d", "dadgad", ...
  instrument strings;
};

// guitar, seven-string, ukulele, low-g-ukulele, baritone-ukulele, mandolin, banjo.
std::span<const instrument_preset> instrument_presets();

// standard, half-step-down, whole-step-down, drop-d, double-drop-d, dadgad, open-d, open-g,
// open-e, open-c: the six-string guitar's tunings.
std::span<const tuning_preset> guitar_tunings();

// The preset of that name, in any letter case; nullptr when there is none.
const instrument_preset* instrument_named(std::string_view name);
const tuning_preset* guitar_tuning_named(std::string_view name);

// The family of an instrument in any tuning: that of the first preset of its kind (the same
// ranking by the bass, frets a finger keeps and short string or none), "guitar" when no preset
// has its kind. The seven-string and every guitar tuning are "guitar", the baritone ukulele is
// "ukulele": instrument_family(instrument_named("baritone-ukulele")->strings) == "ukulele".
std::string_view instrument_family(const instrument& strings);

struct tuning_reading {
  std::optional<instrument> strings;
  std::string error;  // when strings is empty: one English phrase naming the part, ASCII
};

// A tuning as the user writes it, for `base`, the instrument it tunes: a preset's name
// ("standard" is the base's own tuning; the others are the six-string guitar's), or its notes
// from the lowest string up, each a letter A..G in either case, then # or b, then an octave
// 0..8 ("D2,A2,D3,G3,A3,D4"; commas or blanks between) or none at all ("DADGAD", "D A D G A
// D"). Notes without octaves take, string by string, the octave nearest to the strings of the
// preset of that many strings whose notes lie nearest (the base first when it has as many).
// When the base was chosen (`base_chosen`), the tuning must give it as many strings and keeps
// its kind (short strings, frets, ranking); otherwise a tuning of another count takes the kind
// of that nearest preset, or is a guitar of that many strings where no preset has as many.
// 3..10 strings. read_tuning("DADGAD", standard_guitar, false) => D2 A2 D3 G3 A3 D4.
tuning_reading read_tuning(std::string_view text, const instrument& base, bool base_chosen);

// The notes of an instrument as a tuning is written: "E2 A2 D3 G3 B3 E4".
std::string tuning_text(const instrument& strings);

// A capo at `fret` (1..12) over the strings in `strings` (bit n - 1 for string n, the program's
// numbering); all of them for a full capo.
struct capo {
  int fret = 0;
  unsigned strings = 0;
  friend constexpr bool operator==(const capo&, const capo&) = default;
};

struct capo_reading {
  std::optional<capo> placed;
  std::string error;
};

// "N" (1..12) for a capo over every string, "N:A-B" (or "N:A,B,C") over some, the strings
// counted from 1, the highest string, as everywhere on the command line; they must lie side by
// side, and a capo over only some strings is for the guitar. "2:1-5" leaves the low E free.
capo_reading read_capo(std::string_view text, const instrument& on);

// The instrument as it plays with the capo on, frets counted from the capo: a string under it
// sounds its open note raised by the capo's fret; a string left free sounds its own open note
// at fret 0 and the capo's fret plus f at fret f (no finger reaches behind the capo). The last
// fret comes down by the capo's fret.
instrument with_capo(const instrument& strings, const capo& placed);

}  // namespace zelkor
