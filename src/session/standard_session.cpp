// SPDX-License-Identifier: GPL-3.0-or-later
// The standard notation's chord: showing, stepping, editing and naming it.
#include "session/standard_session.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "construct/fingering_builder.h"
#include "model/cp1251_literal.h"
#include "model/instrument.h"
#include "model/tunings.h"
#include "standard/chord_types.h"
#include "standard/namer.h"
#include "standard/suggestion.h"
#include "standard/tone_spelling.h"
#include "voicing/hand.h"
#include "voicing/instrument_voicings.h"

namespace zelkor {
namespace {

// The types the chord box lists for each root, in the dictionary's order of rank: the triads,
// sevenths, suspensions, sixths and ninths of everyday songs.
constexpr std::array<std::string_view, 22> common_types{
    "",    "m",     "5",    "7",    "m7",   "maj7",  "sus4",  "sus2",  "6", "m6", "dim",
    "aug", "7sus4", "add9", "m7b5", "dim7", "madd9", "mmaj7", "7sus2", "9", "m9", "maj9"};

}  // namespace

std::string solfege_text(std::string_view latin) {
  if (latin.empty()) return {};
  static constexpr std::array<std::string_view, 7> syllables{
      "До"_cp1251, "Ре"_cp1251, "Ми"_cp1251, "Фа"_cp1251, "Соль"_cp1251, "Ля"_cp1251, "Си"_cp1251};
  static constexpr std::string_view letters = "CDEFGAB";
  const std::size_t letter = letters.find(latin.front());
  if (letter == std::string_view::npos) return std::string(latin);
  return std::string(syllables[letter]) + std::string(latin.substr(1));
}

std::string standard_chord_text(const fingering& frets, standard::spelling how) {
  const std::string_view names = standard::name_standard(frets, how);
  return names.empty() ? std::string(unknown_chord_text) : std::string(names);
}

instrument guitar_setup::played() const {
  if (capo <= 0) return tuning;
  const unsigned every = (1u << static_cast<unsigned>(tuning.count)) - 1u;
  return with_capo(tuning, zelkor::capo{capo, capo_strings == 0 ? every : capo_strings & every});
}

standard_session::standard_session(const built_chord& chord, standard::spelling how,
                                   fret_range neck, const guitar_setup& setup)
    : chord_session(chord),
      spelling_(how),
      neck_(neck),
      setup_(setup),
      played_(setup.played()),
      carried_(chord) {
  // The fingering stays and is named anew; another instrument's strings start open.
  shown_.frets.count = played_.count;
  if (six_strings()) {
    shown_.frets = frets_on_guitar(chord_.frets);
  } else {
    for (int s = 1; s <= played_.count; ++s) shown_.frets[s] = 0;
  }
  name_notes();
  chord_.chord_text = chord_text_of(shown_.frets);
}

void standard_session::follow_strings() {
  if (!six_strings()) return;
  chord_.frets = guitar_fingering(shown_.frets);
  for (int s = 0; s < string_count; ++s) {
    chord_.note_names[static_cast<std::size_t>(s)] =
        shown_.note_names[static_cast<std::size_t>(s)];
  }
}

int standard_session::pitch_class_at(int string, int fret) const {
  return played_.note_at(string, fret).pitch_class();
}

int standard_session::lowest_fret_sounding(int string, int pitch_class) const {
  // A short string sounds its open note, then a semitone higher at each fret above its first.
  const int first = played_.string(string).first_fret;
  const int from_open = played_.lowest_fret_sounding(string, pitch_class, 0);
  return from_open == 0 || first == 0 ? from_open : first + from_open;
}

std::string standard_session::chord_text_of(const string_frets& frets) const {
  if (setup_.is_standard()) return standard_chord_text(guitar_fingering(frets), spelling_);
  const std::string names = standard::name_on(frets, played_, spelling_);
  return names.empty() ? std::string(unknown_chord_text) : names;
}

standard_session::found_list standard_session::voicings_of(const chord_notes& chord,
                                                           fret_range range,
                                                           voicing_list list) const {
  found_list found;
  if (setup_.is_standard()) {
    found.on_guitar = find_voicings(chord, range, list).voicings;
    for (const voicing& v : found.on_guitar) found.on_strings.push_back(on_instrument(v));
    return found;
  }
  // The same finder on the strings as they are tuned.
  found.on_strings = find_voicings_on(chord, played_, range).voicings;
  if (list == voicing_list::without_fragments) found.on_strings = without_fragments(found.on_strings);
  if (!six_strings()) return found;
  for (const instrument_voicing& v : found.on_strings) {
    voicing on_guitar;
    on_guitar.frets = guitar_fingering(v.frets);
    for (int s = 1; s <= string_count; ++s)
      on_guitar.fingers[static_cast<std::size_t>(s - 1)] = v.fingers[static_cast<std::size_t>(s - 1)];
    on_guitar.bar = v.bar;
    on_guitar.second_bar = v.second_bar;
    on_guitar.full = v.full;
    on_guitar.bass_first = v.bass_first;
    on_guitar.cost = v.cost;
    found.on_guitar.push_back(on_guitar);
  }
  return found;
}

void standard_session::take_list(found_list found) {
  found_ = std::move(found.on_strings);
  voicings_ = std::move(found.on_guitar);
}

namespace {

// The lowest fret the frets press, 0 for none: where a build's start fret finds the hand.
int lowest_pressed(const string_frets& frets) {
  int position = 0;
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] > 0 && (position == 0 || frets[s] < position)) position = frets[s];
  }
  return position;
}

}  // namespace

