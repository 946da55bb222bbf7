// SPDX-License-Identifier: GPL-3.0-or-later
// The walk over the strings from the low E: each muted, open or at a fret that sounds a chord
// tone, pruned as it goes, so that only shapes that can still become voicings are followed.
#include "voicing/voicing_walk.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "voicing/fretboard.h"
#include "voicing/rank_key.h"
#include "voicing/voicing_rank.h"

namespace zelkor {
namespace {

using fretboard::note_at;
using fretboard::tone_at;
using fretboard::tone_count;

using fretboard::fret_set;

// A string's choices besides muting it, each sounding a chord tone or the slash bass.
struct string_choices {
  pitch_class_set open_tone = 0;  // 0 when the open string sounds no such tone
  fret_set fretted = 0;           // the frets in the range a finger may press
};

// Each string sounds higher than the one below it when open, so no string thinner than a
// given one sounds a note below that one's open note.
static_assert(std::is_sorted(fretboard::open_note.rbegin(), fretboard::open_note.rend()));

// Strings as bits, string 1 the lowest bit.
using string_set = std::uint8_t;
constexpr string_set string_bit(int string) { return static_cast<string_set>(1u << (string - 1)); }
constexpr int strings_in(string_set set) { return tone_count(set); }

// Where the fingering table's shape of the chosen strings stands (hand.h): the sum of the
// places of the strings in each set.
constexpr auto shape_places = [] {
  std::array<int, 1u << string_count> places{};
  for (unsigned set = 1; set < places.size(); ++set) {
    places[set] = places[set & (set - 1)] + shape_place[std::countr_zero(set)];
  }
  return places;
}();

// The strings chosen so far, from the low E down to the current one: what the pruning asks.
// In 16 bytes it is handed from string to string in two registers rather than copied through
// memory; what only the ranking needs is worked out from the frets once a voicing is complete.
struct partial {
  std::uint32_t frets = 0;  // fret_field of each string chosen (muted ones add nothing)
  // The sum over the sounding strings of (fret + 2) * place, place alone when open (hand.h).
  int shape_sum = 0;
  std::uint16_t heard = 0;  // chord tones heard
  string_set sounding = 0;
  string_set pressed = 0;
  std::uint8_t lowest = 0;  // pressed frets, 0 while none
  std::uint8_t highest = 0;
  std::uint8_t bass = 0;        // the lowest note sounding so far, 0 while none
  bool bass_wanted = false;     // and whether it sounds the tone that should sound lowest
};
static_assert(sizeof(partial) == 16);

// What a voicing grown from the strings chosen so far costs at least, in parts that only grow
// as strings are added (voicing_rank.h): the parts left out are never below 0.
static_assert(ranking_weights.per_position_fret >= 0 && ranking_weights.per_finger >= 0 &&
              ranking_weights.per_pressed >= 0 && ranking_weights.small_barre >= 0 &&
              ranking_weights.full_barre >= 0 && ranking_weights.other_barre >= 0 &&
              ranking_weights.muted_above_bass >= 0 && ranking_weights.muted_inside >= 0 &&
              ranking_weights.thin_e_muted >= 0 && ranking_weights.open_per_fret_above_3 >= 0 &&
              ranking_weights.open_above_fretted_bass >= 0 && ranking_weights.muddy_bass >= 0 &&
              ranking_weights.no_bass_fifth >= 0 && ranking_weights.fifth_left_out >= 0 &&
              ranking_weights.other_left_out >= 0);

// The least the hand's position and stretch can cost once frets lowest..highest are pressed:
// the final lowest fret lies between highest - widest_hand_span (and 1) and lowest, the final
// highest at or above highest. [lowest][highest], 1 <= lowest <= highest <= 24.
constexpr auto least_position_cost = [] {
  constexpr rank_weights w = ranking_weights;
  constexpr int frets = highest_voicing_fret + 1;
  std::array<std::array<int, frets>, frets> least{};
  for (int lowest = 1; lowest < frets; ++lowest) {
    for (int highest = lowest; highest < frets; ++highest) {
      int best = std::numeric_limits<int>::max();
      for (int position = std::max(1, highest - widest_hand_span); position <= lowest; ++position) {
        for (int top = highest; top <= std::min(position + widest_hand_span, frets - 1); ++top) {
          const int cost = w.per_position_fret * (position - 1) +
                           w.span[static_cast<std::size_t>(std::clamp(top - position, 0, 4))];
          best = std::min(best, cost);
        }
      }
      least[lowest][highest] = best == std::numeric_limits<int>::max() ? 0 : best;
    }
  }
  return least;
}();

// The least the number of sounding strings can cost with `sounding` of them so far and `left`
// strings still to choose: [sounding][left].
constexpr auto least_sounding_cost = [] {
  constexpr rank_weights w = ranking_weights;
  std::array<std::array<int, string_count + 1>, string_count + 1> least{};
  for (int sounding = 0; sounding <= string_count; ++sounding) {
    for (int left = 0; sounding + left <= string_count; ++left) {
      int best = std::numeric_limits<int>::max();
      for (int n = std::max(sounding, 3); n <= sounding + left; ++n) {
        best = std::min(best, w.sounding[static_cast<std::size_t>(n)]);
      }
      least[sounding][left] = best == std::numeric_limits<int>::max() ? 0 : best;
    }
  }
  return least;
}();

class walker {
 public:
  // With `most` above 0, only the `most` first voicings by their keys are kept, and a branch
  // that cannot reach them is left: the walk finds the same first ones as without it.
  walker(const chord_notes& chord, fret_range range, bool root_lowest_only, std::size_t most = 0)
      : most_(most),
        tones_(chord.tones),
        required_((chord.tones & ~chord.may_omit) | pitch_class_bit(chord.root)),
        fifth_(pitch_class_bit((chord.root + 7) % 12)),
        root_tone_(pitch_class_bit(chord.root)),
        bass_tone_(pitch_class_bit(chord.bass ? *chord.bass : chord.root)),
        slash_(chord.bass.has_value()),
        bass_decides_(slash_ || root_lowest_only) {
    const pitch_class_set allowed = chord.tones | (slash_ ? bass_tone_ : 0);
    for (int s = 1; s <= string_count; ++s) choices_[s - 1] = choices_of(s, allowed, range);
  }

