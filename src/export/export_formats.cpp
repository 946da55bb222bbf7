// SPDX-License-Identifier: GPL-3.0-or-later
// The export formats' table and renderers.
#include "export/export_formats.h"

#include <array>
#include <string>
#include <utility>

#include "export/chord_box.h"
#include "export/chordpro.h"
#include "export/fingered_box.h"
#include "model/cp1251_literal.h"
#include "sound/wav.h"

namespace zelkor {
namespace {

// Serves both the svg and the png row: for pixels it yields only the SVG, which render_chord then
// passes to to_pixels.
rendered_file box_svg(std::string_view chord_text, const fingering& frets) {
  return chord_box_svg(fingered_chord_box(chord_text, frets));
}

// A strum that could not be made becomes empty bytes without a refusal, so frets have to be
// checked before this runs if the user is to learn the reason.
rendered_file strum(std::string_view, const fingering& frets) {
  return {strum_wav(frets).value_or(std::string()), std::nullopt};
}

// Row format: format, --save word, suffix, kind, needs playable frets, the dialog's file type,
// the window's name, zelkor-cli's words, renderer.
constexpr std::array rows{
    export_type{export_format::chordpro, "chordpro", "cho", export_kind::text, false,
                "ChordPro (*.cho)", "ChordPro", "a ChordPro file", chordpro_song},
    export_type{export_format::svg, "svg", "svg", export_kind::picture, false,
                "Картинка SVG (*.svg)"_cp1251, "SVG", "an SVG picture", box_svg},
    export_type{export_format::png, "png", "png", export_kind::pixels, false,
                "Картинка PNG (*.png)"_cp1251, "PNG", "a PNG picture", box_svg},
    export_type{export_format::wav, "wav", "wav", export_kind::sound, true,
                "Звук WAV (*.wav)"_cp1251, "WAV", "a WAV sound", strum},
};

}  // namespace

// Initialized at compile time, so code that runs during static initialization can already read the
// table.
constinit const std::span<const export_type> export_types{rows};

// A value outside the enum gets the first row, ChordPro, so the reference is valid for any
// argument.
const export_type& export_type_of(export_format format) {
  for (const export_type& type : rows) {
    if (type.format == format) return type;
  }
  return rows.front();
}

// The match is exact and case-sensitive: "svg" finds its row, "SVG" does not. The pointer leads
// into the static table and stays valid for the whole run.
const export_type* export_type_named(std::string_view word) {
  for (const export_type& type : rows) {
    if (type.word == word) return &type;
  }
  return nullptr;
}

rendered_file render_chord(export_format format, std::string_view chord_text,
                           const fingering& frets, const svg_to_pixels& to_pixels) {
  const export_type& type = export_type_of(format);
  // Of the rows above only the sound sets this. The other renderers report bad frets themselves,
  // after the name.
  if (type.needs_playable) {
    if (std::optional<refusal> off = check_frets(frets)) return {{}, off};
  }
  rendered_file file = type.render(chord_text, frets);
  // A refused SVG leaves here with its reason, so to_pixels never sees the empty bytes of a
  // refusal.
  if (type.kind != export_kind::pixels || file.refused) return file;
  std::optional<std::string> pixels;
  // Calling an empty std::function would throw, hence the test; without a converter the result is
  // empty bytes and no refusal.
  if (to_pixels) pixels = to_pixels(file.bytes);
  return {pixels.value_or(std::string()), std::nullopt};
}

// Chooses by the row's kind and not through its render pointer, which takes only a guitar
// fingering. Any row of kind text thus becomes ChordPro here, and a second text format would need
// a choice of its own.
rendered_file render_chord(export_format format, std::string_view chord_text,
                           const string_frets& frets, const instrument& played,
                           capo_words_of capo, const svg_to_pixels& to_pixels) {
  const export_type& type = export_type_of(format);
  if (type.needs_playable) {
    if (std::optional<refusal> off = check_frets(frets)) return {{}, off};
  }
  rendered_file file;
  // Text and sound return from inside the switch; only the two picture kinds reach the code after
  // it.
  switch (type.kind) {
    case export_kind::text:
      return chordpro_song(chord_text, frets, capo.fret, capo.strings);
    case export_kind::sound:
      return {strum_wav(frets, played).value_or(std::string()), std::nullopt};
    case export_kind::picture:
    case export_kind::pixels: {
      std::string words;
      // Fret 2 over strings "1-5" gives "capo 2, strings 1-5". Without a capo the words stay
      // empty, whatever strings holds.
      if (capo.fret > 0) {
        words = "capo " + std::to_string(capo.fret);
        if (!capo.strings.empty()) words += ", strings " + std::string(capo.strings);
      }
      file = chord_box_svg(fingered_instrument_box(chord_text, frets, played, std::move(words)));
      break;
    }
  }
  if (type.kind != export_kind::pixels || file.refused) return file;
  std::optional<std::string> pixels;
  if (to_pixels) pixels = to_pixels(file.bytes);
  return {pixels.value_or(std::string()), std::nullopt};
}

}  // namespace zelkor
