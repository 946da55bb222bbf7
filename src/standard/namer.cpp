// SPDX-License-Identifier: GPL-3.0-or-later
// The ranked standard names of a fingering, searched once per pitch-class set and lowest note.
#include "standard/namer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string>

#include "model/instrument.h"
#include "standard/chord_types.h"

namespace zelkor::standard {
namespace {


// One type on one root, with what the namer asks of it.
struct chord_on_root {
  pitch_class_set tones = 0;
  pitch_class_set required = 0;    // the tones no voicing leaves out
  pitch_class_set fifth = 0;       // the perfect fifth above the root, when a chord tone
  pitch_class_set same_roots = 0;  // the roots on which the type makes this very chord
  chord_symbol symbol;
  int tone_count = 0;
  int rank = 0;
  bool power_chord = false;  // over a note outside it, the three notes are most often another chord
};

using chord_list = std::array<chord_on_root, 12 * chord_types.size()>;

const chord_list& chords_on_roots() {
  static const chord_list chords = [] {
    chord_list list{};
    std::size_t next = 0;
    for (int row = 0; row < static_cast<int>(chord_types.size()); ++row) {
      const chord_type& type = chord_types[static_cast<std::size_t>(row)];
      for (int root = 0; root < 12; ++root) {
        chord_on_root& chord = list[next++];
        chord.tones = rotate(type.tones(), root);
        chord.required = chord.tones & ~rotate(type.may_omit, root);
        chord.fifth = chord.tones & pitch_class_bit((root + 7) % 12);
        for (int other = 0; other < 12; ++other) {
          if (rotate(type.tones(), other) == chord.tones)
            chord.same_roots |= pitch_class_bit(other);
        }
        chord.symbol = chord_symbol();
        chord.symbol.root = root;
        chord.symbol.type = row;
        chord.tone_count = type.steps.count;
        chord.rank = type.rank;
        chord.power_chord = type.steps.count == 2;
      }
    }
    return list;
  }();
  return chords;
}

// The order of the kinds of names over one lowest note, best first.
enum class name_group {
  rooted,       // rooted on the lowest note, leaving out the fifth at most
  full_slash,   // a slash over the lowest note that leaves out nothing
  rooted_thin,  // rooted on the lowest note, leaving out more than the fifth
  slash,        // any other slash over the lowest note
  elsewhere,    // rooted on another note, without a slash
  power_slash,  // a power chord over a note outside it
};

struct candidate {
  const chord_on_root* chord;
  name_group group;
  bool complete;  // every chord tone sounds
  bool slash;
};

bool better(const candidate& a, const candidate& b) {
  if (a.group != b.group) return a.group < b.group;
  if (a.complete != b.complete) return a.complete;
  if (a.chord->tone_count != b.chord->tone_count) return a.chord->tone_count < b.chord->tone_count;
  if (a.chord->rank != b.chord->rank) return a.chord->rank < b.chord->rank;
  return a.chord->symbol.root < b.chord->symbol.root;
}

// The chords whose tones every sounding note might belong to, with one foreign bass at most.
std::vector<const chord_on_root*> possible_chords(pitch_class_set sounding) {
  std::vector<const chord_on_root*> possible;
  for (const chord_on_root& chord : chords_on_roots()) {
    if ((chord.required & ~sounding) != 0) continue;
    if (std::popcount(sounding & ~chord.tones) > 1) continue;
    possible.push_back(&chord);
  }
  return possible;
}

// The names over `lowest` among the possible chords, best first.
void rank_over(pitch_class_set sounding, int lowest,
               const std::vector<const chord_on_root*>& possible, std::vector<candidate>& found) {
  found.clear();
  const pitch_class_set bass_bit = pitch_class_bit(lowest);
  for (const chord_on_root* chord : possible) {
    const int root = chord->symbol.root;
    // A symmetric chord (dim7, aug) is named after its bass when the bass is one of its roots.
    if (root != lowest && (chord->same_roots & bass_bit) != 0) continue;
    const pitch_class_set missing = chord->tones & ~sounding;
    const bool complete = missing == 0;
    const pitch_class_set foreign = sounding & ~chord->tones;
    if (foreign == 0) {
      const name_group group = root != lowest                   ? name_group::elsewhere
                               : (missing & ~chord->fifth) != 0 ? name_group::rooted_thin
                                                                : name_group::rooted;
      found.push_back({chord, group, complete, false});
    }
    if (root != lowest && (foreign & ~bass_bit) == 0) {
      const name_group group = foreign != 0 && chord->power_chord ? name_group::power_slash
                               : complete                         ? name_group::full_slash
                                                                  : name_group::slash;
      found.push_back({chord, group, complete, true});
    }
  }
  std::sort(found.begin(), found.end(), better);
}

constexpr std::size_t table_size = 4096 * 12;

// The joined names of every set and lowest note, [set * 12 + lowest], in one spelling.
std::vector<std::string> make_table(spelling how) {
  // Every name written once, and over each bass (a bass that is a chord tone is spelled by
  // its degree, so each chord has basses of its own).
  std::vector<std::string> names(chord_list().size());
  std::vector<std::array<std::string, 12>> slashes(chord_list().size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    chord_symbol symbol = chords_on_roots()[i].symbol;
    names[i] = spell_symbol(symbol, how);
    for (int bass = 0; bass < 12; ++bass) {
      if (bass == symbol.root) continue;
      symbol.bass = bass;
      slashes[i][static_cast<std::size_t>(bass)] = spell_symbol(symbol, how);
    }
  }

  std::vector<std::string> table(table_size);
  std::vector<candidate> found;
  const chord_on_root* first = chords_on_roots().data();
  for (pitch_class_set set = 1; set < 4096; ++set) {
    const std::vector<const chord_on_root*> possible = possible_chords(set);
    if (possible.empty()) continue;
    for (int lowest = 0; lowest < 12; ++lowest) {
      if ((set & pitch_class_bit(lowest)) == 0) continue;
      rank_over(set, lowest, possible, found);
      std::string& text = table[set * 12 + static_cast<unsigned>(lowest)];
      for (const candidate& c : found) {
        if (!text.empty()) text += ',';
        const auto index = static_cast<std::size_t>(c.chord - first);
        text += c.slash ? slashes[index][static_cast<std::size_t>(lowest)] : names[index];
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

// What frets on the instrument sound: the pitch classes of their notes and that of the lowest.
struct sounding_chord {
  pitch_class_set pitch_classes = 0;
  int bass = 0;
};

// Strings 1..`string_total` of `frets` on `strings`; nullopt when every one is muted. The
// guitar's fingering and any instrument's frets alike.
template <class frets_type>
std::optional<sounding_chord> sounding_of(const frets_type& frets, int string_total,
                                          const instrument& strings) {
  pitch_class_set sounding = 0;
  int lowest = -1;
  for (int s = 1; s <= string_total; ++s) {
    if (frets[s] < 0) continue;
    const note sounded = strings.note_at(s, frets[s]);
    sounding |= pitch_class_bit(sounded.pitch_class());
    if (lowest < 0 || sounded.number < lowest) lowest = sounded.number;
  }
  if (lowest < 0) return std::nullopt;
  return sounding_chord{sounding, note{lowest}.pitch_class()};
}

}  // namespace

std::optional<int> lowest_pitch_class(const fingering& frets) {
  int lowest = -1;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] < 0) continue;
    const int height = standard_guitar.note_at(s, frets[s]).number;
    if (lowest < 0 || height < lowest) lowest = height;
  }
  if (lowest < 0) return std::nullopt;
  return note{lowest}.pitch_class();
}

std::vector<chord_symbol> rank_names(pitch_class_set sounding, int lowest) {
  std::vector<candidate> found;
  rank_over(sounding, lowest, possible_chords(sounding), found);
  std::vector<chord_symbol> names;
  names.reserve(found.size());
  for (const candidate& c : found) {
    chord_symbol symbol = c.chord->symbol;
    if (c.slash) symbol.bass = lowest;
    names.push_back(symbol);
  }
  return names;
}

std::string_view name_standard(pitch_class_set sounding, int lowest, spelling how) {
  if (sounding == 0 || sounding >= 4096 || lowest < 0 || lowest > 11) return {};
  return table_for(how)[sounding * 12 + static_cast<unsigned>(lowest)];
}

std::string_view name_standard(const fingering& frets, spelling how) {
  const std::optional<sounding_chord> heard = sounding_of(frets, string_count, standard_guitar);
  if (!heard) return {};
  return name_standard(heard->pitch_classes, heard->bass, how);
}

std::string name_on(const string_frets& frets, const instrument& strings, spelling how) {
  const std::optional<sounding_chord> heard =
      sounding_of(frets, std::min(frets.count, strings.count), strings);
  if (!heard) return {};
  const pitch_class_set sounding = heard->pitch_classes;
  const int bass = heard->bass;
  if (strings.ranks_by_bass) return std::string(name_standard(sounding, bass, how));
  std::vector<candidate> found;
  rank_over(sounding, bass, possible_chords(sounding), found);
  std::erase_if(found, [](const candidate& c) { return c.slash; });
  std::stable_sort(found.begin(), found.end(), [](const candidate& a, const candidate& b) {
    candidate x = a;
    candidate y = b;
    x.group = y.group = name_group::rooted;
    return better(x, y);
  });
  std::string text;
  for (const candidate& c : found) {
    if (!text.empty()) text += ',';
    text += spell_symbol(c.chord->symbol, how);
  }
  return text;
}

}  // namespace zelkor::standard
