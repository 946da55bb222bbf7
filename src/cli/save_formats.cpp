// SPDX-License-Identifier: GPL-3.0-or-later
// The ChordPro, SVG and WAV saves of zelkor-cli, and its text layouts in UTF-8.
#include "cli/save_formats.h"

#include <array>
#include <cstdio>

#include "cli/encoding.h"
#include "cli/options.h"
#include "export/chord_box.h"
#include "export/chordpro.h"
#include "export/fingered_box.h"
#include "export/unicode_text.h"
#include "sound/wav.h"

namespace zelkor::cli {
namespace {

struct format_row {
  std::string_view word;
  save_format format;
};
// Row format: the word after --save, the format it selects.
constexpr std::array<format_row, 3> format_words{{
    {"chordpro", save_format::chordpro},
    {"svg", save_format::svg},
    {"wav", save_format::wav},
}};

struct encoding_row {
  std::string_view word;
  text_encoding encoding;
};
// Row format: a word after --encoding, the encoding it selects.
constexpr std::array<encoding_row, 6> encoding_words{{
    {"utf-8", text_encoding::utf8},
    {"UTF-8", text_encoding::utf8},
    {"utf8", text_encoding::utf8},
    {"windows-1251", text_encoding::windows_1251},
    {"WINDOWS-1251", text_encoding::windows_1251},
    {"cp1251", text_encoding::windows_1251},
}};

// A character as a message shows it: "'{'", "a blank", "the control character U+000A".
std::string shown_character(char32_t c) {
  if (c == U' ') return "a blank";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return std::string("the control character ") + code;
  if (c == U'\u00A0') return std::string("a no-break space (") + code + ")";
  std::string quoted = "'";
  append_utf8(c, quoted);
  return quoted + "'";
}

std::string_view format_words_of(save_format format) {
  switch (format) {
    case save_format::chordpro:
      return "a ChordPro file";
    case save_format::svg:
      return "an SVG picture";
    case save_format::wav:
      return "a WAV sound";
    case save_format::text_layout:
      break;
  }
  return "a text layout";
}

}  // namespace

std::optional<save_format> other_format_named(std::string_view word) {
  for (const format_row& row : format_words) {
    if (word == row.word) return row.format;
  }
  return std::nullopt;
}

std::optional<text_encoding> encoding_named(std::string_view word) {
  for (const encoding_row& row : encoding_words) {
    if (word == row.word) return row.encoding;
  }
  return std::nullopt;
}

std::string describe_refusal(const refusal& why, std::string_view format,
                             std::string_view chord_text) {
  const std::string name = quote_argument(utf8_of_cp1251(first_chord_name(chord_text)));
  const std::string cannot = " cannot go into " + std::string(format) + ": ";
  switch (why.reason) {
    case refusal_reason::empty_name:
      return "the chord text " + quote_argument(utf8_of_cp1251(chord_text)) +
             " holds no name before its first comma";
    case refusal_reason::character:
      return "the chord name " + name + cannot + "it holds " + shown_character(why.character);
    case refusal_reason::not_text:
      return "the chord name " + name + cannot + "it is not valid text";
    case refusal_reason::fret_off_neck:
      return "string " + std::to_string(why.string) + " stands at fret " +
             std::to_string(why.value) + ", which " + std::string(format) +
             " cannot hold (x or 0.." + std::to_string(highest_exported_fret) + ")";
    case refusal_reason::bad_finger:
      return "string " + std::to_string(why.string) + " has finger " + std::to_string(why.value) +
             ", which " + std::string(format) + " cannot show";
    case refusal_reason::bad_barre:
      return "the barre does not lie across pressed strings";
  }
  return "the chord" + cannot + "unknown reason";
}

save_content content_to_save(save_format format, layout which, text_encoding encoding,
                             std::string_view chord_text, const fingering& frets) {
  const auto from = [&](const rendered_file& file) {
    if (file.refused)
      return save_content{{}, describe_refusal(*file.refused, format_words_of(format), chord_text)};
    return save_content{file.bytes, {}};
  };
  switch (format) {
    case save_format::text_layout: {
      std::string bytes = render_layout(which, chord_text, frets);
      if (encoding == text_encoding::utf8) bytes = cp1251_to_utf8(bytes);
      return {std::move(bytes), {}};
    }
    case save_format::chordpro:
      return from(chordpro_song(chord_text, frets));
    case save_format::svg:
      return from(chord_box_svg(fingered_chord_box(chord_text, frets)));
    case save_format::wav:
      // The same frets as a diagram takes; the sound has no other reason to refuse.
      if (const auto off = check_frets(frets)) return from({{}, off});
      return {strum_wav(frets).value_or(std::string()), {}};
  }
  return {};
}

}  // namespace zelkor::cli
