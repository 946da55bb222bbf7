// SPDX-License-Identifier: GPL-3.0-or-later
// The walk over the strings from the low E: each muted, open or at a fret that sounds a chord
// tone, pruned as it goes, so that only shapes that can still become voicings are followed.
#include "voicing/voicing_walk.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "voicing/fretboard.h"
#include "voicing/rank_key.h"
#include "voicing/voicing_rank.h"

namespace zelkor {
namespace {

using fretboard::note_at;
using fretboard::tone_at;
using fretboard::tone_count;

// One way to sound a string: open or at a fret, with its note and its tone.
struct string_choice {
  int fret = 0;
  int note = 0;
  pitch_class_set tone = 0;
};

// A string's choices besides muting it: open, and the fretted ones in ascending order, each
// sounding a chord tone or the slash bass.
struct string_choices {
  bool has_open = false;
  string_choice open;
  std::array<string_choice, highest_voicing_fret> fretted{};
  int count = 0;
  std::array<int, highest_voicing_fret + 1> first_at_or_above{};  // index into fretted
};

// The strings chosen so far, from the low E down to the current one: what the rules and the
// ranking will ask of the whole voicing, kept up string by string.
struct partial {
  std::int8_t lowest = 0;  // fretted frets, 0 while none
  std::int8_t highest = 0;
  std::int8_t pressed = 0;
  std::int8_t at_lowest = 0;  // pressed strings at the lowest fret
  // A string muted or open since the thickest string at the lowest fret: under a barre there.
  bool unpressed_under_lowest = false;
  std::int8_t sounding = 0;
  std::int8_t open_sounding = 0;
  std::int8_t thickest = 0;           // the thickest sounding string
  std::int8_t thickest_fret = 0;      // and its fret
  std::int8_t pending_mutes = 0;      // muted strings since the last sounding one
  std::int8_t inside_mutes = 0;       // muted strings between sounding ones
  std::int8_t mutes_above_bass = -1;  // those right above the thickest string; -1 until known
  bool open_above_fretted_bass = false;
  std::int8_t lowest_note = no_note;  // note numbers, 40..88
  std::int8_t second_note = no_note;
  std::int8_t foreign_low = no_note;  // notes outside the chord (a slash bass)
  std::int8_t foreign_high = -1;
  std::uint16_t lowest_tone = 0;  // the lowest note's pitch class as a bit
  std::uint16_t heard = 0;        // chord tones heard
  int shape_sum = 0;              // the fingering table's shape, kept up as hand.h says
  int shape_places = 0;
  std::uint32_t frets = 0;  // fret_field of each string chosen (muted ones add nothing)

  static constexpr std::int8_t no_note = 127;
};

constexpr std::int8_t narrow(int value) { return static_cast<std::int8_t>(value); }

class walker {
 public:
  walker(const chord_spec& chord, fret_range range)
      : tones_(chord.tones),
        required_((chord.tones & ~chord.may_omit) | pitch_class_bit(chord.root)),
        fifth_(pitch_class_bit((chord.root + 7) % 12)),
        bass_tone_(pitch_class_bit(chord.bass ? *chord.bass : chord.root)),
        slash_(chord.bass.has_value()),
        lowest_pressable_(std::max(range.from, 1)),
        highest_pressable_(range.to) {
    const pitch_class_set allowed = chord.tones | (slash_ ? bass_tone_ : 0);
    open_thin_e_ = allowed & tone_at(1, 0);
    for (int s = 1; s <= string_count; ++s) choices_[s - 1] = choices_of(s, allowed, range);
  }

  std::vector<found_voicing> run() {
    found_.reserve(1024);
    if (tone_count(required_) <= string_count) walk<string_count>(partial{});
    return std::move(found_);
  }

 private:
  static string_choices choices_of(int string, pitch_class_set allowed, fret_range range) {
    string_choices list;
    const auto choice = [string](int fret) {
      return string_choice{fret, note_at(string, fret), tone_at(string, fret)};
    };
    list.has_open = (allowed & tone_at(string, 0)) != 0;
    list.open = choice(0);
    for (int fret = std::max(range.from, 1); fret <= range.to; ++fret) {
      if ((allowed & tone_at(string, fret)) != 0) list.fretted[list.count++] = choice(fret);
    }
    for (int fret = highest_voicing_fret, i = list.count; fret >= 0; --fret) {
      while (i > 0 && list.fretted[i - 1].fret >= fret) --i;
      list.first_at_or_above[fret] = i;
    }
    return list;
  }

