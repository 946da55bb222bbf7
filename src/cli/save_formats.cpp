// SPDX-License-Identifier: GPL-3.0-or-later
// The export formats of zelkor-cli, their refusals in its words, and its text layouts in UTF-8.
#include "cli/save_formats.h"

#include <array>
#include <cstdio>

#include "cli/encoding.h"
#include "cli/options.h"
#include "export/chord_box.h"
#include "export/unicode_text.h"

namespace zelkor::cli {
namespace {

// Turns the words after --save and --encoding into formats and encodings, and a chord into the
// bytes to save or a one-line reason why it cannot be saved. content_to_save takes one of two
// paths: without a format it renders a text layout and re-encodes it when UTF-8 is asked for; with
// one it calls render_chord and has describe_refusal put a refusal into words. No state is kept
// between calls.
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
  // Four hex digits are the minimum, not the maximum: even a full 32-bit value makes "U+" and
  // eight digits, 11 bytes with the terminator, which fits.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  // Control characters and the no-break space are handled before the quoting below, since between
  // quotes they would be invisible or break the one-line message.
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return std::string("the control character ") + code;
  if (c == U'\u00A0') return std::string("a no-break space (") + code + ")";
  std::string quoted = "'";
  append_utf8(c, quoted);
  return quoted + "'";
}

}  // namespace

std::optional<export_format> other_format_named(std::string_view word) {
  const export_type* type = export_type_named(word);
  // An unknown word and a known pixel format give the same nullopt, so a caller cannot tell the
  // two apart from the result.
  if (type == nullptr || type->kind == export_kind::pixels) return std::nullopt;
  return type->format;
}

std::vector<std::string_view> other_format_words() {
  std::vector<std::string_view> words;
  for (const export_type& type : export_types) {
    // Asking other_format_named keeps this list in step with the words it accepts.
    if (other_format_named(type.word)) words.push_back(type.word);
  }
  return words;
}

std::optional<text_encoding> encoding_named(std::string_view word) {
  for (const encoding_row& row : encoding_words) {
    // The comparison is exact, case included: "UTF-8" has a row of its own, while "Utf-8" matches
    // none.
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
      // Shows the whole chord text, since there is no first name to show.
      return "the chord text " + quote_argument(utf8_of_cp1251(chord_text)) +
             " holds no name before its first comma";
    case refusal_reason::character:
      return "the chord name " + name + cannot + "it holds " + shown_character(why.character);
    case refusal_reason::not_text:
      return "the chord name " + name + cannot + "it is not valid text";
    case refusal_reason::fret_off_neck:
      // `value` changes its meaning with the reason: the fret here, the finger for bad_finger, the
      // length in bytes for too_long.
      return "string " + std::to_string(why.string) + " stands at fret " +
             std::to_string(why.value) + ", which " + std::string(format) +
             " cannot hold (x or 0.." + std::to_string(highest_exported_fret) + ")";
    case refusal_reason::bad_finger:
      return "string " + std::to_string(why.string) + " has finger " + std::to_string(why.value) +
             ", which " + std::string(format) + " cannot show";
    case refusal_reason::bad_barre:
      return "the barre does not lie across pressed strings";
    case refusal_reason::too_long:
      return "the chord name " + name + cannot + "it takes " + std::to_string(why.value) +
             " bytes in UTF-8, and the programs that read " + std::string(format) +
             " take names of at most " + std::to_string(why.limit);
  }
  // Reached only by a reason without a case above, so a new refusal_reason needs its own case to
  // get a useful message.
  return "the chord" + cannot + "unknown reason";
}

save_content content_to_save(std::optional<export_format> format, layout which,
                             text_encoding encoding, std::string_view chord_text,
                             const fingering& frets) {
  // `encoding` counts in this branch alone; the export formats below ignore it.
  if (!format) {
    std::string bytes = render_layout(which, chord_text, frets);
    if (encoding == text_encoding::utf8) bytes = cp1251_to_utf8(bytes);
    return {std::move(bytes), {}};
  }
  const rendered_file file = render_chord(*format, chord_text, frets);
  // A refusal leaves `bytes` empty, so the caller has to look at `refused` before it writes
  // anything.
  if (file.refused) {
    return {{}, describe_refusal(*file.refused, export_type_of(*format).described, chord_text)};
  }
  return {file.bytes, {}};
}

}  // namespace zelkor::cli
