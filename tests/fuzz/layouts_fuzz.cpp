// SPDX-License-Identifier: GPL-3.0-or-later
// Any chord text and any frets a save can meet (-1..20, or 243..252 after cycling a chord that
// failed to parse): each layout is a fixed frame around the chord text, with the lines and
// line lengths the layout defines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "export/layouts.h"
#include "fuzz/fuzz_check.h"

namespace {

using zelkor::fuzzing::require;

// Windows-1251 takes one byte for each of the six letters, so the prefix is 8 bytes with its colon
// and blank; in UTF-8 it would be 14.
constexpr std::string_view prefix = "\xC0\xEA\xEA\xEE\xF0\xE4: ";  // "Аккорд: "

// The lines are views into the given bytes, without their line feeds, and live no longer than
// those bytes. A last line without a line feed aborts.
std::vector<std::string_view> lines_of(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    require(lf != std::string_view::npos, "every line ends with a line feed");
    lines.push_back(bytes.substr(0, lf));
    bytes.remove_prefix(lf + 1);
  }
  return lines;
}

std::size_t digits(int n) { return std::to_string(n).size(); }

// What follows the chord text must not depend on it: the layout is prefix + text + tail, and
// the tail is what the same frets give with an empty text.
std::string_view tail_of(const std::string& out, std::string_view chord_text,
                         const std::string& empty_text_out) {
  // The order of these checks matters: once the size, the prefix and the chord text hold, both
  // strings are long enough for the substr calls that cut off the tails.
  require(out.size() == empty_text_out.size() + chord_text.size(),
          "the chord text adds exactly its own bytes");
  require(std::string_view(out).starts_with(prefix), "the layout opens with the prefix");
  require(std::string_view(out).substr(prefix.size(), chord_text.size()) == chord_text,
          "the chord text is written byte for byte");
  const std::string_view tail = std::string_view(out).substr(prefix.size() + chord_text.size());
  require(tail == std::string_view(empty_text_out).substr(prefix.size()),
          "only the chord text's bytes vary");
  // Only the tail is searched, since the chord text is arbitrary and may itself hold a carriage
  // return.
  require(tail.find('\r') == std::string_view::npos, "no carriage return is written");
  return tail;
}

void check_text(std::string_view tail, const zelkor::fingering& frets) {
  std::size_t list = 0;
  for (int s = 1; s <= zelkor::string_count; ++s) {
    list += frets[s] == zelkor::muted ? 1 : digits(frets[s]);
  }
  // The opening frame is 17 bytes and the closing ")\n" is 2. The frets stand with nothing between
  // them: 0 1 2 2 0 and a muted string make a list of 6 and a tail of 25 bytes, while a fret such
  // as 243 counts 3.
  require(tail.size() == 17 + list + 2, "text layout: the fret list has one entry per string");
  require(tail.starts_with(" (E,B,G,D,A,E): (") && tail.ends_with(")\n"),
          "text layout: frame around the fret list");
  require(lines_of(tail).size() == 1, "text layout: one line");
}

void check_reduced(std::string_view tail, const zelkor::fingering& frets) {
  require(tail.starts_with(" (E,B,G,D,A,E): \n"), "reduced layout: header ends with a blank");
  // The header is 17 bytes with its line feed, so the rows begin at offset 17.
  const std::vector<std::string_view> rows = lines_of(tail.substr(17));
  const int start = std::max(1, zelkor::lowest_fret(frets));
  // Lowest fret 5 and highest 7 give rows 5 to 8. When highest + 1 falls below start, the max
  // leaves one row.
  const int last = std::max(start, zelkor::highest_fret(frets) + 1);
  require(rows.size() == static_cast<std::size_t>(last - start + 1),
          "reduced layout: rows start..highest+1, at least one");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = start + static_cast<int>(i);
    const std::string_view row = rows[i];
    // Four blanks, the number, two blanks and six cells of two bytes: row 5 is 19 bytes long, row
    // 10 is 20.
    require(row.size() == 4 + digits(r) + 2 + 12, "reduced layout: row length");
    require(row.substr(0, 4) == "    " && row.substr(4, digits(r)) == std::to_string(r) &&
                row.substr(4 + digits(r), 2) == "  ",
            "reduced layout: row number between blanks");
    const std::string_view cells = row.substr(4 + digits(r) + 2);
    for (int column = 0; column < 6; ++column) {
      const int s = 6 - column;  // strings 6..1 from the left
      const char mark = cells[2 * column];
      require(cells[2 * column + 1] == ' ', "reduced layout: each cell ends with a blank");
      // Rows start at 1 or higher, so an open string, fret 0, shows '|' in all of them. A muted
      // one gets its 'x' in the first row only.
      char expected = frets[s] == r ? '*' : '|';
      if (i == 0 && frets[s] == zelkor::muted) expected = 'x';
      require(mark == expected, "reduced layout: a string is marked in the row of its fret");
    }
  }
}