build_outcome standard_session::build(typed_name name, int start_fret) {
  build_outcome outcome;
  outcome.start_fret = start_fret;
  const standard::symbol_reading reading = standard::parse_symbol(name.utf8);
  if (!reading.symbol) {
    outcome.message = session_message::not_a_symbol;
    outcome.refused = reading.error;
    outcome.suggestion = standard::nearest_symbol(name.utf8).value_or("");
    return outcome;
  }
  // A name written as the chord box writes it is the box's: the spelling chosen goes on
  // spelling it. A root typed otherwise keeps the sign it was typed with.
  standard::chord_symbol symbol = *reading.symbol;
  standard::chord_symbol listed = symbol;
  listed.root_letter.reset();
  listed.bass_letter.reset();
  if (name.utf8 == standard::spell_symbol(listed, spelling_)) symbol = listed;
  outcome.chord = standard::spell_symbol(symbol, spelling_);
  found_list found = voicings_of(standard::notes_of(symbol), neck_, list_);
  if (found.on_strings.empty()) {
    outcome.message = session_message::no_voicing;
    return outcome;
  }
  const auto from_start = std::find_if(
      found.on_strings.begin(), found.on_strings.end(), [start_fret](const instrument_voicing& v) {
        const int position = lowest_pressed(v.frets);
        return position == 0 || position >= start_fret;
      });
  if (from_start == found.on_strings.end()) {
    outcome.message = session_message::nothing_from_start_fret;
    return outcome;
  }
  current_ = static_cast<std::size_t>(from_start - found.on_strings.begin());
  take_list(std::move(found));
  ++list_version_;
  symbol_ = symbol;
  tones_ = standard::symbol_tones(symbol_);
  put_on_screen();
  return outcome;
}

bool standard_session::set_whole_list(bool whole) {
  const voicing_list list = whole ? voicing_list::every : voicing_list::without_fragments;
  if (list == list_) return false;
  list_ = list;
  if (found_.empty()) return false;
  found_list found = voicings_of(standard::notes_of(symbol_), neck_, list_);
  if (found.on_strings.empty()) return false;  // never: both lists hold the first voicing
  std::size_t at = 0;
  for (std::size_t k = std::min(current_, found_.size() - 1) + 1; k-- > 0;) {
    const auto same = std::find_if(
        found.on_strings.begin(), found.on_strings.end(),
        [&](const instrument_voicing& v) { return v.frets == found_[k].frets; });
    if (same != found.on_strings.end()) {
      at = static_cast<std::size_t>(same - found.on_strings.begin());
      break;
    }
  }
  take_list(std::move(found));
  current_ = at;
  ++list_version_;
  if (on_screen_) put_on_screen();
  return true;
}

int standard_session::shown_start_fret() const {
  // The hand at the nut reaches the first four frets.
  constexpr int open_position_top = 4;
  bool rings_open = false;
  int highest = 0;
  for (int s = 1; s <= shown_.frets.count; ++s) {
    rings_open = rings_open || shown_.frets[s] == 0;
    highest = std::max(highest, shown_.frets[s]);
  }
  if (rings_open && highest <= open_position_top) return 0;
  return std::min(lowest_pressed(shown_.frets), highest_start_fret());
}

void standard_session::step(int by) {
  if (found_.empty()) return;
  const std::size_t count = found_.size();
  current_ = by > 0 ? (current_ + 1) % count : (current_ + count - 1) % count;
  put_on_screen();
}

void standard_session::show_voicing(std::size_t index) {
  if (index >= found_.size()) return;
  current_ = index;
  put_on_screen();
}

