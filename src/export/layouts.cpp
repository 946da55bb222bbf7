// SPDX-License-Identifier: GPL-3.0-or-later
// Building the bytes of the three save layouts.
#include "export/layouts.h"

#include <algorithm>

namespace zelkor {
namespace {

// Names the strings from thin to thick, the order in which text_layout writes its frets. The grid
// under the same heading in reduced_layout runs the other way, string 6 first.
constexpr std::string_view string_list = " (E,B,G,D,A,E): ";

// The line every layout opens with, "Аккорд: " and the chord text; each layout goes on with
// its own words.
std::string chord_line(std::string_view chord_text) {
  std::string out(chord_line_prefix);
  out += chord_text;
  return out;
}

// A fret in decimal, without sign: a muted string never reaches this.
void append_number(std::string& out, int n) { out += std::to_string(n); }

// Only the first row marks muted strings. In later rows they look like any unpressed string,
// because muted is -1 and no row number equals it.
void append_grid_row(std::string& out, int row, const fingering& frets, bool first_row) {
  out += "    ";
  append_number(out, row);
  out += "  ";
  for (int s = string_count; s >= 1; --s) {
    if (first_row && frets[s] == muted) {
      out += "x ";
    } else {
      out += frets[s] == row ? "* " : "| ";
    }
  }
  out += '\n';
}

}  // namespace

std::string text_layout(std::string_view chord_text, const fingering& frets) {
  std::string out = chord_line(chord_text);
  out += string_list;
  out += '(';
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] == muted) {
      out += 'x';
    } else {
      append_number(out, frets[s]);
    }
  }
  out += ")\n";
  return out;
}

// One muted string is enough to make this -1, and one open string brings it to 0 or less;
// fret_grid copes with both.
int lowest_fret(const fingering& frets) {
  return *std::min_element(frets.frets.begin(), frets.frets.end());
}

// With every string muted the maximum is -1, which the 0 replaces.
int highest_fret(const fingering& frets) {
  return std::max(0, *std::max_element(frets.frets.begin(), frets.frets.end()));
}

// An open or muted string makes the grid start at row 1: 0 2 2 2 0 0 has lowest 0 and highest 2,
// giving rows 1 to 3. For 3 3 4 5 5 3 the rows are 3 to 6.
std::string fret_grid(int lowest, int highest, const fingering& frets) {
  const int start = lowest >= 1 ? lowest : 1;
  std::string out;
  // Drawn outside the loop, so a fully muted chord still gets one row, with its crosses.
  append_grid_row(out, start, frets, true);
  for (int row = start + 1; row <= highest + 1; ++row) append_grid_row(out, row, frets, false);
  return out;
}

std::string reduced_layout(std::string_view chord_text, const fingering& frets) {
  std::string out = chord_line(chord_text);
  out += string_list;
  out += '\n';
  out += fret_grid(lowest_fret(frets), highest_fret(frets), frets);
  return out;
}

std::string full_layout(std::string_view chord_text, const fingering& frets) {
  std::string out = chord_line(chord_text);
  out += '\n';
  for (int s = 1; s <= string_count; ++s) {
    // Strings count from 1, the pitch table from 0.
    out += latin_name(open_pitch[s - 1]);
    out += ' ';
    // The cell of fret 1 doubles as the mute mark. An open string shows a dash in every cell.
    out += frets[s] == muted ? 'x' : frets[s] == 1 ? '*' : '-';
    for (int f = 2; f <= 14; ++f) out += frets[s] == f ? '*' : '-';
    out += '\n';
  }
  return out;
}

std::string render_layout(layout which, std::string_view chord_text, const fingering& frets) {
  switch (which) {
    case layout::text:
      return text_layout(chord_text, frets);
    case layout::reduced:
      return reduced_layout(chord_text, frets);
    case layout::full:
      break;
  }
  // Reached by layout::full and by any value outside the enum.
  return full_layout(chord_text, frets);
}

}  // namespace zelkor