  // Every node the walk enters can still be completed: the strings left (`string` of them) can
  // give each required tone still missing a string of its own and bring the sounding strings
  // to three. Each choice below keeps that true, so no node is entered only to be given up.
  // The string is a template argument so that each string's walk is compiled with its own
  // constants (its choices, its place in the shape and in the frets).
  template <int string>
  void walk(const partial& p) {
    if constexpr (string == 0) {
      leaf(p);
    } else {
      walk_string<string>(p);
    }
  }

  // Goes on to the strings left with `p`; before the thin E alone is left, it asks first
  // whether that string can still sound the one tone that may be missing.
  template <int strings_left>
  void follow(const partial& p) {
    if constexpr (strings_left == 1) {
      if (!thin_e_can_finish(p)) return;
    }
    walk<strings_left>(p);
  }

  bool thin_e_can_finish(const partial& p) const {
    const pitch_class_set missing = required_ & ~p.heard;
    if (missing == 0) return true;
    if ((missing & open_thin_e_) != 0) return true;
    const int low = std::max(p.lowest == 0 ? 0 : p.highest - widest_hand_span, lowest_pressable_);
    const int high = std::min(p.lowest == 0 ? highest_voicing_fret : p.lowest + widest_hand_span,
                              highest_pressable_);
    return low <= high && fretboard::next_fret_of(1, low, std::countr_zero(missing)) <= high;
  }

  template <int string>
  void walk_string(const partial& p) {
    const pitch_class_set missing = required_ & ~p.heard;
    const int needed = tone_count(missing);
    const bool may_leave_unpressed = !barre_needs_every_string(p);
    if (needed < string && p.sounding + string > 3 && may_leave_unpressed) {
      follow<string - 1>(silenced(p));
    }
    // When every string left must give one of the missing tones, this one must give one too.
    const pitch_class_set wanted = needed == string ? missing : fretboard::all_pitch_classes;
    const string_choices& list = choices_[string - 1];
    if (list.has_open && (list.open.tone & wanted) != 0 && may_leave_unpressed) {
      follow<string - 1>(sounded(p, string, list.open));
    }
    // Only the frets that keep the hand within four frets of those already pressed.
    const int floor = p.lowest == 0 ? 0 : p.highest - widest_hand_span;
    const int ceiling = p.lowest == 0 ? highest_voicing_fret : p.lowest + widest_hand_span;
    for (int i = list.first_at_or_above[std::max(floor, 0)]; i < list.count; ++i) {
      const string_choice& c = list.fretted[i];
      if (c.fret > ceiling) break;
      if ((c.tone & wanted) == 0 || !fingers_may_suffice(p, c.fret)) continue;
      follow<string - 1>(sounded(p, string, c));
    }
  }

  // The hand's rules as far as the strings chosen so far decide them (hand.h): five pressed
  // strings or more need the barre at the lowest fret, which must then lie over every string
  // from the thin E up to the thickest one at that fret, and leave at most three notes above
  // it for the other fingers. A string pressed below the lowest fret later on would put every
  // pressed string above it, so with four pressed the lowest fret stays where it is.

  // Pressing `fret` as well: at most three pressed notes above the lowest fret, or else five
  // fingers, however the strings still to come are played.
  static bool fingers_may_suffice(const partial& p, int fret) {
    int above = 0;
    if (p.lowest != 0) {
      if (fret < p.lowest)
        above = p.pressed;
      else
        above = p.pressed - p.at_lowest + (fret > p.lowest ? 1 : 0);
    }
    if (above >= hand_fingers) return false;
    // A fifth pressed string needs the barre, which a string left out under it forbids.
    const bool gap = fret >= p.lowest && p.unpressed_under_lowest;
    return p.pressed + 1 < 5 || !gap;
  }

  // Five strings pressed already: the barre must lie over every string left as well.
  static bool barre_needs_every_string(const partial& p) { return p.pressed >= 5; }

  static partial silenced(const partial& p) {
    partial n = p;
    if (p.sounding > 0) ++n.pending_mutes;
    if (p.lowest != 0) n.unpressed_under_lowest = true;
    return n;
  }