void standard_session::show_shape(std::string_view symbol, const string_frets& frets,
                                  const control_values& controls) {
  if (build({symbol, symbol}, 0).built()) {
    const auto same = std::find_if(found_.begin(), found_.end(), [&](const instrument_voicing& each) {
      return each.frets == frets;
    });
    if (same != found_.end()) {
      show_voicing(static_cast<std::size_t>(same - found_.begin()));
      return;
    }
    // A shape of the player's own: on the board, among its chord's voicings. (A shape of
    // other strings is none of this instrument's: the chord's first voicing stays.)
  } else if (!found_.empty()) {
    // No chord to list: the voicings of the chord before have nothing to do with the board.
    voicings_.clear();
    found_.clear();
    tones_.clear();
    current_ = 0;
    ++list_version_;
    on_screen_ = false;
  }
  if (frets.count != played_.count) return;
  shown_.frets = frets;
  follow_strings();
  name_again(controls);
}

voicing_box standard_session::box_of(std::size_t index) const {
  voicing_box box;
  if (index >= found_.size()) return box;
  box.name = standard::spell_symbol(symbol_, spelling_);
  box.on_strings = found_[index].frets;
  box.partial = !found_[index].full;
  box.notes_on_strings = notes_of(box.on_strings, symbol_);
  if (six_strings()) {
    box.frets = guitar_fingering(box.on_strings);
    for (int s = 0; s < string_count; ++s)
      box.note_names[static_cast<std::size_t>(s)] = box.notes_on_strings[static_cast<std::size_t>(s)];
  }
  return box;
}

void standard_session::put_on_screen() {
  const string_frets& frets = found_[current_].frets;
  shown_.frets = frets;
  chord_.chord_text = standard::spell_symbol(symbol_, spelling_);
  for (int s = 1; s <= frets.count; ++s) {
    int& choice = choice_[static_cast<std::size_t>(s - 1)];
    choice = 0;
    if (frets[s] == muted) continue;
    const auto tone = std::find(tones_.begin(), tones_.end(), pitch_class_at(s, frets[s]));
    if (tone != tones_.end()) choice = static_cast<int>(tone - tones_.begin()) + 1;
  }
  on_screen_ = true;
  name_notes();
}

void standard_session::name_notes() {
  // The notes are spelled by their degree in the chord on screen: the symbol shown, or after an
  // edit the name that comes first; with no chord, as the choice of sharps or flats says.
  std::optional<standard::chord_symbol> chord;
  if (on_screen_) {
    chord = symbol_;
  } else {
    // The lowest note by its pitch, whichever string sounds it.
    std::optional<note> lowest;
    pitch_class_set sounding = 0;
    for (int s = 1; s <= shown_.frets.count; ++s) {
      if (shown_.frets[s] == muted) continue;
      const note sounded = played_.note_at(s, shown_.frets[s]);
      sounding |= pitch_class_bit(sounded.pitch_class());
      if (!lowest || sounded < *lowest) lowest = sounded;
    }
    if (lowest) {
      const std::vector<standard::chord_symbol> names =
          standard::rank_names(sounding, lowest->pitch_class());
      if (!names.empty()) chord = names.front();
    }
  }
  shown_.note_names = notes_of(shown_.frets, chord);
  follow_strings();
}

std::array<std::string, most_strings> standard_session::notes_of(
    const string_frets& frets, const std::optional<standard::chord_symbol>& chord) const {
  // A muted string sounds no note, so it shows none.
  std::array<std::string, most_strings> names;
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] < 0) continue;
    const int pitch_class = pitch_class_at(s, frets[s]);
    names[static_cast<std::size_t>(s - 1)] = solfege_text(
        chord ? standard::tone_name(*chord, pitch_class, spelling_)
              : std::string(standard::note_name(pitch_class, spelling_)));
  }
  return names;
}

void standard_session::put_fret(int string, int fret) {
  shown_.frets[string] = fret;
  follow_strings();
}

void standard_session::pressed(int, int, const control_values& controls) {
  name_again(controls);
}

void standard_session::muted_string(int, const control_values& controls) {
  name_again(controls);
}

void standard_session::name_fingering(const fingering& frets, const control_values& controls) {
  // The guitar's six frets are the frets of a six-string instrument only.
  if (!six_strings()) return;
  shown_.frets = frets_on_guitar(frets);
  follow_strings();
  name_again(controls);
}

void standard_session::name_again(const control_values&) {
  on_screen_ = false;
  name_notes();
  chord_.chord_text = chord_text_of(shown_.frets);
}

