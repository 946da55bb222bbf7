// SPDX-License-Identifier: GPL-3.0-or-later
// The voicing finder: the rules of a playable voicing checked one fingering at a time, and the
// walk's voicings ranked into the list.
#include <algorithm>
#include <bit>
#include <array>
#include <cstdint>
#include <vector>

#include "voicing/fretboard.h"
#include "voicing/hand.h"
#include "voicing/rank_key.h"
#include "voicing/voicing.h"
#include "voicing/voicing_rank.h"
#include "voicing/voicing_walk.h"

namespace zelkor {
namespace {

using fretboard::all_pitch_classes;
using fretboard::note_at;
using fretboard::tone_at;
using fretboard::tone_count;

bool chord_is_sound(const chord_notes& c) {
  if (c.root < 0 || c.root > 11) return false;
  const pitch_class_set root = pitch_class_bit(c.root);
  if ((c.tones & ~all_pitch_classes) != 0 || (c.tones & root) == 0) return false;
  if ((c.may_omit & ~c.tones) != 0 || (c.may_omit & root) != 0) return false;
  return !c.bass || (*c.bass >= 0 && *c.bass <= 11);
}

bool range_is_sound(fret_range r) {
  return r.from >= 0 && r.from <= r.to && r.to <= highest_voicing_fret;
}

// Why a search for the chord in the range cannot start, or none.
voicing_failure unsound_search(const chord_notes& chord, fret_range range) {
  if (!chord_is_sound(chord)) return voicing_failure::bad_chord;
  if (!range_is_sound(range)) return voicing_failure::bad_range;
  return voicing_failure::none;
}

// What one pass over the six strings learns about the notes.
struct sound {
  int sounding = 0;
  int open_sounding = 0;
  int position = 0;  // lowest fretted fret, 0 if none
  int highest = 0;
  int thickest = 0;  // thickest and thinnest sounding string
  int thinnest = 0;
  int lowest_note = 1000;
  int second_note = 1000;
  pitch_class_set heard = 0;
};

// nullopt when a fret lies outside the range.
std::optional<sound> listen(const fingering& f, fret_range range) {
  const int lowest_pressable = std::max(range.from, 1);
  sound n;
  for (int s = 1; s <= string_count; ++s) {
    const int fret = f[s];
    if (fret == muted) continue;
    if (fret < 0 || fret > range.to || (fret > 0 && fret < lowest_pressable)) return std::nullopt;
    ++n.sounding;
    if (fret == 0) {
      ++n.open_sounding;
    } else {
      n.position = n.position == 0 ? fret : std::min(n.position, fret);
      n.highest = std::max(n.highest, fret);
    }
    if (n.thinnest == 0) n.thinnest = s;
    n.thickest = s;
    const int note = note_at(s, fret);
    if (note < n.lowest_note) {
      n.second_note = n.lowest_note;
      n.lowest_note = note;
    } else if (note < n.second_note) {
      n.second_note = note;
    }
    n.heard |= pitch_class_bit(note % 12);
  }
  return n;
}

// The rules of the notes: at least three strings; every note a chord tone, save a slash bass
// outside the chord, which may sound only as the lowest note; the slash bass lowest; the root
// heard; only tones the chord may leave out missing.
bool notes_obey(const chord_notes& chord, const fingering& f, const sound& n) {
  if (n.sounding < 3) return false;
  const int bass = n.lowest_note % 12;
  if (chord.bass && bass != *chord.bass) return false;
  if ((n.heard & ~chord.tones) != 0) {
    const pitch_class_set extra = chord.bass ? pitch_class_bit(*chord.bass) & ~chord.tones : 0;
    for (int s = 1; s <= string_count; ++s) {
      if (f[s] == muted) continue;
      const pitch_class_set tone = tone_at(s, f[s]);
      if ((chord.tones & tone) != 0) continue;
      if ((extra & tone) == 0 || note_at(s, f[s]) != n.lowest_note) return false;
    }
  }
  if ((n.heard & pitch_class_bit(chord.root)) == 0) return false;
  return (chord.tones & ~n.heard & ~chord.may_omit) == 0;
}

voicing_traits traits_of(const chord_notes& chord, const fingering& f, const sound& n,
                         const hand_fingering& h) {
  voicing_traits t;
  t.position = n.position;
  t.highest_fret = n.highest;
  t.fingers = h.used;
  for (const std::optional<barre>& b : {h.bar, h.second_bar}) {
    if (!b) continue;
    if (b->finger == 1) t.barre_strings = b->strings - b->first_string + 1;
    if (b->finger != 1) t.other_barre = true;
  }
  t.sounding = n.sounding;
  t.open_sounding = n.open_sounding;
  t.pressed = n.sounding - n.open_sounding;
  int inside = 0;
  for (int s = n.thinnest; s < n.thickest; ++s) inside += f[s] == muted ? 1 : 0;
  // Under a slash chord the bass may stand apart, muted strings right above it (2x0232).
  if (chord.bass) {
    for (int s = n.thickest - 1; f[s] == muted; --s) ++t.muted_above_bass;
  }
  t.muted_inside = inside - t.muted_above_bass;
  t.thin_e_muted = f[1] == muted;
  t.open_above_fretted_bass = f[n.thickest] > 0 && f[n.thickest - 1] == 0;
  const int gap = n.second_note - n.lowest_note;
  t.lowest_note = n.lowest_note;
  t.bass_gap = gap;
  const int above_bass = (gap + 120) % 12;
  t.bass_fifth = n.lowest_note % 12 != chord.root || above_bass == 0 || above_bass == 7 ||
                 n.second_note >= 1000;
  const pitch_class_set missing = chord.tones & ~n.heard;
  const pitch_class_set fifth = pitch_class_bit((chord.root + 7) % 12);
  t.fifth_left_out = (missing & fifth) != 0;
  t.others_left_out = tone_count(missing & ~fifth);
  return t;
}

// The plain check of one fingering: a pass over the strings, the rules, then the hand. The walk
// keeps the same account string by string; the tests hold the two to the same voicings.
std::optional<voicing> evaluate(const chord_notes& chord, const fingering& f, fret_range range) {
  const std::optional<sound> n = listen(f, range);
  if (!n || !notes_obey(chord, f, *n)) return std::nullopt;
  const std::optional<hand_fingering> h = finger_frets(f);
  if (!h) return std::nullopt;
  voicing v;
  v.frets = f;
  v.fingers = h->fingers;
  v.bar = h->bar;
  v.second_bar = h->second_bar;
  v.full = is_full_shape(chord, f);
  v.bass_first = n->lowest_note % 12 == (chord.bass ? *chord.bass : chord.root);
  v.cost = voicing_cost(traits_of(chord, f, *n, *h));
  return v;
}

// The walk's voicings in the ranking's order. Most of std::sort's time on some 500 keys goes
// to comparisons the processor cannot predict; costs are small numbers, so the voicings are
// first dealt into one bin for each bass group and cost (costs from 255 up share the last bin),
// which leaves a handful in each bin to sort by the whole key.
std::vector<found_voicing> in_rank_order(const std::vector<found_voicing>& found) {
  constexpr int cost_bins = 256;
  const auto bin_of = [](std::uint64_t key) {
    return (bass_first_of_key(key) ? 0 : cost_bins) + std::min(cost_of_key(key), cost_bins - 1);
  };
  std::array<std::uint32_t, 2 * cost_bins + 1> bin_start{};
  for (const found_voicing& f : found) ++bin_start[bin_of(f.key) + 1];
  for (int b = 1; b <= 2 * cost_bins; ++b) bin_start[b] += bin_start[b - 1];
  std::vector<found_voicing> ranked(found.size());
  std::array<std::uint32_t, 2 * cost_bins + 1> next = bin_start;
  for (const found_voicing& f : found) ranked[next[bin_of(f.key)]++] = f;
  const auto by_key = [](const found_voicing& a, const found_voicing& b) { return a.key < b.key; };
  for (int b = 0; b < 2 * cost_bins; ++b) {
    if (bin_start[b + 1] - bin_start[b] > 1) {
      std::sort(ranked.begin() + bin_start[b], ranked.begin() + bin_start[b + 1], by_key);
    }
  }
  return ranked;
}

// The list rule, one voicing at a time in the ranking's order: a voicing is a fragment of a
// kept one when it sounds fewer strings, all of them among the kept one's, at the same frets.
// A fragment of a dropped voicing is a fragment of the kept one that voicing was a fragment
// of, so the kept ones are all that need asking. Each kept voicing leaves in a hash set every
// fragment it holds (its frets on each smaller set of three strings or more), and a voicing is
// a fragment exactly when the set has it.
class fragment_filter {
 public:
  // Whether the voicing with these frets' fields (rank_key.h) stays in the list; if so it is
  // kept for the voicings after it.
  bool keeps(std::uint32_t fields) {
    std::uint32_t strings = 0;
    for (int s = 1; s <= string_count; ++s) {
      strings |= (fields >> (5 * (s - 1)) & 31) != 0 ? 1u << (s - 1) : 0;
    }
    if (strings == 0 || holds(fields)) return false;
    for (std::uint32_t part = (strings - 1) & strings; part != 0; part = (part - 1) & strings) {
      if (fretboard::tone_count(part) >= 3) insert(fields & field_masks[part]);
    }
    return true;
  }