void check_full(std::string_view tail, const zelkor::fingering& frets) {
  const std::vector<std::string_view> lines = lines_of(tail);
  // The tail starts right after the chord text, so its first line is empty: just the line feed
  // that ends the chord's line. The count also keeps lines[s] below within bounds.
  require(lines.size() == 7 && lines[0].empty(), "full layout: header and six string lines");
  constexpr std::string_view names = "EBGDAE";
  for (int s = 1; s <= zelkor::string_count; ++s) {
    const std::string_view line = lines[s];
    require(line.size() == 16, "full layout: every string line is 16 bytes");
    require(line[0] == names[s - 1] && line[1] == ' ', "full layout: string name and a blank");
    const int f = frets[s];
    // Fret m stands at index 1 + m, so fret 14 takes the last byte, index 15. Fret 0 and frets
    // above 14 leave the line all dashes.
    for (int mark = 1; mark <= 14; ++mark) {
      char expected = f == mark ? '*' : '-';
      if (mark == 1 && f == zelkor::muted) expected = 'x';
      require(line[1 + mark] == expected, "full layout: the mark stands at the fret");
    }
  }
}

// Fret bytes: 0..21 give -1..20, 22..31 give 243..252.
int fret_from(std::uint8_t byte) {
  // The remainder folds any byte into 0..31: byte 200 becomes 8, which is fret 7.
  const int v = byte % 32;
  return v <= 21 ? v - 1 : 243 + (v - 22);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first six bytes are the frets of strings 1 to 6 and the rest is the chord text, which is
  // empty when the input is exactly six bytes long.
  if (size < 6) return 0;
  zelkor::fingering frets;
  for (int s = 1; s <= zelkor::string_count; ++s) frets[s] = fret_from(data[s - 1]);
  const std::string chord_text(reinterpret_cast<const char*>(data) + 6, size - 6);

  // The tail is a view into a temporary layout string that lives until the end of the full
  // expression, so the check has to be called within it, not on a stored tail.
  check_text(
      tail_of(zelkor::text_layout(chord_text, frets), chord_text, zelkor::text_layout("", frets)),
      frets);
  check_reduced(tail_of(zelkor::reduced_layout(chord_text, frets), chord_text,
                        zelkor::reduced_layout("", frets)),
                frets);
  check_full(
      tail_of(zelkor::full_layout(chord_text, frets), chord_text, zelkor::full_layout("", frets)),
      frets);
  for (zelkor::layout which :
       {zelkor::layout::text, zelkor::layout::reduced, zelkor::layout::full}) {
    const std::string direct =
        which == zelkor::layout::text      ? zelkor::text_layout(chord_text, frets)
        : which == zelkor::layout::reduced ? zelkor::reduced_layout(chord_text, frets)
                                           : zelkor::full_layout(chord_text, frets);
    // The three layouts were checked above, so plain equality is enough to carry those checks over
    // to render_layout.
    require(zelkor::render_layout(which, chord_text, frets) == direct,
            "render_layout picks the chosen layout");
  }
  return 0;
}