  partial sounded(const partial& p, int string, const string_choice& c) const {
    partial n = p;
    if (c.fret > 0) {
      press(n, string, c.fret);
    } else {
      ++n.open_sounding;
      if (p.lowest != 0) n.unpressed_under_lowest = true;
    }
    if (p.sounding == 0) {
      n.thickest = narrow(string);
      n.thickest_fret = narrow(c.fret);
    } else {
      if (p.mutes_above_bass < 0) {  // the second sounding string
        n.mutes_above_bass = p.pending_mutes;
        n.open_above_fretted_bass = c.fret == 0 && string == p.thickest - 1 && p.thickest_fret > 0;
      }
      n.inside_mutes = narrow(n.inside_mutes + p.pending_mutes);
      n.pending_mutes = 0;
    }
    ++n.sounding;
    n.frets |= fret_field(string, c.fret);
    if (c.note < n.lowest_note) {
      n.second_note = n.lowest_note;
      n.lowest_note = narrow(c.note);
      n.lowest_tone = static_cast<std::uint16_t>(c.tone);
    } else if (c.note < n.second_note) {
      n.second_note = narrow(c.note);
    }
    if ((tones_ & c.tone) != 0) {
      n.heard = static_cast<std::uint16_t>(n.heard | c.tone);
    } else {
      n.foreign_low = std::min(narrow(c.note), n.foreign_low);
      n.foreign_high = std::max(narrow(c.note), n.foreign_high);
    }
    return n;
  }

  static void press(partial& n, int string, int fret) {
    if (n.lowest == 0 || fret < n.lowest) {
      n.lowest = narrow(fret);
      n.at_lowest = 1;
      n.unpressed_under_lowest = false;  // this string is now the thickest at the lowest fret
    } else if (fret == n.lowest) {
      ++n.at_lowest;
    }
    n.highest = std::max(n.highest, narrow(fret));
    ++n.pressed;
    n.shape_sum += (fret + 1) * shape_place[string - 1];
    n.shape_places += shape_place[string - 1];
  }

  // A complete choice of six strings: the bass and the fingers decide.
  void leaf(const partial& p) {
    if (slash_ && p.lowest_tone != bass_tone_) return;
    // A note outside the chord (the slash bass) may sound only as the lowest note.
    if (p.foreign_high >= 0 &&
        (p.foreign_low != p.lowest_note || p.foreign_high != p.lowest_note)) {
      return;
    }
    const packed_fingering hand =
        fingerings_[static_cast<std::size_t>(p.shape_sum - p.lowest * p.shape_places)];
    if (!hand.playable()) return;
    found_voicing& v = found_.emplace_back();
    v.hand = hand;
    v.cost = voicing_cost(traits_of(p, hand));
    v.key = rank_key(p.lowest_tone == bass_tone_, v.cost, p.lowest, p.sounding, p.frets);
  }

  voicing_traits traits_of(const partial& p, packed_fingering hand) const {
    voicing_traits t;
    t.position = p.lowest;
    t.highest_fret = p.highest;
    t.fingers = hand.used();
    t.barre_strings = hand.barre_strings();
    t.sounding = p.sounding;
    t.open_sounding = p.open_sounding;
    t.muted_above_bass = slash_ ? p.mutes_above_bass : 0;
    t.muted_inside = p.inside_mutes - t.muted_above_bass;
    t.thin_e_muted = fret_in_fields(p.frets, 1) == muted;
    t.open_above_fretted_bass = p.open_above_fretted_bass;
    const int gap = p.second_note - p.lowest_note;
    t.muddy_bass = p.lowest_note < fretboard::note_c3 && gap >= 1 && gap <= 3;
    const pitch_class_set missing = tones_ & ~p.heard;
    t.fifth_left_out = (missing & fifth_) != 0;
    t.others_left_out = tone_count(missing & ~fifth_);
    return t;
  }

  pitch_class_set tones_;
  pitch_class_set required_;   // the tones that must sound, the root among them
  pitch_class_set fifth_;      // the perfect fifth above the root
  pitch_class_set bass_tone_;  // the tone that should sound lowest: slash bass or root
  bool slash_;
  int lowest_pressable_;  // the range's frets a finger may press
  int highest_pressable_;
  pitch_class_set open_thin_e_ = 0;  // the open thin E's tone if it belongs, else none
  std::array<string_choices, string_count> choices_;
  const shape_fingerings& fingerings_ = fingering_table();
  std::vector<found_voicing> found_;
};

}  // namespace

std::vector<found_voicing> walk_voicings(const chord_spec& chord, fret_range range) {
  return walker(chord, range).run();
}

}  // namespace zelkor
