// SPDX-License-Identifier: GPL-3.0-or-later
// The standard notation's chord on screen: showing, stepping, editing and naming it.
#include "window/voicing_list.h"

#include <algorithm>

#include "construct/fingering_builder.h"
#include "model/cp1251_literal.h"
#include "model/instrument.h"
#include "standard/chord_types.h"
#include "standard/namer.h"
#include "voicing/hand.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

// The lowest fretted fret of a fingering, 0 when no string is fretted.
int position_of(const fingering& frets) {
  // Zero doubles as "nothing fretted yet", so the first fretted string sets the value and later
  // ones can only lower it: frets 3, 2, 0, 1 give 3, 2, 2, 1.
  int position = 0;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] > 0) position = position == 0 ? frets[s] : std::min(position, frets[s]);
  }
  return position;
}

int pitch_class_at(int string, int fret) {
  return standard_guitar.note_at(string, fret).pitch_class();
}

}  // namespace

std::vector<int> symbol_tones(const standard::chord_symbol& symbol) {
  const standard::chord_type& type = standard::chord_types[static_cast<std::size_t>(symbol.type)];
  std::vector<int> tones;
  for (int i = 0; i < type.steps.count; ++i) {
    // Steps wrap into one octave: root 9 with a step of 4 gives 13 % 12 = 1. Two steps that fall
    // on the same pitch class are kept once, so each tone has one place in the cycle.
    const int tone = (symbol.root + type.steps.semitones[i]) % 12;
    if (std::find(tones.begin(), tones.end(), tone) == tones.end()) tones.push_back(tone);
  }
  if (symbol.bass && std::find(tones.begin(), tones.end(), *symbol.bass) == tones.end()) {
    tones.push_back(*symbol.bass);
  }
  return tones;
}

std::string standard_chord_text(const fingering& frets, standard::spelling how) {
  const std::string_view names = standard::name_standard(frets, how);
  return names.empty() ? std::string(unknown_chord_text) : std::string(names);
}

standard_failure standard_chord::show(const standard::chord_symbol& symbol, int start_fret,
                                      standard::spelling how, built_chord& chord) {
  // The search result stays local until both checks have passed, which is what leaves the previous
  // list and the chord untouched on a failure.
  voicing_search found = find_voicings(standard::notes_of(symbol), board_frets);
  if (found.voicings.empty()) return standard_failure::no_voicing;
  const auto from_start =
      std::find_if(found.voicings.begin(), found.voicings.end(), [start_fret](const voicing& v) {
        // Position 0 means that no string is fretted, and such a voicing fits every start fret.
        // With start fret 5, a lowest fretted note at 3 is passed over and one at 5 is taken.
        const int position = position_of(v.frets);
        return position == 0 || position >= start_fret;
      });
  if (from_start == found.voicings.end()) return standard_failure::nothing_from_start_fret;
  // The index is taken before the move, while from_start can still be measured against
  // found.voicings.begin(). put_on_screen reads the list, index, symbol and tones, so all four are
  // set before it runs.
  current_ = static_cast<std::size_t>(from_start - found.voicings.begin());
  voicings_ = std::move(found.voicings);
  symbol_ = symbol;
  tones_ = symbol_tones(symbol);
  put_on_screen(chord, how);
  return standard_failure::none;
}

void standard_chord::step(int by, standard::spelling how, built_chord& chord) {
  if (voicings_.empty()) return;
  const std::size_t count = voicings_.size();
  // Only the sign of `by` counts. The index is unsigned, so count is added before 1 is taken away:
  // from 0 in a list of 11, a step back gives 10. After a hand edit current_ still holds the last
  // listed voicing, and stepping goes on from there.
  current_ = by > 0 ? (current_ + 1) % count : (current_ + count - 1) % count;
  put_on_screen(chord, how);
}

void standard_chord::put_on_screen(built_chord& chord, standard::spelling how) {
  const fingering& frets = voicings_[current_].frets;
  chord.note_names = names_for(frets, chord.note_names);
  chord.frets = frets;
  chord.chord_text = standard::spell_symbol(symbol_, how);
  for (int s = 1; s <= string_count; ++s) {
    int& choice = choice_[static_cast<std::size_t>(s - 1)];
    // Stays 0 for a muted string or a note outside the tones, so the next cycle starts at the
    // first tone. With tones 0 4 7 10, a string sounding 7 gets 3, and cycling moves it on to 10.
    choice = 0;
    if (frets[s] == muted) continue;
    const auto tone = std::find(tones_.begin(), tones_.end(), pitch_class_at(s, frets[s]));
    if (tone != tones_.end()) choice = static_cast<int>(tone - tones_.begin()) + 1;
  }
  on_screen_ = true;
}

void standard_chord::press(built_chord& chord, int string, int fret, standard::spelling how) {
  chord.frets[string] = fret;
  // Strings count from 1 in the fingering but from 0 in the name and pitch arrays.
  chord.note_names[static_cast<std::size_t>(string - 1)] =
      solfege_name(fret, open_pitch[static_cast<std::size_t>(string - 1)]);
  name_again(chord, how);
}

void standard_chord::mute(built_chord& chord, int string, standard::spelling how) {
  chord.frets[string] = muted;
  name_again(chord, how);
}

void standard_chord::name_again(built_chord& chord, standard::spelling how) {
  // The list and current_ are kept; only the claim that the fingering matches them is dropped.
  on_screen_ = false;
  chord.chord_text = standard_chord_text(chord.frets, how);
}

void standard_chord::cycle(built_chord& chord, int string) {
  // An empty tone list has to leave here, as the modulo below would divide by zero.
  if (tones_.empty()) {
    cycle_tone(chord, string);
    return;
  }
  on_screen_ = false;
  int& choice = choice_[static_cast<std::size_t>(string - 1)];
  // Wraps within 1..size: with three tones, 0 goes to 1, 1 to 2 and 3 back to 1.
  choice = choice % static_cast<int>(tones_.size()) + 1;
  const int fret =
      standard_guitar.lowest_fret_sounding(string, tones_[static_cast<std::size_t>(choice - 1)], 0);
  chord.frets[string] = fret;
  chord.note_names[static_cast<std::size_t>(string - 1)] =
      solfege_of(standard_guitar.note_at(string, fret));
}

void standard_chord::respell(built_chord& chord, standard::spelling how) {
  chord.chord_text =
      on_screen_ ? standard::spell_symbol(symbol_, how) : standard_chord_text(chord.frets, how);
}

QString standard_chord::chord_line_note() const {
  if (!on_screen_) return {};
  // Each arg() fills the lowest-numbered marker left, so the place must come before the list's
  // length.
  return translated(texts::voicing_note)
      .arg(static_cast<qulonglong>(current_ + 1))
      .arg(static_cast<qulonglong>(voicings_.size()));
}

hand_shape standard_chord::shape_of(const fingering& frets) const {
  // In this branch `frets` is not looked at: the caller must pass the fingering that is on screen.
  if (on_screen_) return {voicings_[current_].fingers, voicings_[current_].bar};
  const std::optional<hand_fingering> hand = finger_frets(frets);
  if (!hand) return {};
  return {hand->fingers, hand->bar};
}

}  // namespace zelkor
