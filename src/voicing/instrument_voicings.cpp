// SPDX-License-Identifier: GPL-3.0-or-later
// The voicing finder on any instrument: a walk over its strings, each shape checked by the
// rules of the notes, the hand of hand.h and the weights of voicing_rank.h.
#include "voicing/instrument_voicings.h"

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>

#include "voicing/fretboard.h"
#include "voicing/hand.h"
#include "voicing/voicing_rank.h"

namespace zelkor {
namespace {

// The walk follows fretted notes as far apart as the hand reaches (hand.h) and leaves the rest
// of the hand's rules to finger_frets; the test against the guitar's walk would show a reach
// that the two saw differently.
constexpr int walked_span = widest_hand_span;
constexpr int no_note = 100000;

bool chord_is_sound(const chord_notes& c) {
  if (c.root < 0 || c.root > 11) return false;
  const pitch_class_set root = pitch_class_bit(c.root);
  if ((c.tones & ~0xFFFu) != 0 || (c.tones & root) == 0) return false;
  if ((c.may_omit & ~c.tones) != 0 || (c.may_omit & root) != 0) return false;
  return !c.bass || (*c.bass >= 0 && *c.bass <= 11);
}

bool range_is_sound(fret_range r) {
  return r.from >= 0 && r.from <= r.to && r.to <= highest_voicing_fret;
}

bool fret_is_there(const instrument& strings, int string, int fret, fret_range range) {
  if (fret == muted || fret == 0) return true;
  return fret >= std::max(range.from, 1) && fret <= range.to && strings.has_fret(string, fret);
}

// One hand on the instrument's pressed strings: the guitar's hand of six strings, on the six
// thinnest strings or on the six around the pressed ones. A shape pressed across more than six
// strings is played with the index across all six thin strings, held on over the thicker
// pressed ones at the same fret.
std::optional<hand_fingering> fingers_of(const string_frets& frets, int frets_a_finger,
                                         string_fingers& fingers) {
  const int count = frets.count;
  int thinnest = 0;
  int thickest = 0;
  for (int s = 1; s <= count; ++s) {
    if (frets[s] > 0) {
      if (thinnest == 0) thinnest = s;
      thickest = s;
    }
  }
  fingers.fill(0);
  if (thickest == 0) return hand_fingering{};
  const int low = thickest <= string_count ? 1 : std::max(1, thickest - string_count + 1);
  fingering six;
  for (int s = 1; s <= string_count; ++s) {
    const int string = low + s - 1;
    six[s] = string <= count ? frets[string] : muted;
  }
  if (thinnest < low) {
    // Wider than six strings: the barre over the six thin ones reaches on.
    for (int s = 1; s <= string_count; ++s) six[s] = frets[s];
    std::optional<hand_fingering> h = finger_frets(six);
    if (!h || !h->bar || h->bar->finger != 1 || h->bar->first_string != 1 ||
        h->bar->strings != string_count) {
      return std::nullopt;
    }
    for (int s = string_count + 1; s <= thickest; ++s) {
      if (frets[s] != h->bar->fret) return std::nullopt;
    }
    for (int s = 1; s <= string_count; ++s) fingers[static_cast<std::size_t>(s - 1)] = h->fingers[s - 1];
    for (int s = string_count + 1; s <= thickest; ++s) fingers[static_cast<std::size_t>(s - 1)] = 1;
    h->bar->strings = thickest;
    return h;
  }
  // Every pressed string lies within the six from `low`.
  std::optional<hand_fingering> h = finger_frets(six, frets_a_finger);
  if (!h) return std::nullopt;
  for (int s = 1; s <= string_count; ++s) {
    const int string = low + s - 1;
    if (string <= count) fingers[static_cast<std::size_t>(string - 1)] = h->fingers[s - 1];
  }
  for (std::optional<barre>* bar : {&h->bar, &h->second_bar}) {
    if (!*bar) continue;
    (*bar)->strings += low - 1;
    (*bar)->first_string += low - 1;
  }
  return h;
}

// An open tuning: the open strings sound a chord of three notes or fewer (open G's D G D G B D,
// DADGAD's D A G). Its own chord, every string open, is what the tuning is for and ranks with
// the voicings that have the root lowest, whatever its lowest string sounds.
bool tuned_to_a_chord(const instrument& strings) {
  pitch_class_set open = 0;
  for (int s = 1; s <= strings.count; ++s) open |= pitch_class_bit(strings.open_note(s).pitch_class());
  return fretboard::tone_count(open) <= 3;
}

// The plain check of one fingering, as voicing_finder.cpp checks the guitar's.
// `numbers` holds the note number each sounding string sounds, string 1 first.
using note_numbers = std::array<int, most_strings>;

std::optional<instrument_voicing> evaluate(const chord_notes& chord, const string_frets& f,
                                           const note_numbers& numbers,
                                           const instrument& strings) {
  const int count = f.count;
  int sounding = 0;
  int open_sounding = 0;
  int position = 0;
  int highest = 0;
  int thickest = 0;
  int thinnest = 0;
  int lowest_note = no_note;
  int second_note = no_note;
  pitch_class_set heard = 0;
  for (int s = 1; s <= count; ++s) {
    const int fret = f[s];
    if (fret == muted) continue;
    ++sounding;
    if (fret == 0) {
      ++open_sounding;
    } else {
      position = position == 0 ? fret : std::min(position, fret);
      highest = std::max(highest, fret);
    }
    if (thinnest == 0) thinnest = s;
    thickest = s;
    const int number = numbers[static_cast<std::size_t>(s - 1)];
    if (number < lowest_note) {
      second_note = lowest_note;
      lowest_note = number;
    } else if (number < second_note) {
      second_note = number;
    }
    heard |= pitch_class_bit(note{number}.pitch_class());
  }
  if (sounding < 3) return std::nullopt;
  const int bass = note{lowest_note}.pitch_class();
  if (chord.bass && bass != *chord.bass) return std::nullopt;
  if ((heard & ~chord.tones) != 0) {
    const pitch_class_set extra = chord.bass ? pitch_class_bit(*chord.bass) & ~chord.tones : 0;
    for (int s = 1; s <= count; ++s) {
      if (f[s] == muted) continue;
      const note n{numbers[static_cast<std::size_t>(s - 1)]};
      const pitch_class_set tone = pitch_class_bit(n.pitch_class());
      if ((chord.tones & tone) != 0) continue;
      if ((extra & tone) == 0 || n.number != lowest_note) return std::nullopt;
    }
  }
  if ((heard & pitch_class_bit(chord.root)) == 0) return std::nullopt;
  if ((chord.tones & ~heard & ~chord.may_omit) != 0) return std::nullopt;

  instrument_voicing v;
  const std::optional<hand_fingering> h = fingers_of(f, strings.frets_a_finger, v.fingers);
  if (!h) return std::nullopt;
  v.frets = f;
  v.bar = h->bar;
  v.second_bar = h->second_bar;
  v.full = sounding >= full_shape_strings;  // the tones it needs sound, as checked above
  v.bass_first = !strings.ranks_by_bass || bass == (chord.bass ? *chord.bass : chord.root) ||
                 (open_sounding == count && tuned_to_a_chord(strings));

  voicing_traits t;
  t.position = position;
  t.highest_fret = highest;
  t.fingers = h->used;
  for (const std::optional<barre>& b : {h->bar, h->second_bar}) {
    if (!b) continue;
    if (b->finger == 1) t.barre_strings = b->strings - b->first_string + 1;
    if (b->finger != 1) t.other_barre = true;
  }
  // The weights count the strings of six: on fewer, all strings or all but one sound as
  // fully as five or six on the guitar, and so on down.
  t.sounding = count < string_count ? sounding + string_count - 1 - count : sounding;
  t.open_sounding = open_sounding;
  t.pressed = sounding - open_sounding;
  int inside = 0;
  for (int s = thinnest; s < thickest; ++s) inside += f[s] == muted ? 1 : 0;
  if (chord.bass) {
    for (int s = thickest - 1; s >= 1 && f[s] == muted; --s) ++t.muted_above_bass;
  }
  t.muted_inside = inside - t.muted_above_bass;
  t.thin_e_muted = f[1] == muted;
  t.open_above_fretted_bass = thickest > 1 && f[thickest] > 0 && f[thickest - 1] == 0;
  t.lowest_note = lowest_note;
  t.bass_gap = second_note == no_note ? 0 : second_note - lowest_note;
  const int above_bass = t.bass_gap % 12;
  t.bass_fifth = bass != chord.root || second_note == no_note || above_bass == 0 || above_bass == 7;
  if (!strings.ranks_by_bass) {
    // Nor do the weights that look at the bass: a fretted G string under an open C on the
    // ukulele is no fretted bass.
    t.open_above_fretted_bass = false;
    t.bass_gap = 0;
    t.bass_fifth = true;
  }
  const pitch_class_set missing = chord.tones & ~heard;
  const pitch_class_set fifth = pitch_class_bit((chord.root + 7) % 12);
  t.fifth_left_out = (missing & fifth) != 0;
  t.others_left_out = fretboard::tone_count(missing & ~fifth);
  v.cost = voicing_cost(t);
  return v;
}

// The ranking's order of find_voicings: bass group, cost, hand position, more sounding strings
// first, then the frets from the lowest string in the list, a muted string before an open one.
// Worked out once a voicing, for the sort.
struct rank_order {
  int group;
  int cost;
  int position;
  int fewer_sounding;
  std::uint64_t frets;  // five bits a string, fret + 1, the lowest string in the list highest
  std::uint32_t index;
  friend constexpr auto operator<=>(const rank_order&, const rank_order&) = default;
};

rank_order order_of(const instrument_voicing& v, std::uint32_t index) {
  rank_order o{v.bass_first ? 0 : 1, v.cost, 0, 0, 0, index};
  for (int s = v.frets.count; s >= 1; --s) {
    const int fret = v.frets[s];
    if (fret > 0) o.position = o.position == 0 ? fret : std::min(o.position, fret);
    o.fewer_sounding += fret == muted ? 1 : 0;
    o.frets = o.frets << 5 | static_cast<std::uint64_t>(fret + 1);
  }
  return o;
}

void rank(std::vector<instrument_voicing>& voicings) {
  std::vector<rank_order> keys;
  keys.reserve(voicings.size());
  for (std::size_t i = 0; i < voicings.size(); ++i) {
    keys.push_back(order_of(voicings[i], static_cast<std::uint32_t>(i)));
  }
  std::sort(keys.begin(), keys.end());
  std::vector<instrument_voicing> ranked;
  ranked.reserve(voicings.size());
  for (const rank_order& key : keys) ranked.push_back(voicings[key.index]);
  voicings = std::move(ranked);
}

// The walk: strings from the lowest in the list (the highest number) to string 1.
class walker {
 public:
  walker(const chord_notes& chord, const instrument& strings, fret_range range)
      : chord_(chord), strings_(strings), range_(range),
        required_((chord.tones & ~chord.may_omit) | pitch_class_bit(chord.root)) {
    const pitch_class_set allowed = chord.tones | (chord.bass ? pitch_class_bit(*chord.bass) : 0);
    frets_.count = strings.count;
    for (int s = 1; s <= strings.count; ++s) {
      choice_list& list = choices_[static_cast<std::size_t>(s - 1)];
      const pitch_class_set open = pitch_class_bit(strings.open_note(s).pitch_class());
      list.open_tone = (allowed & open) != 0 ? open : 0;
      list.open_number = strings.open_note(s).number;
      for (int fret = std::max(range.from, 1); fret <= range.to; ++fret) {
        if (!strings.has_fret(s, fret)) continue;
        const note n = strings.note_at(s, fret);
        const pitch_class_set tone = pitch_class_bit(n.pitch_class());
        if ((allowed & tone) != 0) list.fretted.push_back({fret, tone, n.number});
      }
    }
  }