 private:
  // The fields of each set of strings.
  static constexpr auto field_masks = [] {
    std::array<std::uint32_t, 1u << string_count> masks{};
    for (unsigned set = 0; set < masks.size(); ++set) {
      for (int s = 1; s <= string_count; ++s) {
        if ((set >> (s - 1)) & 1) masks[set] |= 31u << (5 * (s - 1));
      }
    }
    return masks;
  }();

  std::size_t slot_of(std::uint32_t fields) const {
    return static_cast<std::size_t>((fields * 2654435761u) >> (32 - bits_));
  }
  bool holds(std::uint32_t fields) const {
    const std::size_t last = set_.size() - 1;
    for (std::size_t at = slot_of(fields);; at = (at + 1) & last) {
      if (set_[at] == fields) return true;
      if (set_[at] == 0) return false;
    }
  }
  void insert(std::uint32_t fields) {
    if (2 * (count_ + 1) > set_.size()) grow();
    const std::size_t last = set_.size() - 1;
    for (std::size_t at = slot_of(fields);; at = (at + 1) & last) {
      if (set_[at] == fields) return;
      if (set_[at] == 0) {
        set_[at] = fields;
        ++count_;
        return;
      }
    }
  }
  void grow() {
    std::vector<std::uint32_t> old = std::move(set_);
    ++bits_;
    set_.assign(std::size_t{1} << bits_, 0);
    count_ = 0;
    for (const std::uint32_t fields : old) {
      if (fields != 0) insert(fields);
    }
  }

