// SPDX-License-Identifier: GPL-3.0-or-later
// What --save writes besides the three text layouts (the export formats that need no picture
// renderer: a ChordPro song, an SVG chord box, the strum as WAV) and the encoding --encoding
// gives the text layouts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_formats.h"
#include "export/layouts.h"
#include "export/refusal.h"
#include "model/chord.h"

namespace zelkor::cli {

enum class text_encoding { windows_1251, utf8 };

// The export format a --save word names: "svg" => svg; "text" => nullopt, and so for a format
// that zelkor-cli cannot draw ("png": it has no picture renderer).
std::optional<export_format> other_format_named(std::string_view word);

// The --save words of those formats, in the table's order: "chordpro", "svg", "wav".
std::vector<std::string_view> other_format_words();

// The encoding an --encoding word names: "utf-8" (also "UTF-8", "utf8") or "windows-1251"
// (also "cp1251"); nullopt for any other word.
std::optional<text_encoding> encoding_named(std::string_view word);

struct save_content {
  std::string bytes;    // the whole file
  std::string refused;  // when not empty: why the chord cannot be saved so, one UTF-8 line
};

// The bytes --save writes: with no format the text layout `which` in Windows-1251 or UTF-8, else
// the chord in that export format. `chord_text` is Windows-1251.
save_content content_to_save(std::optional<export_format> format, layout which,
                             text_encoding encoding,
                             std::string_view chord_text, const fingering& frets);

// A refusal in the words of zelkor-cli's messages, `format` as the message names it:
// "the chord name 'A{m' cannot go into a ChordPro file: it holds '{'".
std::string describe_refusal(const refusal& why, std::string_view format,
                             std::string_view chord_text);

}  // namespace zelkor::cli