  std::vector<found_voicing> run() {
    found_.reserve(most_ != 0 ? most_ + 1 : 1024);
    if (tone_count(required_) <= string_count) walk<string_count>(partial{});
    return std::move(found_);
  }

 private:
  static string_choices choices_of(int string, pitch_class_set allowed, fret_range range) {
    string_choices list;
    list.open_tone = allowed & tone_at(string, 0);
    list.fretted = fretboard::frets_sounding(string, allowed) &
                   fretboard::frets_between(std::max(range.from, 1), range.to);
    return list;
  }

  // Every node the walk enters may still be completed as far as counting goes: the strings left
  // (`string` of them) can give each required tone still missing a string of its own and bring
  // the sounding strings to three; and one hand can press the strings chosen so far, which it
  // must for any voicing that grows from them (hand.h). Each choice below keeps that true. The
  // string is a template argument so that each string's walk is compiled with its own constants.
  template <int string>
  void walk(partial p) {
    if constexpr (string == 0) {
      leaf(p);
    } else {
      walk_string<string>(p);
    }
  }

  // Goes on to the strings left with `p`; before the thin E alone is left, it asks first
  // whether that string can still sound the one tone that may be missing.
  template <int strings_left>
  void follow(partial p) {
    if (most_ != 0 && least_cost<strings_left>(p) > enough_) return;
    // The strings left sound no note below their thickest one's open note: when the bass so
    // far lies at or below it, the bass is settled, and where only voicings with the wanted
    // tone lowest are listed, one that settles on another tone is dropped here, not at the end.
    if constexpr (strings_left > 0) {
      if (bass_decides_ && p.bass != 0 && !p.bass_wanted && p.bass <= note_at(strings_left, 0)) {
        return;
      }
    }
    if constexpr (strings_left == 1) {
      if (!thin_e_can_finish(p)) return;
    }
    walk<strings_left>(p);
  }