  int bits_ = 12;
  std::size_t count_ = 0;
  std::vector<std::uint32_t> set_ = std::vector<std::uint32_t>(std::size_t{1} << 12);  // 0: empty
};

// The voicing the list shows for one the walk found, written in place field by field (a
// fingering built aside and copied over would make the processor wait for it).
void list_voicing(const found_voicing& found, voicing& v) {
  const std::uint32_t frets = frets_of_key(found.key);
  for (int s = 1; s <= string_count; ++s) {
    v.frets[s] = fret_in_fields(frets, s);
    v.fingers[s - 1] = found.hand.finger(s);
  }
  if (found.hand.used() == 1) {
    if (const int lone = lone_fretted_string(v.frets); lone != 0) {
      v.fingers[lone - 1] = lone_note_finger(v.frets[lone]);
    }
  }
  if (found.hand.index_barre_strings() > 0 || found.hand.other_barre()) {
    const hand_fingering hand = found.hand.unpack(v.frets);
    v.bar = hand.bar;
    v.second_bar = hand.second_bar;
  }
  // Every listed voicing sounds the tones its chord needs, so the strings decide.
  v.full = sounding_of_key(found.key) >= full_shape_strings;
  v.bass_first = bass_first_of_key(found.key);
  v.cost = found.cost;
}

}  // namespace

std::vector<voicing> without_fragments(const std::vector<voicing>& ranked) {
  fragment_filter filter;
  std::vector<voicing> listed;
  listed.reserve(ranked.size() / 2);
  for (const voicing& v : ranked) {
    if (filter.keeps(fret_fields(v.frets))) listed.push_back(v);
  }
  return listed;
}

bool is_full_shape(const chord_notes& chord, const fingering& frets) {
  int sounding = 0;
  pitch_class_set heard = 0;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] == muted || frets[s] < 0 || frets[s] > highest_voicing_fret) continue;
    ++sounding;
    heard |= tone_at(s, frets[s]);
  }
  const pitch_class_set needed = (chord.tones & ~chord.may_omit) | pitch_class_bit(chord.root);
  return sounding >= full_shape_strings && (needed & ~heard) == 0;
}