  std::vector<instrument_voicing> run() {
    if (fretboard::tone_count(required_) <= strings_.count) walk(strings_.count, 0, 0, 0, 0);
    return std::move(found_);
  }

 private:
  struct fretted_choice {
    int fret;
    pitch_class_set tone;
    int number;
  };
  struct choice_list {
    pitch_class_set open_tone = 0;
    int open_number = 0;
    std::vector<fretted_choice> fretted;
  };

  // `string` and the thinner ones are still to choose; `sounding` strings sound so far.
  void walk(int string, pitch_class_set heard, int sounding, int lowest, int highest) {
    if (string == 0) {
      if (std::optional<instrument_voicing> v = evaluate(chord_, frets_, numbers_, strings_)) {
        found_.push_back(*v);
      }
      return;
    }
    const int needed = fretboard::tone_count(required_ & ~heard);
    if (needed > string) return;
    if (sounding + string < 3) return;
    const choice_list& list = choices_[static_cast<std::size_t>(string - 1)];
    if (needed < string) {
      frets_[string] = muted;
      walk(string - 1, heard, sounding, lowest, highest);
    }
    if (list.open_tone != 0) {
      frets_[string] = 0;
      numbers_[static_cast<std::size_t>(string - 1)] = list.open_number;
      walk(string - 1, heard | (list.open_tone & chord_.tones), sounding + 1, lowest, highest);
    }
    for (const fretted_choice& c : list.fretted) {
      if (lowest != 0 && (c.fret > lowest + walked_span || c.fret < highest - walked_span)) continue;
      frets_[string] = c.fret;
      numbers_[static_cast<std::size_t>(string - 1)] = c.number;
      walk(string - 1, heard | (c.tone & chord_.tones), sounding + 1,
           lowest == 0 ? c.fret : std::min(lowest, c.fret), std::max(highest, c.fret));
    }
    frets_[string] = muted;
  }

