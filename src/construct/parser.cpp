// SPDX-License-Identifier: GPL-3.0-or-later
// The chord-name parser: root keys, the '#' rules and the quality keys.
#include "construct/parser.h"

#include <array>
#include <string>

namespace zelkor {
namespace {

struct root_key {
  std::string_view key;
  pitch root;
};

// Tried in this order, the first key that is a prefix winning: every two-letter key comes
// before the one-letter key that is its prefix. "H" is pitch 11 and "B" pitch 12.
constexpr std::array<root_key, 16> root_keys{{
    {"C#", 2},
    {"DB", 2},
    {"D#", 4},
    {"EB", 4},
    {"F#", 7},
    {"GB", 7},
    {"G#", 9},
    {"AB", 9},
    {"A", 10},
    {"H", 11},
    {"C", 1},
    {"D", 3},
    {"E", 5},
    {"F", 6},
    {"G", 8},
    {"B", 12},
}};

// Removes `key` from the front of `text` when the text starts with it.
bool take_prefix(std::string_view& text, std::string_view key) {
  if (!text.starts_with(key)) return false;
  text.remove_prefix(key.size());
  return true;
}

// Only a..z matter for the keys; other bytes (Cyrillic among them) never match one.
std::string upper_ascii(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The row's tones on a root, not yet brought into 1..12.
chord_tones unreduced_tones(const quality& q, int root) {
  return {root + q.offsets[0], root + q.offsets[1], root + q.offsets[2], root + q.offsets[3]};
}

chord_tones raised(const chord_tones& t, int semitones) {
  return {t.root + semitones, t.third + semitones, t.fifth + semitones, t.top + semitones};
}

chord_tones reduced(const chord_tones& t) {
  return {reduce_pitch(t.root), reduce_pitch(t.third), reduce_pitch(t.fifth), reduce_pitch(t.top)};
}

}  // namespace

std::optional<parsed_chord> parse_chord_name(std::string_view name) {
  const std::string upper = upper_ascii(name);
  std::string_view rest = upper;

  const root_key* root = nullptr;
  for (const root_key& k : root_keys) {
    if (take_prefix(rest, k.key)) {
      root = &k;
      break;
    }
  }
  if (root == nullptr) return std::nullopt;

  const pitch r = root->root;
  // Tones before reduction into 1..12; none of them exceeds 24.
  std::optional<chord_tones> tones;
  if (rest.empty()) {
    tones = unreduced_tones(major_quality(), r);
  } else if (take_prefix(rest, "#")) {
    tones = unreduced_tones(major_quality(), r + 1);
  }
  // A quality starts again from the root key, so a '#' taken just above is lost.
  for (const quality* q : parse_order()) {
    if (q->parse_key.empty()) break;
    if (take_prefix(rest, q->parse_key)) {
      tones = unreduced_tones(*q, r);
      break;
    }
  }
  if (!tones) return std::nullopt;
  if (rest == "#") tones = raised(*tones, 1);
  return parsed_chord{r, reduced(*tones)};
}

}  // namespace zelkor