bool ranks_before(const voicing& a, const voicing& b) {
  const auto key = [](const voicing& v) {
    int sounding = 0;
    for (int s = 1; s <= string_count; ++s) sounding += v.frets[s] == muted ? 0 : 1;
    return rank_key(v.bass_first, v.cost, lowest_fretted(v.frets), sounding,
                    fret_fields(v.frets));
  };
  return key(a) < key(b);
}

std::optional<voicing> check_voicing(const chord_notes& chord, const fingering& frets,
                                     fret_range range) {
  if (!chord_is_sound(chord) || !range_is_sound(range)) return std::nullopt;
  return evaluate(chord, frets, range);
}

voicing_search find_voicings(const chord_notes& chord, fret_range range, voicing_list list) {
  voicing_search result;
  result.failure = unsound_search(chord, range);
  if (result.failure != voicing_failure::none) return result;
  const std::vector<found_voicing> walked = walk_voicings(chord, range);
  if (walked.empty()) {
    result.failure = voicing_failure::no_voicing;
    return result;
  }
  const std::vector<found_voicing> found = in_rank_order(walked);
  result.voicings.reserve(list == voicing_list::every ? found.size() : found.size() / 2);
  fragment_filter filter;
  for (const found_voicing& f : found) {
    if (list == voicing_list::without_fragments && !filter.keeps(frets_of_key(f.key))) continue;
    list_voicing(f, result.voicings.emplace_back());
  }
  return result;
}

voicing_search find_first_voicings(const chord_notes& chord, fret_range range, std::size_t most) {
  voicing_search result;
  result.failure = unsound_search(chord, range);
  if (result.failure != voicing_failure::none) return result;
  // The others are ranked after every voicing with the root lowest: they are needed only where
  // there is none.
  std::vector<found_voicing> walked = walk_first_voicings(chord, range, most);
  if (walked.empty()) walked = walk_voicings(chord, range);
  if (walked.empty()) {
    result.failure = voicing_failure::no_voicing;
    return result;
  }
  // No two voicings share a key, so the first `most` by key are the list's first, whatever
  // order the rest would take.
  const auto by_key = [](const found_voicing& a, const found_voicing& b) { return a.key < b.key; };
  if (most == 0) most = 1;
  if (walked.size() > most) {
    std::nth_element(walked.begin(), walked.begin() + static_cast<std::ptrdiff_t>(most),
                     walked.end(), by_key);
    walked.resize(most);
  }
  std::sort(walked.begin(), walked.end(), by_key);
  result.voicings.reserve(walked.size());
  for (const found_voicing& f : walked) list_voicing(f, result.voicings.emplace_back());
  return result;
}

}  // namespace zelkor
