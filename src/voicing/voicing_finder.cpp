// SPDX-License-Identifier: GPL-3.0-or-later
// The voicing finder: the rules of a playable voicing, a pruned walk over the strings from the
// low E, and the ranking's order.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "voicing/hand.h"
#include "voicing/voicing.h"
#include "voicing/voicing_rank.h"

namespace zelkor {
namespace {

// Sounding pitch of each open string as a note number (middle C = 60), string 1 first.
constexpr std::array<int, string_count> open_note{64, 59, 55, 50, 45, 40};
constexpr int note_c3 = 48;
constexpr pitch_class_set all_pitch_classes = (1u << 12) - 1;

constexpr int note_at(int string, int fret) { return open_note[string - 1] + fret; }
constexpr pitch_class_set tone_at(int string, int fret) {
  return pitch_class_bit(note_at(string, fret) % 12);
}

// Tones in each set of pitch classes: a table, since the library's popcount is a call on
// plain x86-64 and the walk asks at every step.
constexpr auto tone_counts = [] {
  std::array<std::uint8_t, all_pitch_classes + 1> counts{};
  for (unsigned set = 1; set <= all_pitch_classes; ++set) {
    counts[set] = static_cast<std::uint8_t>(counts[set & (set - 1)] + 1);
  }
  return counts;
}();
constexpr int tone_count(pitch_class_set set) { return tone_counts[set & all_pitch_classes]; }

bool chord_is_sound(const chord_spec& c) {
  if (c.root < 0 || c.root > 11) return false;
  const pitch_class_set root = pitch_class_bit(c.root);
  if ((c.tones & ~all_pitch_classes) != 0 || (c.tones & root) == 0) return false;
  if ((c.may_omit & ~c.tones) != 0 || (c.may_omit & root) != 0) return false;
  return !c.bass || (*c.bass >= 0 && *c.bass <= 11);
}

bool range_is_sound(fret_range r) {
  return r.from >= 0 && r.from <= r.to && r.to <= highest_voicing_fret;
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
bool notes_obey(const chord_spec& chord, const fingering& f, const sound& n) {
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

voicing_traits traits_of(const chord_spec& chord, const fingering& f, const sound& n,
                         const hand_fingering& h) {
  voicing_traits t;
  t.position = n.position;
  t.highest_fret = n.highest;
  t.fingers = h.used;
  t.barre_strings = h.bar ? h.bar->strings : 0;
  t.sounding = n.sounding;
  t.open_sounding = n.open_sounding;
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
  t.muddy_bass = n.lowest_note < note_c3 && gap >= 1 && gap <= 3;
  const pitch_class_set missing = chord.tones & ~n.heard;
  const pitch_class_set fifth = pitch_class_bit((chord.root + 7) % 12);
  t.fifth_left_out = (missing & fifth) != 0;
  t.others_left_out = tone_count(missing & ~fifth);
  return t;
}

// The ranking's order packed into one number, smaller first: the bass group, the cost, the
// hand position, the sounding strings (more first) and the frets from the low E up (x first).
std::uint64_t rank_key(const voicing& v, int position, int sounding) {
  std::uint64_t key = v.bass_first ? 0 : 1;
  key = (key << 16) | static_cast<std::uint64_t>(std::clamp(v.cost, 0, 0xFFFF));
  key = (key << 5) | static_cast<std::uint64_t>(position);
  key = (key << 3) | static_cast<std::uint64_t>(string_count - sounding);
  for (int s = string_count; s >= 1; --s) {
    key = (key << 5) | static_cast<std::uint64_t>(v.frets[s] + 1);
  }
  return key;
}

struct ranked_voicing {
  voicing v;
  std::uint64_t key = 0;
};

std::optional<ranked_voicing> evaluate(const chord_spec& chord, const fingering& f,
                                       fret_range range) {
  const std::optional<sound> n = listen(f, range);
  if (!n || !notes_obey(chord, f, *n)) return std::nullopt;
  const std::optional<hand_fingering> h = finger_frets(f);
  if (!h) return std::nullopt;
  ranked_voicing r;
  r.v.frets = f;
  r.v.fingers = h->fingers;
  r.v.bar = h->bar;
  r.v.bass_first = n->lowest_note % 12 == (chord.bass ? *chord.bass : chord.root);
  r.v.cost = voicing_cost(traits_of(chord, f, *n, *h));
  r.key = rank_key(r.v, n->position, n->sounding);
  return r;
}

// The walk: strings 6 down to 1, each muted, open or at a fret in the range that sounds a chord
// tone (or the slash bass), pruned as it goes by the hand's span, its fingers, the strings left
// and the tones still to be heard. What evaluate() learns in its passes over the strings, the
// walk keeps up string by string, so that a leaf only checks the bass and fingers the hand;
// the tests hold the two to the same voicings and costs.
class walker {
 public:
  walker(const chord_spec& chord, fret_range range) : chord_(chord) {
    const pitch_class_set allowed = chord.tones | (chord.bass ? pitch_class_bit(*chord.bass) : 0);
    required_ = (chord.tones & ~chord.may_omit) | pitch_class_bit(chord.root);
    for (int s = 1; s <= string_count; ++s) {
      choice_list& list = choices_[s - 1];
      list.open = (allowed & tone_at(s, 0)) != 0;
      for (int fret = std::max(range.from, 1); fret <= range.to; ++fret) {
        if ((allowed & tone_at(s, fret)) != 0) list.frets[list.count++] = fret;
      }
      for (int fret = highest_voicing_fret, i = list.count; fret >= 0; --fret) {
        while (i > 0 && list.frets[i - 1] >= fret) --i;
        list.first_at_or_above[fret] = i;
      }
    }
  }

  std::vector<ranked_voicing> run() {
    found_.reserve(1024);
    if (tone_count(required_) <= string_count) walk(string_count, partial{});
    return std::move(found_);
  }

 private:
  // A string's choices besides muting it: open, and the fretted ones in ascending order.
  struct choice_list {
    bool open = false;
    std::array<int, highest_voicing_fret> frets{};
    int count = 0;
    std::array<int, highest_voicing_fret + 1> first_at_or_above{};  // index into frets
  };

  // The strings chosen so far, from the low E down to the current one.
  struct partial {
    std::int8_t lowest = 0;  // fretted frets, 0 while none
    std::int8_t highest = 0;
    std::int8_t pressed = 0;
    std::int8_t sounding = 0;
    std::int8_t open_sounding = 0;
    std::int8_t thickest = 0;           // the thickest sounding string
    std::int8_t pending_mutes = 0;      // muted strings since the last sounding one
    std::int8_t inside_mutes = 0;       // muted strings between sounding ones
    std::int8_t mutes_above_bass = -1;  // those right above the thickest string; -1 until known
    bool open_above_fretted_bass = false;
    std::int8_t lowest_note = no_note;  // note numbers, 40..88
    std::int8_t second_note = no_note;
    std::int8_t foreign_low = no_note;  // notes outside the chord (a slash bass)
    std::int8_t foreign_high = -1;
    std::uint16_t heard = 0;  // chord tones heard
    int shape_sum = 0;        // the fingering table's shape, kept up as hand.h says
    int shape_places = 0;
  };
  static constexpr std::int8_t no_note = 127;

  // Every node the walk enters can still be completed: the strings left (`string` of them) can
  // give each required tone still missing a string of its own and bring the sounding strings to
  // three. Each choice below keeps that true, so no node is entered only to be given up.
  void walk(int string, const partial& p) {
    if (string == 0) {
      leaf(p);
      return;
    }
    const pitch_class_set missing = required_ & ~p.heard;
    const int needed = tone_count(missing);
    if (needed < string && p.sounding + string > 3) {
      partial silent = p;
      if (p.sounding > 0) ++silent.pending_mutes;
      current_[string] = muted;
      walk(string - 1, silent);
    }
    // When every string left must give one of the missing tones, this one must give one too.
    const pitch_class_set wanted = needed == string ? missing : all_pitch_classes;
    const choice_list& list = choices_[string - 1];
    if (list.open && (tone_at(string, 0) & wanted) != 0) {
      current_[string] = 0;
      walk(string - 1, sounded(p, string, 0));
    }
    // Only the frets that keep the hand within four frets of those already pressed.
    const int floor = p.lowest == 0 ? 0 : p.highest - widest_hand_span;
    const int ceiling = p.lowest == 0 ? highest_voicing_fret : p.lowest + widest_hand_span;
    for (int i = list.first_at_or_above[std::max(floor, 0)]; i < list.count; ++i) {
      const int fret = list.frets[i];
      if (fret > ceiling) break;
      if ((tone_at(string, fret) & wanted) == 0) continue;
      const int low = p.lowest == 0 ? fret : std::min<int>(p.lowest, fret);
      if (p.pressed >= hand_fingers && fingers_above(string, low) >= hand_fingers) continue;
      current_[string] = fret;
      walk(string - 1, sounded(p, string, fret));
    }
    current_[string] = muted;
  }

  partial sounded(const partial& p, int string, int fret) const {
    const auto narrow = [](int value) { return static_cast<std::int8_t>(value); };
    partial n = p;
    if (fret > 0) {
      n.lowest = narrow(p.lowest == 0 ? fret : std::min<int>(p.lowest, fret));
      n.highest = narrow(std::max<int>(p.highest, fret));
      ++n.pressed;
      n.shape_sum += (fret + 1) * shape_place[string - 1];
      n.shape_places += shape_place[string - 1];
    } else {
      ++n.open_sounding;
    }
    if (p.sounding == 0) {
      n.thickest = narrow(string);
    } else {
      if (p.mutes_above_bass < 0) {
        n.mutes_above_bass = p.pending_mutes;
        n.open_above_fretted_bass =
            fret == 0 && string == p.thickest - 1 && current_[p.thickest] > 0;
      }
      n.inside_mutes = narrow(n.inside_mutes + p.pending_mutes);
      n.pending_mutes = 0;
    }
    ++n.sounding;
    const int note = note_at(string, fret);
    if (note < n.lowest_note) {
      n.second_note = n.lowest_note;
      n.lowest_note = narrow(note);
    } else if (note < n.second_note) {
      n.second_note = narrow(note);
    }
    const pitch_class_set tone = pitch_class_bit(note % 12);
    if ((chord_.tones & tone) != 0) {
      n.heard = static_cast<std::uint16_t>(n.heard | tone);
    } else {
      n.foreign_low = narrow(std::min(note, static_cast<int>(n.foreign_low)));
      n.foreign_high = narrow(std::max(note, static_cast<int>(n.foreign_high)));
    }
    return n;
  }

  void leaf(const partial& p) {
    const int bass = p.lowest_note % 12;
    if (chord_.bass && bass != *chord_.bass) return;
    if (p.foreign_high >= 0 &&
        (p.foreign_low != p.lowest_note || p.foreign_high != p.lowest_note)) {
      return;
    }
    const packed_fingering hand = finger_shape(p.shape_sum - p.lowest * p.shape_places);
    if (!hand.playable()) return;
    const hand_fingering h = hand.unpack(p.lowest);
    voicing_traits t;
    t.position = p.lowest;
    t.highest_fret = p.highest;
    t.fingers = h.used;
    t.barre_strings = hand.barre_strings();
    t.sounding = p.sounding;
    t.open_sounding = p.open_sounding;
    t.muted_above_bass = chord_.bass ? p.mutes_above_bass : 0;
    t.muted_inside = p.inside_mutes - t.muted_above_bass;
    t.thin_e_muted = current_[1] == muted;
    t.open_above_fretted_bass = p.open_above_fretted_bass;
    const int gap = p.second_note - p.lowest_note;
    t.muddy_bass = p.lowest_note < note_c3 && gap >= 1 && gap <= 3;
    const pitch_class_set missing = chord_.tones & ~p.heard;
    const pitch_class_set fifth = pitch_class_bit((chord_.root + 7) % 12);
    t.fifth_left_out = (missing & fifth) != 0;
    t.others_left_out = tone_count(missing & ~fifth);
    ranked_voicing& r = found_.emplace_back();
    r.v.frets = current_;
    r.v.fingers = h.fingers;
    r.v.bar = h.bar;
    r.v.bass_first = bass == (chord_.bass ? *chord_.bass : chord_.root);
    r.v.cost = voicing_cost(t);
    r.key = rank_key(r.v, p.lowest, p.sounding);
  }

  // Fretted strings thicker than `string` above fret `low`: each needs a finger of its own
  // beside the index, whatever the strings still to come add.
  int fingers_above(int string, int low) const {
    int above = 0;
    for (int s = string + 1; s <= string_count; ++s) above += current_[s] > low ? 1 : 0;
    return above;
  }

  const chord_spec& chord_;
  pitch_class_set required_ = 0;
  std::array<choice_list, string_count> choices_;
  fingering current_{{muted, muted, muted, muted, muted, muted}};
  std::vector<ranked_voicing> found_;
};

}  // namespace

bool ranks_before(const voicing& a, const voicing& b) {
  const auto key = [](const voicing& v) {
    int position = 0;
    int sounding = 0;
    for (int s = 1; s <= string_count; ++s) {
      if (v.frets[s] > 0) position = position == 0 ? v.frets[s] : std::min(position, v.frets[s]);
      sounding += v.frets[s] == muted ? 0 : 1;
    }
    return rank_key(v, position, sounding);
  };
  return key(a) < key(b);
}

std::optional<voicing> check_voicing(const chord_spec& chord, const fingering& frets,
                                     fret_range range) {
  if (!chord_is_sound(chord) || !range_is_sound(range)) return std::nullopt;
  const std::optional<ranked_voicing> r = evaluate(chord, frets, range);
  if (!r) return std::nullopt;
  return r->v;
}

voicing_search find_voicings(const chord_spec& chord, fret_range range) {
  voicing_search result;
  if (!chord_is_sound(chord)) {
    result.failure = voicing_failure::bad_chord;
    return result;
  }
  if (!range_is_sound(range)) {
    result.failure = voicing_failure::bad_range;
    return result;
  }
  std::vector<ranked_voicing> found = walker(chord, range).run();
  if (found.empty()) {
    result.failure = voicing_failure::no_voicing;
    return result;
  }
  // Sorted as keys with their places, then gathered: cheaper than moving whole voicings about.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> order(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    order[i] = {found[i].key, static_cast<std::uint32_t>(i)};
  }
  std::sort(order.begin(), order.end());
  result.voicings.reserve(found.size());
  for (const auto& [key, index] : order) result.voicings.push_back(found[index].v);
  return result;
}

}  // namespace zelkor
