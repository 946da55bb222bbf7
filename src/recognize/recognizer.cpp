// SPDX-License-Identifier: GPL-3.0-or-later
// The chord recognizer, directly and through a table of all pitch-class sets.
#include "recognize/recognizer.h"

#include <array>
#include <bit>
#include <vector>

namespace zelkor {
namespace {

// Up to six distinct pitches, in the order the strings first sound them.
struct sounding_pitches {
  std::array<pitch, string_count> pitches{};
  int count = 0;
};

sounding_pitches collect(const fingering& frets) {
  sounding_pitches sounding;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] < 0) continue;
    const pitch p = sounding_pitch(s, frets[s]);
    bool known = false;
    for (int i = 0; i < sounding.count; ++i) known = known || sounding.pitches[i] == p;
    if (!known) sounding.pitches[sounding.count++] = p;
  }
  return sounding;
}

// True when each sounding pitch is one of the chord's tones; a triad's repeated top changes
// nothing.
bool tones_cover(const sounding_pitches& sounding, const chord_tones& tones) {
  for (int i = 0; i < sounding.count; ++i) {
    const pitch p = sounding.pitches[i];
    if (p != tones.root && p != tones.third && p != tones.fifth && p != tones.top) return false;
  }
  return true;
}

void match_root(pitch root, const sounding_pitches& sounding, bool show_incomplete,
                std::vector<std::string>& names) {
  const bool triads = sounding.count == 3 || show_incomplete;
  const bool four_tones = sounding.count == 4 || show_incomplete;
  for (const quality* q : recognition_order()) {
    const bool due = q->kind == quality_kind::triad ? triads : four_tones;
    if (due && tones_cover(sounding, tones_on(*q, root))) names.push_back(chord_name_on(*q, root));
  }
}

std::vector<std::string> recognize_pitches(const sounding_pitches& sounding, bool show_incomplete) {
  std::vector<std::string> names;
  if (sounding.count > 4) return names;
  for (pitch root = 1; root <= 12; ++root) match_root(root, sounding, show_incomplete, names);
  return names;
}

// The chord text of every pitch-class set, [show_incomplete][set].
class name_table {
 public:
  name_table() {
    for (int incomplete = 0; incomplete < 2; ++incomplete) {
      texts_[incomplete].resize(4096);
      for (unsigned set = 0; set < 4096; ++set) {
        std::vector<std::string> names;
        // More than four pitches name nothing; the order of the pitches does not matter.
        if (std::popcount(set) <= 4) {
          sounding_pitches sounding;
          for (pitch p = 1; p <= 12; ++p) {
            if (set & (1u << (p - 1))) sounding.pitches[sounding.count++] = p;
          }
          names = recognize_pitches(sounding, incomplete == 1);
        }
        texts_[incomplete][set] = chord_text_of(names);
      }
    }
  }
  std::string_view operator()(unsigned set, bool show_incomplete) const {
    return texts_[show_incomplete ? 1 : 0][set];
  }

 private:
  std::array<std::vector<std::string>, 2> texts_;
};

}  // namespace

std::vector<std::string> recognize_chord(const fingering& frets, bool show_incomplete) {
  return recognize_pitches(collect(frets), show_incomplete);
}

std::string chord_text_of(std::span<const std::string> names) {
  if (names.empty()) return std::string(unknown_chord_text);
  std::string text = names.front();
  for (const std::string& name : names.subspan(1)) {
    text += ',';
    text += name;
  }
  return text;
}

void settle_chord_text(std::string& chord_text) {
  if (chord_text.empty()) {
    chord_text = unknown_chord_text;
  } else if (chord_text.back() == ',') {
    chord_text.pop_back();
  }
}

unsigned sounding_set(const fingering& frets) {
  unsigned set = 0;
  for (int s = 1; s <= string_count; ++s) {
    set |= pitch_bit(s, frets[s]);
  }
  return set;
}

std::string_view name_chord(const fingering& frets, bool show_incomplete) {
  static const name_table table;
  return table(sounding_set(frets), show_incomplete);
}

}  // namespace zelkor