  const chord_notes& chord_;
  const instrument& strings_;
  fret_range range_;
  pitch_class_set required_;
  std::array<choice_list, most_strings> choices_{};
  string_frets frets_;
  note_numbers numbers_{};
  std::vector<instrument_voicing> found_;
};

fret_range on_the_neck(fret_range range, const instrument& strings) {
  range.to = std::min(range.to, strings.fret_count);
  return range;
}

}  // namespace

instrument_search search_voicings_on(const chord_notes& chord, const instrument& strings,
                                     fret_range range) {
  instrument_search result;
  if (!chord_is_sound(chord) || strings.count < fewest_strings || strings.count > most_strings) {
    result.failure = voicing_failure::bad_chord;
    return result;
  }
  if (!range_is_sound(range)) {
    result.failure = voicing_failure::bad_range;
    return result;
  }
  const fret_range neck = on_the_neck(range, strings);
  if (neck.to < neck.from) {
    result.failure = voicing_failure::no_voicing;
    return result;
  }
  result.voicings = walker(chord, strings, neck).run();
  if (result.voicings.empty()) {
    result.failure = voicing_failure::no_voicing;
    return result;
  }
  rank(result.voicings);
  return result;
}

instrument_search find_voicings_on(const chord_notes& chord, const instrument& strings,
                                   fret_range range) {
  if (strings != standard_guitar) return search_voicings_on(chord, strings, range);
  voicing_search found = find_voicings(chord, range);
  instrument_search result;
  result.failure = found.failure;
  result.voicings.reserve(found.voicings.size());
  for (const voicing& v : found.voicings) result.voicings.push_back(on_instrument(v));
  return result;
}

instrument_search find_first_voicings_on(const chord_notes& chord, const instrument& strings,
                                         fret_range range, std::size_t most) {
  most = std::max<std::size_t>(most, 1);
  if (strings != standard_guitar) {
    instrument_search found = search_voicings_on(chord, strings, range);
    // The list ranks the bass_first voicings first.
    const auto others = std::find_if(found.voicings.begin(), found.voicings.end(),
                                     [](const instrument_voicing& v) { return !v.bass_first; });
    if (others != found.voicings.begin()) found.voicings.erase(others, found.voicings.end());
    if (found.voicings.size() > most) found.voicings.resize(most);
    return found;
  }
  voicing_search found = find_first_voicings(chord, range, most);
  instrument_search result;
  result.failure = found.failure;
  result.voicings.reserve(found.voicings.size());
  for (const voicing& v : found.voicings) result.voicings.push_back(on_instrument(v));
  return result;
}

std::vector<instrument_voicing> without_fragments(
    const std::vector<instrument_voicing>& ranked) {
  // A fragment of a dropped voicing is a fragment of the kept one that voicing was a fragment
  // of, so the kept ones are all that need asking.
  const auto holds = [](const instrument_voicing& whole, const instrument_voicing& part) {
    bool more = false;
    for (int s = 1; s <= part.frets.count; ++s) {
      if (part.frets[s] == muted) {
        more = more || whole.frets[s] != muted;
      } else if (part.frets[s] != whole.frets[s]) {
        return false;
      }
    }
    return more;
  };
  std::vector<instrument_voicing> listed;
  for (const instrument_voicing& v : ranked) {
    const bool fragment = std::any_of(listed.begin(), listed.end(),
                                      [&](const instrument_voicing& k) { return holds(k, v); });
    if (!fragment) listed.push_back(v);
  }
  return listed;
}

std::optional<instrument_voicing> check_voicing_on(const chord_notes& chord,
                                                   const string_frets& frets,
                                                   const instrument& strings, fret_range range) {
  if (!chord_is_sound(chord) || !range_is_sound(range) || frets.count != strings.count) {
    return std::nullopt;
  }
  const fret_range neck = on_the_neck(range, strings);
  note_numbers numbers{};
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] == muted) continue;
    if (!fret_is_there(strings, s, frets[s], neck)) return std::nullopt;
    numbers[static_cast<std::size_t>(s - 1)] = strings.note_at(s, frets[s]).number;
  }
  return evaluate(chord, frets, numbers, strings);
}