  template <int string>
  void walk_string(partial p) {
    const pitch_class_set missing = required_ & ~p.heard;
    const int needed = tone_count(missing);
    // A muted string leaves the shape of the chosen strings as it was.
    if (needed < string && strings_in(p.sounding) + string > 3) follow<string - 1>(p);
    // When every string left must give one of the missing tones, this one must give one too.
    const pitch_class_set wanted = needed == string ? missing : fretboard::all_pitch_classes;
    const string_choices& list = choices_[string - 1];
    if ((list.open_tone & wanted) != 0) {
      const partial open = sounded_open(p, string, list.open_tone);
      if (hand_can_press(open)) follow<string - 1>(open);
    }
    // The frets are sifted as sets of bits, so that the choices cost no guessing branch each.
    fret_set frets = list.fretted & frets_in_reach(p);
    if (wanted != fretboard::all_pitch_classes) frets &= fretboard::frets_sounding(string, wanted);
    for (; frets != 0; frets &= frets - 1) {
      const partial next = pressed(p, string, std::countr_zero(frets));
      if (hand_can_press(next)) follow<string - 1>(next);
    }
  }

  // The fingering table's entry for the strings chosen so far.
  packed_fingering hand_of(partial p) const {
    return fingerings_[static_cast<std::size_t>(p.shape_sum - p.lowest * shape_places[p.pressed])];
  }
  bool hand_can_press(partial p) const {
    return playable_.playable_at(p.shape_sum - p.lowest * shape_places[p.pressed], p.lowest);
  }

  // The frets that keep the hand within four frets of those already pressed, five where its
  // lowest fret lies at fret 7 or above.
  static fret_set frets_in_reach(partial p) {
    if (p.lowest == 0) return fretboard::every_fret;
    fret_set reach = frets_from(std::max(p.highest - narrow_hand_span, 0)) &
                     ~frets_from(p.lowest + narrow_hand_span + 1);
    // A fifth fret where the hand's lowest fret would still lie at fret 7 or above.
    if (p.lowest >= wide_reach_from_fret) reach |= 1u << (p.lowest + widest_hand_span);
    if (p.highest - widest_hand_span >= wide_reach_from_fret) {
      reach |= 1u << (p.highest - widest_hand_span);
    }
    return reach;
  }

  // The frets from `fret` up (0 <= fret <= 29; the strings' own sets end at fret 24).
  static constexpr fret_set frets_from(int fret) { return ~((1u << fret) - 1); }

  bool thin_e_can_finish(partial p) const {
    const pitch_class_set missing = required_ & ~p.heard;
    if (missing == 0 || (missing & choices_[0].open_tone) != 0) return true;
    return (choices_[0].fretted & frets_in_reach(p) & fretboard::frets_sounding(1, missing)) != 0;
  }

  // The note at `fret` of `string` added to the bass so far.
  void heard_in_bass(partial& p, int string, int fret) const {
    const int note = note_at(string, fret);
    if (p.bass == 0 || note < p.bass) {
      p.bass = static_cast<std::uint8_t>(note);
      p.bass_wanted = (tone_at(string, fret) & bass_tone_) != 0;
    }
  }

  partial sounded_open(partial p, int string, pitch_class_set tone) const {
    heard_in_bass(p, string, 0);
    p.sounding |= string_bit(string);
    p.shape_sum += shape_place[string - 1];
    p.frets |= fret_field(string, 0);
    p.heard = static_cast<std::uint16_t>(p.heard | (tone & tones_));
    return p;
  }

  partial pressed(partial p, int string, int fret) const {
    if (p.lowest == 0 || fret < p.lowest) p.lowest = static_cast<std::uint8_t>(fret);
    p.highest = std::max(p.highest, static_cast<std::uint8_t>(fret));
    heard_in_bass(p, string, fret);
    p.sounding |= string_bit(string);
    p.pressed |= string_bit(string);
    p.frets |= fret_field(string, fret);
    p.shape_sum += (fret + 2) * shape_place[string - 1];
    p.heard = static_cast<std::uint16_t>(p.heard | (tone_at(string, fret) & tones_));
    return p;
  }

  // The notes of a complete choice of six strings, lowest first.
  struct bass_notes {
    int lowest = 1000;
    int second = 1000;
    pitch_class_set lowest_tone = 0;
    bool foreign_only_lowest = true;  // notes outside the chord (a slash bass) only lowest
  };

  bass_notes bass_of(partial p) const {
    return slash_ ? bass_of<true>(p) : bass_of<false>(p);
  }

