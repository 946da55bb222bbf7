// SPDX-License-Identifier: GPL-3.0-or-later
// The ranked standard names of a fingering, searched once per pitch-class set and lowest note.
#include "standard/namer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "standard/chord_types.h"

namespace zelkor::standard {
namespace {

// Heights of the open strings in semitones, string 1 (the thin E) first: E4 B3 G3 D3 A2 E2
// counted from C0, so that height % 12 is the pitch class.
constexpr std::array<int, string_count> open_height{52, 47, 43, 38, 33, 28};

constexpr pitch_class_set rotate(pitch_class_set set, int root) {
  return ((set << root) | (set >> (12 - root))) & 0xFFFu;
}

// True when the type's chord on every root is the same on some other root (dim7, aug, 7b5).
bool symmetric(const chord_type& type) {
  const pitch_class_set tones = type.tones();
  for (int shift = 1; shift < 12; ++shift) {
    if (rotate(tones, shift) == tones) return true;
  }
  return false;
}

struct candidate {
  chord_symbol symbol;
  int group;       // 1 rooted on the lowest note, 2 slash over it, 3 rooted elsewhere
  bool complete;   // every chord tone sounds
  int tone_count;  // of the type
  int rank;
};

bool better(const candidate& a, const candidate& b) {
  if (a.group != b.group) return a.group < b.group;
  if (a.complete != b.complete) return a.complete;
  if (a.tone_count != b.tone_count) return a.tone_count < b.tone_count;
  if (a.rank != b.rank) return a.rank < b.rank;
  return a.symbol.root < b.symbol.root;
}

constexpr std::size_t table_size = 4096 * 12;

// The joined names of every set and lowest note, [set * 12 + lowest], in one spelling.
std::vector<std::string> make_table(spelling how) {
  std::vector<std::string> table(table_size);
  for (pitch_class_set set = 1; set < 4096; ++set) {
    for (int lowest = 0; lowest < 12; ++lowest) {
      if ((set & pitch_class_bit(lowest)) == 0) continue;
      std::string& text = table[set * 12 + static_cast<unsigned>(lowest)];
      for (const chord_symbol& symbol : rank_names(set, lowest)) {
        if (!text.empty()) text += ',';
        text += spell_symbol(symbol, how);
      }
    }
  }
  return table;
}

const std::vector<std::string>& table_for(spelling how) {
  switch (how) {
    case spelling::sharps: {
      static const std::vector<std::string> table = make_table(spelling::sharps);
      return table;
    }
    case spelling::flats: {
      static const std::vector<std::string> table = make_table(spelling::flats);
      return table;
    }
    case spelling::standard:
      break;
  }
  static const std::vector<std::string> table = make_table(spelling::standard);
  return table;
}

}  // namespace

std::optional<int> lowest_pitch_class(const fingering& frets) {
  int lowest = -1;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] < 0) continue;
    const int height = open_height[s - 1] + frets[s];
    if (lowest < 0 || height < lowest) lowest = height;
  }
  if (lowest < 0) return std::nullopt;
  return lowest % 12;
}

std::vector<chord_symbol> rank_names(pitch_class_set sounding, int lowest) {
  std::vector<candidate> found;
  const pitch_class_set bass_bit = pitch_class_bit(lowest);
  for (int row = 0; row < static_cast<int>(chord_types.size()); ++row) {
    const chord_type& type = chord_types[static_cast<std::size_t>(row)];
    const bool is_symmetric = symmetric(type);
    const int tone_count = type.steps.count;
    // The same chord named after the bass takes the place of a symmetric chord's other roots.
    const pitch_class_set on_bass = rotate(type.tones(), lowest);
    for (int root = 0; root < 12; ++root) {
      const pitch_class_set tones = rotate(type.tones(), root);
      const pitch_class_set required = tones & ~rotate(type.may_omit, root);
      if ((required & ~sounding) != 0) continue;
      const bool complete = (tones & ~sounding) == 0;
      if (root != lowest && is_symmetric && tones == on_bass) continue;
      if ((sounding & ~tones) == 0) {
        found.push_back(
            {{root, row, std::nullopt}, root == lowest ? 1 : 3, complete, tone_count, type.rank});
      }
      if (root != lowest && (sounding & ~(tones | bass_bit)) == 0) {
        found.push_back({{root, row, lowest}, 2, complete, tone_count, type.rank});
      }
    }
  }
  std::sort(found.begin(), found.end(), better);
  std::vector<chord_symbol> names;
  names.reserve(found.size());
  for (const candidate& c : found) names.push_back(c.symbol);
  return names;
}

std::string_view name_standard(pitch_class_set sounding, int lowest, spelling how) {
  if (sounding == 0 || sounding >= 4096 || lowest < 0 || lowest > 11) return {};
  return table_for(how)[sounding * 12 + static_cast<unsigned>(lowest)];
}

std::string_view name_standard(const fingering& frets, spelling how) {
  pitch_class_set sounding = 0;
  int lowest = -1;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] < 0) continue;
    const int height = open_height[s - 1] + frets[s];
    sounding |= pitch_class_bit(height % 12);
    if (lowest < 0 || height < lowest) lowest = height;
  }
  if (lowest < 0) return {};
  return name_standard(sounding, lowest % 12, how);
}

}  // namespace zelkor::standard