std::optional<instrument_voicing> fingers_on(const string_frets& frets, const instrument& strings) {
  if (frets.count != strings.count) return std::nullopt;
  instrument_voicing v;
  const std::optional<hand_fingering> h = fingers_of(frets, strings.frets_a_finger, v.fingers);
  if (!h) return std::nullopt;
  v.frets = frets;
  v.bar = h->bar;
  v.second_bar = h->second_bar;
  return v;
}

string_frets frets_on_guitar(const fingering& frets) {
  string_frets out;
  out.count = string_count;
  for (int s = 1; s <= string_count; ++s) out[s] = frets[s];
  return out;
}

fingering guitar_fingering(const string_frets& frets) {
  fingering out;
  for (int s = 1; s <= string_count; ++s) out[s] = s <= frets.count ? frets[s] : muted;
  return out;
}

instrument_voicing on_instrument(const voicing& v) {
  instrument_voicing out;
  out.frets = frets_on_guitar(v.frets);
  for (int s = 1; s <= string_count; ++s) out.fingers[static_cast<std::size_t>(s - 1)] = v.fingers[s - 1];
  out.bar = v.bar;
  out.second_bar = v.second_bar;
  out.bass_first = v.bass_first;
  out.full = v.full;
  out.cost = v.cost;
  return out;
}

std::string chord_book_word(const string_frets& frets) {
  std::string word;
  for (int s = frets.count; s >= 1; --s) {
    const int fret = frets[s];
    if (fret == muted) {
      word += 'x';
    } else if (fret >= 0 && fret <= 9) {
      word += static_cast<char>('0' + fret);
    } else {
      word += '(' + std::to_string(fret) + ')';
    }
  }
  return word;
}

std::string finger_word(const string_frets& frets, const string_fingers& fingers) {
  std::string word;
  for (int s = frets.count; s >= 1; --s) {
    if (frets[s] == muted) {
      word += 'x';
    } else if (frets[s] == 0) {
      word += '0';
    } else {
      word += static_cast<char>('0' + fingers[static_cast<std::size_t>(s - 1)]);
    }
  }
  return word;
}

}  // namespace zelkor