  // Without a slash bass every note the walk lets sound is a chord tone.
  template <bool foreign_possible>
  bass_notes bass_of(partial p) const {
    bass_notes b;
    int foreign_low = 1000;
    int foreign_high = -1;
    for (int s = string_count; s >= 1; --s) {
      if ((p.sounding & string_bit(s)) == 0) continue;
      const int fret = fret_in_fields(p.frets, s);
      const int note = note_at(s, fret);
      if (note < b.lowest) {
        b.second = b.lowest;
        b.lowest = note;
        b.lowest_tone = tone_at(s, fret);
      } else if (note < b.second) {
        b.second = note;
      }
      if (foreign_possible && (tone_at(s, fret) & tones_) == 0) {
        foreign_low = std::min(foreign_low, note);
        foreign_high = std::max(foreign_high, note);
      }
    }
    b.foreign_only_lowest =
        foreign_high < 0 || (foreign_low == b.lowest && foreign_high == b.lowest);
    return b;
  }

  // A complete choice of six strings: the bass and the fingers decide.
  void leaf(partial p) {
    const bass_notes bass = bass_of(p);
    if (bass_decides_ && bass.lowest_tone != bass_tone_) return;
    if (!bass.foreign_only_lowest) return;
    const packed_fingering hand = hand_of(p);  // playable: the walk checked it string by string
    found_voicing v;
    v.hand = hand;
    v.cost = voicing_cost(traits_of(p, bass, hand));
    v.key =
        rank_key(bass.lowest_tone == bass_tone_, v.cost, p.lowest, strings_in(p.sounding), p.frets);
    if (most_ == 0) {
      found_.push_back(v);
      return;
    }
    // The first `most_` so far, the last of them at the top of the heap: a voicing that costs
    // more than that one comes after it, and so does everything a branch of such cost grows.
    if (v.cost > enough_) return;
    // Once the heap is full, one that comes after its last is not kept; one before takes its place.
    if (found_.size() == most_) {
      if (v.key > found_.front().key) return;
      replace_last(v);
    } else {
      found_.push_back(v);
      std::push_heap(found_.begin(), found_.end(), by_key);
    }
    if (found_.size() == most_) enough_ = cost_of_key(found_.front().key);
  }

  // The full heap's last one (its top) gives way to `v`, which comes before it: `v` sinks to
  // its place in one pass (no two keys are equal).
  void replace_last(const found_voicing& v) {
    const std::size_t size = found_.size();
    std::size_t at = 0;
    for (std::size_t child = 1; child < size; child = 2 * at + 1) {
      if (child + 1 < size && found_[child].key < found_[child + 1].key) ++child;
      if (found_[child].key < v.key) break;
      found_[at] = found_[child];
      at = child;
    }
    found_[at] = v;
  }

  static bool by_key(const found_voicing& a, const found_voicing& b) { return a.key < b.key; }

  // No voicing grown from `p`, with `left` strings still to choose, costs less than this.
  template <int left>
  int least_cost(partial p) const {
    constexpr rank_weights w = ranking_weights;
    const int sounding = strings_in(p.sounding);
    int cost = least_sounding_cost[sounding][left] + w.per_pressed * strings_in(p.pressed);
    if (p.lowest != 0) {
      // A finger a fret at least.
      cost += least_position_cost[p.lowest][p.highest] +
              w.per_finger * (p.highest > p.lowest ? 2 : 1);
      const int above_3 = std::max(0, p.highest - 3);
      cost += w.open_per_fret_above_3 * strings_in(p.sounding & ~p.pressed) * above_3;
      if constexpr (left > 0) {
        // With the hand above fret 3, each string left costs something: pressed, or open with
        // the hand away; and one muted leaves the top string silent or a gap below a sounding
        // one (or, under a slash chord, right above the bass string alone so far).
        if (above_3 > 0) {
          int muted = std::min(w.thin_e_muted, w.muted_inside);
          if (slash_ && sounding == 1) muted = std::min(muted, w.muted_above_bass);
          const int sounded = left * std::min(w.per_pressed, w.open_per_fret_above_3 * above_3);
          cost += std::min(muted, sounded);
        }
      }
    }
    if constexpr (left == 0) {
      // Every string chosen: whether the top one sounds and the tones left out are known too.
      if ((p.sounding & string_bit(1)) == 0) cost += w.thin_e_muted;
      const pitch_class_set missing = tones_ & ~p.heard;
      if ((missing & fifth_) != 0) cost += w.fifth_left_out;
      cost += w.other_left_out * tone_count(missing & ~fifth_);
    }
    if (sounding >= 2) {
      // The strings muted between two sounding ones stay so; under a slash chord those right
      // above the bass string are charged apart.
      const int thickest = std::bit_width(static_cast<unsigned>(p.sounding));
      const int thinnest = std::countr_zero(static_cast<unsigned>(p.sounding)) + 1;
      int inside = thickest - thinnest + 1 - sounding;
      if (slash_) {
        const unsigned above_bass = p.sounding & ~string_bit(thickest);
        const int apart = thickest - 1 - std::bit_width(above_bass);
        cost += w.muted_above_bass * apart;
        inside -= apart;
      }
      cost += w.muted_inside * inside;
      if ((p.pressed & string_bit(thickest)) != 0 &&
          (p.sounding & ~p.pressed & string_bit(thickest - 1)) != 0) {
        cost += w.open_above_fretted_bass;
      }
    }
    return cost;
  }

