// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of zelkor-cli read into a plain record, or the reason it cannot be.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/fret_grammar.h"
#include "cli/save_formats.h"
#include "export/layouts.h"
#include "model/chord.h"
#include "model/tunings.h"
#include "standard/symbol.h"
#include "voicing/voicing.h"

namespace zelkor::cli {

inline constexpr int highest_start_fret = 9;

enum class command { help, version, build, name, voicings };

struct save_target {
  std::optional<export_format> format;  // none: a text layout
  layout which = layout::text;          // the layout, when there is no format
  std::string path;             // as given, bytes of the file system; "-" is standard output
  bool to_stdout() const { return path == "-"; }
};

struct options {
  command what = command::help;
  std::string chord_name;   // build: Windows-1251, as typed
  int start_fret = 0;       // build: 0..9
  std::vector<int> cycles;  // build: strings 1..6, in the order given
  std::optional<fingering>
      frets;                // name: the six frets; none means one fingering per line of stdin
  bool incomplete = false;  // name: also chords of which not every tone sounds
  std::optional<save_target> save;
  // --standard: build and name with the standard dictionary; chord_name then holds the name as
  // typed, in UTF-8, and names are spelled as `spelling` says (--sharps, --flats).
  bool standard = false;
  standard::spelling spelling = standard::spelling::standard;
  // --encoding: the encoding of a saved text layout; the other formats have their own
  text_encoding encoding = text_encoding::windows_1251;
  // voicings: at most `limit` lines (0: all), fretted notes within `frets`; chord_name as build.
  int limit = 0;
  bool all_voicings = false;  // --all: fragments of earlier voicings too
  fret_range frets_range;
  // --instrument, --tuning and --capo: what the standard dictionary and the voicings play on.
  // Without them, the six-string guitar in standard tuning as ever.
  bool on_instrument = false;
  instrument strings = standard_guitar;  // as tuned, before the capo
  std::optional<capo> capo_on;
  std::string capo_strings;  // a capo over some strings: them as given ("1-5"); else empty
  // --transpose: the chord symbol moved by this many semitones before anything else.
  int transpose = 0;
  // name --standard with an instrument: its frets, string 1 first.
  std::optional<string_frets> strings_frets;

  // The instrument as it plays, capo and all: frets are counted from the capo.
  instrument played() const { return capo_on ? with_capo(strings, *capo_on) : strings; }
};

struct parse_outcome {
  std::optional<options> parsed;
  std::string error;  // when parsed is empty: one UTF-8 line, without the program's name
};

// `args` are the arguments after the program's name. Options may stand anywhere after the
// command; "--" ends them. The first of --help, --version or an error decides.
// {"build", "am7", "--start-fret", "5"} => build "am7" from fret 5;
// {"name", "0", "2"} => error "name needs six frets (x or 0..24) or none, got 2";
// {"name", "--standard", "x32010"} => name the open C, its frets given as one chord-book word;
// {"voicings", "C", "--limit", "3"} => the three best voicings of C.
parse_outcome parse_options(std::span<const std::string> args);

// Shows an argument inside a one-line message: control bytes as \xHH, cut after 60 bytes.
std::string quote_argument(std::string_view arg);

// The refusal of --instrument NAME when no instrument has that name, with every name:
// "unknown instrument 'lute'; the instruments are guitar, seven-string, ..., mandolin and banjo".
std::string unknown_instrument_message(std::string_view name);

// The text --help prints.
std::string_view usage_text();

}  // namespace zelkor::cli
