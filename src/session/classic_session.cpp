// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own notation: the builder, tone cycling and the recognizer on one chord.
#include "session/classic_session.h"

#include "construct/fingering_builder.h"
#include "construct/parser.h"
#include "recognize/chord_edits.h"
#include "voicing/classic_chord.h"

namespace zelkor {

classic_session::classic_session() : chord_session(startup_chord()) {}

// chord_ is replaced only once build_chord has succeeded. The start fret is recorded before that,
// so a refused name reports it too.
build_outcome classic_session::build(typed_name name, int start_fret) {
  build_outcome outcome;
  outcome.start_fret = start_fret;
  std::optional<built_chord> built = build_chord(name.cp1251, start_fret);
  if (!built) {
    // The chord on screen stays, and cycling goes on among its tones.
    outcome.message = session_message::not_a_chord_name;
    return outcome;
  }
  chord_ = std::move(*built);
  return outcome;
}

void classic_session::cycle(int string) { cycle_tone(chord_, string); }

void classic_session::name_again(const control_values& controls) {
  // The qualifier is needed: inside the class, plain name_again finds the member, which hides the
  // free function.
  zelkor::name_again(chord_, controls.show_incomplete);
}

void classic_session::pressed(int string, int fret, const control_values& controls) {
  // By now press() has put the fret into chord_ through put_fret, so press_string gets a chord
  // whose string already holds it.
  press_string(chord_, string, fret, controls.show_incomplete);
}

void classic_session::muted_string(int string, const control_values& controls) {
  // Here too the string is already muted in chord_ before the call.
  mute_string(chord_, string, controls.show_incomplete);
}

std::vector<std::string> classic_session::chord_box_entries() const {
  std::vector<std::string> entries;
  for (const std::string& entry : combo_entries()) entries.push_back(entry);
  return entries;
}

voicing_listing classic_session::list_voicings(typed_name name, fret_range range) const {
  voicing_listing listing;
  // The name is only parsed, not built, so chord_ is left out of it.
  const std::optional<parsed_chord> parsed = parse_chord_name(name.cp1251);
  if (!parsed) {
    listing.message = session_message::not_a_chord_name;
    return listing;
  }
  // Set before the search, so a listing that ends in no_voicing still carries the name; a name
  // that does not parse leaves the text empty.
  listing.chord_text = name.cp1251;
  listing.voicings = find_voicings(classic_chord_notes(parsed->tones), range).voicings;
  if (listing.voicings.empty()) listing.message = session_message::no_voicing;
  return listing;
}

}  // namespace zelkor