  voicing_traits traits_of(partial p, const bass_notes& bass, packed_fingering hand) const {
    voicing_traits t;
    t.position = p.lowest;
    t.highest_fret = p.highest;
    t.fingers = hand.used();
    t.barre_strings = hand.index_barre_strings();
    t.other_barre = hand.other_barre();
    t.sounding = strings_in(p.sounding);
    t.open_sounding = strings_in(p.sounding & ~p.pressed);
    t.pressed = strings_in(p.pressed);
    // At least three strings sound, so the thickest is string 3 or thicker.
    const int thickest = std::bit_width(static_cast<unsigned>(p.sounding));
    const int thinnest = std::countr_zero(static_cast<unsigned>(p.sounding)) + 1;
    const int muted_between = thickest - thinnest + 1 - t.sounding;
    // Under a slash chord the bass may stand apart, muted strings right above it (2x0232).
    if (slash_) {
      const unsigned above_bass = p.sounding & ~string_bit(thickest);
      t.muted_above_bass = thickest - 1 - std::bit_width(above_bass);
    }
    t.muted_inside = muted_between - t.muted_above_bass;
    t.thin_e_muted = (p.sounding & string_bit(1)) == 0;
    t.open_above_fretted_bass = (p.pressed & string_bit(thickest)) != 0 &&
                                (p.sounding & ~p.pressed & string_bit(thickest - 1)) != 0;
    const int gap = bass.second - bass.lowest;
    t.lowest_note = bass.lowest;
    t.bass_gap = gap;
    const int above_bass = (gap + 120) % 12;
    t.bass_fifth = (bass.lowest_tone & root_tone_) == 0 || above_bass == 0 || above_bass == 7 ||
                   bass.second >= 1000;
    const pitch_class_set missing = tones_ & ~p.heard;
    t.fifth_left_out = (missing & fifth_) != 0;
    t.others_left_out = tone_count(missing & ~fifth_);
    return t;
  }

  std::size_t most_;  // 0: every voicing
  int enough_ = std::numeric_limits<int>::max();  // the cost of the last of the first most_
  pitch_class_set tones_;
  pitch_class_set required_;   // the tones that must sound, the root among them
  pitch_class_set fifth_;      // the perfect fifth above the root
  pitch_class_set root_tone_;
  pitch_class_set bass_tone_;  // the tone that should sound lowest: slash bass or root
  bool slash_;
  bool bass_decides_;  // only voicings with bass_tone_ lowest are found
  std::array<string_choices, string_count> choices_;
  const shape_fingerings& fingerings_ = fingering_table();
  const shape_playability& playable_ = playability_table();
  std::vector<found_voicing> found_;
};

}  // namespace

std::vector<found_voicing> walk_voicings(const chord_notes& chord, fret_range range,
                                         bool root_lowest_only) {
  return walker(chord, range, root_lowest_only).run();
}

std::vector<found_voicing> walk_first_voicings(const chord_notes& chord, fret_range range,
                                               std::size_t most) {
  return walker(chord, range, true, std::max<std::size_t>(most, 1)).run();
}

}  // namespace zelkor
