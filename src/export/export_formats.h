// SPDX-License-Identifier: GPL-3.0-or-later
// The files a chord goes into, one row each, and the one function that renders a chord in any
// of them. zelkor-cli's --save and the window's Export both read this table: a new format is
// one row and one renderer.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "export/refusal.h"
#include "model/chord.h"
#include "model/instrument.h"

namespace zelkor {

enum class export_format { chordpro, svg, png, wav };

enum class export_kind {
  text,     // a text file
  picture,  // the chord box as an SVG document
  pixels,   // the chord box as pixels, drawn from its SVG by a front end with an SVG renderer
  sound,    // the strum
};

struct export_type {
  export_format format;
  std::string_view word;    // its word after zelkor-cli's --save: "chordpro"
  std::string_view suffix;  // the file suffix without its dot, and what a name typed without
                            // one gets: "cho"
  export_kind kind;
  // The chord must be one a chord box can show: frets a box refuses are refused before the
  // renderer runs. The texts and pictures check their name first and then the same frets
  // themselves; the sound names nothing and has no other reason to refuse.
  bool needs_playable;
  std::string_view filter;     // Windows-1251: the file type the save-file dialog offers
  std::string_view name;       // as the window's messages name the file: "ChordPro"
  std::string_view described;  // as zelkor-cli's messages name it: "a ChordPro file"
  // The file's bytes, or why the chord cannot go into one (for pixels: the SVG they are
  // drawn from).
  rendered_file (*render)(std::string_view chord_text, const fingering& frets);
};

// Every format, in the order the save-file dialog offers them.
extern const std::span<const export_type> export_types;

// The row of `format`.
const export_type& export_type_of(export_format format);

// The row whose --save word is `word`: "svg" => the SVG picture; nullptr for any other word.
const export_type* export_type_named(std::string_view word);

// Draws an SVG picture as pixels: the bytes of the pixel file, nullopt when it cannot.
using svg_to_pixels = std::function<std::optional<std::string>(const std::string& svg)>;

// The file of `format` for a chord (Windows-1251 chord text, its frets), or why the chord cannot
// go into one. Empty bytes and no refusal when the file could not be made: a picture in pixels
// without `to_pixels` or that it could not draw, a sound of frets off the neck.
rendered_file render_chord(export_format format, std::string_view chord_text,
                           const fingering& frets, const svg_to_pixels& to_pixels = {});

// A capo as a chord's files tell it: its fret (0 for none) and, for one over only some of the
// strings, which ("1-5"; empty for all of them).
struct capo_words_of {
  int fret = 0;
  std::string_view strings;
};

// The same on any instrument, `played` its strings as they sound with the capo on, the frets
// counted from the capo: as many frets as it has strings, from its lowest string in the list.
// ChordPro gets {capo: N} before its {define}, the chord box the capo's words under the grid,
// the strum the instrument's own pitches.
rendered_file render_chord(export_format format, std::string_view chord_text,
                           const string_frets& frets, const instrument& played,
                           capo_words_of capo = {}, const svg_to_pixels& to_pixels = {});

}  // namespace zelkor
