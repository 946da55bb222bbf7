// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the ChordPro song file of a chord.
#include "export/chordpro.h"

#include <algorithm>
#include <cstdint>

#include "export/chord_box.h"
#include "export/unicode_text.h"

namespace zelkor {
namespace {

// Characters that end or split a name inside "{define: NAME ...}" or "[NAME]", or that newer
// renderers read as quoting, escapes and line continuation.
constexpr std::u32string_view cut_by_format = U"{}[]:\"'\\";

// The C0 controls and the blank fall to the first comparison. The no-break space needs its own
// test because Windows-1251 has a byte for it. Cyrillic letters pass.
bool chordpro_may_carry(char32_t c) {
  if (c <= 0x20 || c == 0x7F || c == U'\u00A0') return false;  // blanks and control characters
  return cut_by_format.find(c) == std::u32string_view::npos;
}

}  // namespace

// The order of the tests decides which refusal a doubly bad name gets: characters from the left,
// then the leading star, then the length. A long name with a bracket in it is therefore refused
// for the bracket.
std::optional<refusal> check_chordpro_name(std::string_view name) {
  if (name.empty()) return refusal{refusal_reason::empty_name};
  std::size_t utf8_bytes = 0;
  for (const char byte : name) {
    const std::optional<char32_t> c = cp1251_character(static_cast<unsigned char>(byte));
    if (!c) return refusal{refusal_reason::not_text};
    if (!chordpro_may_carry(*c)) return refusal{refusal_reason::character, *c};
    // A Cyrillic letter takes 2 bytes and the euro sign 3. No Windows-1251 character lies above
    // U+FFFF, so 4 never occurs.
    utf8_bytes += *c < 0x80 ? 1 : *c < 0x800 ? 2 : 3;
  }
  // "[*...]" is an annotation, not a chord.
  if (name.front() == '*') return refusal{refusal_reason::character, U'*'};
  // The count is clamped before it is narrowed to int, so a huge name cannot turn up as a negative
  // value.
  if (utf8_bytes > longest_chordpro_name) {
    refusal too_long{refusal_reason::too_long};
    too_long.value = static_cast<int>(std::min<std::size_t>(utf8_bytes, INT32_MAX));
    too_long.limit = static_cast<int>(longest_chordpro_name);
    return too_long;
  }
  return std::nullopt;
}

// Only the frets of the box are used, to bring the guitar's fingering into the form the general
// overload takes; the capo keeps its default of none.
rendered_file chordpro_song(std::string_view chord_text, const fingering& frets) {
  return chordpro_song(chord_text, box_on_strings({{}, frets, {}, {}}).frets);
}

rendered_file chordpro_song(std::string_view chord_text, const string_frets& frets,
                            int capo_fret, std::string_view capo_strings) {
  const std::string_view name_cp1251 = first_chord_name(chord_text);
  // The name is judged before the frets, so a chord with both wrong reports its name.
  if (auto bad = check_chordpro_name(name_cp1251)) return {{}, bad};
  if (auto bad = check_frets(frets)) return {{}, bad};
  const std::string name = utf8_of_cp1251(name_cp1251);
  const fret_window window = window_of(frets);
  std::string out;
  if (capo_fret > 0 && capo_strings.empty()) {
    out += "{capo: " + std::to_string(capo_fret) + "}\n";
  } else if (capo_fret > 0) {
    out += "{comment: Capo " + std::to_string(capo_fret) + ", strings " +
           std::string(capo_strings) + "}\n";
  }
  out += "{define: " + name + " base-fret " + std::to_string(window.base_fret) + " frets";
  // String 1 is the thinnest, so counting down puts the lowest string first, as the directive
  // expects.
  for (int s = frets.count; s >= 1; --s) {
    out += ' ';
    // Muted and open strings bypass row_of, since neither is counted from base-fret.
    if (frets[s] == muted) {
      out += 'x';
    } else if (frets[s] == 0) {
      out += '0';
    } else {
      out += std::to_string(row_of(window, frets[s]));
    }
  }
  out += "}\n[" + name + "]\n";
  return {std::move(out), std::nullopt};
}

}  // namespace zelkor