void standard_session::cycle(int string) {
  if (tones_.empty()) take_tones_of_the_chord();
  if (string < 1 || string > played_.count || tones_.empty()) return;
  const auto index = static_cast<std::size_t>(string - 1);
  const int count = static_cast<int>(tones_.size());
  // The lowest fretted fret and the highest of the other strings, which the hand holds.
  int lowest = 0;
  int highest = 0;
  for (int s = 1; s <= shown_.frets.count; ++s) {
    const int fret = shown_.frets[s];
    if (s == string || fret <= 0) continue;
    lowest = lowest == 0 ? fret : std::min(lowest, fret);
    highest = std::max(highest, fret);
  }
  const auto in_reach = [&](int fret) {
    if (fret == 0 || lowest == 0) return true;
    return std::max(highest, fret) - std::min(lowest, fret) <= widest_hand_span;
  };
  // The tones after the string's own, in the symbol's order: the first that the string reaches
  // within the hand's reach, at its lowest such fret on the neck; where none is in reach, the
  // next one at its lowest fret.
  int& choice = choice_[index];
  const auto tone_of = [this](int choice_index) {
    return tones_[static_cast<std::size_t>(choice_index - 1)];
  };
  int next = choice % count + 1;
  int fret = lowest_fret_sounding(string, tone_of(next));
  const int others = choice == 0 ? count : count - 1;
  for (int k = 0; k < others; ++k) {
    const int candidate = (choice + k) % count + 1;
    int reached = -1;
    for (int f = lowest_fret_sounding(string, tone_of(candidate));
         f <= neck_.to && reached < 0; f += 12) {
      if (in_reach(f)) reached = f;
    }
    if (reached >= 0) {
      next = candidate;
      fret = reached;
      break;
    }
  }
  choice = next;
  put_fret(string, fret);
  name_again({});
}

void standard_session::take_tones_of_the_chord() {
  // No symbol shown: the tones of the chord taken over, in its order, and each string's own.
  for (int index = 1; index <= 4; ++index) {
    const int tone = pitch_class_of(chord_.tones[index]);
    if (std::find(tones_.begin(), tones_.end(), tone) == tones_.end()) tones_.push_back(tone);
  }
  for (int s = 1; s <= shown_.frets.count; ++s) {
    int& choice = choice_[static_cast<std::size_t>(s - 1)];
    choice = 0;
    if (shown_.frets[s] == muted) continue;
    const auto tone = std::find(tones_.begin(), tones_.end(), pitch_class_at(s, shown_.frets[s]));
    if (tone != tones_.end()) choice = static_cast<int>(tone - tones_.begin()) + 1;
  }
}

bool standard_session::respell(standard::spelling how) {
  spelling_ = how;
  ++list_version_;
  name_notes();
  chord_.chord_text = on_screen_ ? standard::spell_symbol(symbol_, spelling_)
                                 : chord_text_of(shown_.frets);
  return true;
}

std::optional<hand_shape> standard_session::diagram() const {
  if (on_screen_) return hand_shape{found_[current_].fingers, found_[current_].bar};
  hand_shape shape;
  if (six_strings()) {
    const std::optional<hand_fingering> hand = finger_frets(chord_.frets);
    if (!hand) return shape;
    for (int s = 0; s < string_count; ++s)
      shape.fingers[static_cast<std::size_t>(s)] = hand->fingers[static_cast<std::size_t>(s)];
    shape.bar = hand->bar;
    return shape;
  }
  const std::optional<instrument_voicing> hand = fingers_on(shown_.frets, played_);
  if (!hand) return shape;
  shape.fingers = hand->fingers;
  shape.bar = hand->bar;
  return shape;
}

bool standard_session::hand_can_hold() const {
  if (on_screen_) return true;
  if (six_strings()) return finger_frets(chord_.frets).has_value();
  return fingers_on(shown_.frets, played_).has_value();
}

std::optional<voicing_position> standard_session::position() const {
  if (!on_screen_) return std::nullopt;
  return voicing_position{current_ + 1, found_.size(), found_[current_].full};
}

std::vector<std::string> standard_session::chord_box_entries() const {
  std::vector<std::string> entries;
  for (int root = 0; root < 12; ++root) {
    for (std::string_view type : common_types) {
      const std::optional<int> row = standard::find_type(type);
      if (!row) continue;
      standard::chord_symbol symbol;
      symbol.root = root;
      symbol.type = *row;
      entries.push_back(standard::spell_symbol(symbol, spelling_));
    }
  }
  return entries;
}

std::vector<std::size_t> standard_session::chord_box_group_starts() const {
  std::vector<std::size_t> starts;
  for (std::size_t root = 0; root < 12; ++root) starts.push_back(root * common_types.size());
  return starts;
}

voicing_listing standard_session::list_voicings(typed_name name, fret_range range) const {
  voicing_listing listing;
  const standard::symbol_reading reading = standard::parse_symbol(name.utf8);
  if (!reading.symbol) {
    listing.message = session_message::not_a_symbol;
    listing.refused = reading.error;
    return listing;
  }
  listing.chord_text = standard::spell_symbol(*reading.symbol, spelling_);
  listing.voicings =
      voicings_of(standard::notes_of(*reading.symbol), range, voicing_list::every).on_guitar;
  if (listing.voicings.empty()) listing.message = session_message::no_voicing;
  return listing;
}

}  // namespace zelkor
