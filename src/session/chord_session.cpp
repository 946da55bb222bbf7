// SPDX-License-Identifier: GPL-3.0-or-later
// The edits both notations share, and making a session for a notation.
#include "session/chord_session.h"

#include "recognize/recognizer.h"
#include "session/classic_session.h"
#include "session/standard_session.h"
#include "voicing/instrument_voicings.h"

namespace zelkor {

// The two arrays count strings differently: frets are indexed from 1 and note names from 0, so
// string 1 has its fret at frets[1] and its name at note_names[0]. Places beyond the sixth string
// keep their default values.
strings_chord chord_session::on_strings() const {
  strings_chord shown;
  shown.frets.count = string_count;
  for (int s = 1; s <= string_count; ++s) {
    shown.frets[s] = chord_.frets[s];
    shown.note_names[static_cast<std::size_t>(s - 1)] = chord_.note_names[static_cast<std::size_t>(s - 1)];
  }
  return shown;
}

void chord_session::press(int string, int fret, const control_reader& read) {
  // The bound is the count of the instrument played, not six. A string outside it changes nothing,
  // and the controls are not read at all.
  if (string < 1 || string > strings().count) return;
  put_fret(string, fret);
  pressed(string, fret, read());
}

void chord_session::mute(int string, const control_reader& read) {
  if (string < 1 || string > strings().count) return;
  put_fret(string, muted);
  muted_string(string, read());
}

void chord_session::settle() { settle_chord_text(chord_.chord_text); }

void chord_session::name_fingering(const fingering& frets, const control_values& controls) {
  chord_.frets = frets;
  // names_for also takes the names from before the edit, so they must still be in chord_ when it
  // is called.
  chord_.note_names = names_for(frets, chord_.note_names);
  name_again(controls);
}

void chord_session::show_shape(std::string_view, const string_frets& frets,
                               const control_values& controls) {
  if (frets.count == string_count) name_fingering(guitar_fingering(frets), controls);
}

std::unique_ptr<chord_session> make_session(session_kind kind, standard::spelling how,
                                            const chord_session* before, const control_reader& read,
                                            fret_range neck) {
  if (kind == session_kind::standard) return make_standard_session(how, before, neck, {});
  if (before == nullptr) return std::make_unique<classic_session>();
  if (before->kind() == session_kind::standard) {
    // The cast rests on kind() alone: any class that answers standard here must be a
    // standard_session.
    const built_chord& carried = static_cast<const standard_session*>(before)->carried();
    // The chord as it was comes back when the fingering is as it left it.
    if (carried.frets == before->chord().frets) return std::make_unique<classic_session>(carried);
  }
  // The new session works on its own copy of the chord. A classic session before it also comes
  // this way, so its fingering is named again too.
  auto session = std::make_unique<classic_session>(before->chord());
  session->name_again(read());
  return session;
}

std::unique_ptr<chord_session> make_standard_session(standard::spelling how,
                                                     const chord_session* before, fret_range neck,
                                                     const guitar_setup& setup) {
  if (before != nullptr) {
    // The constructor takes the chord it is given as the carried one. When the session before was
    // itself standard, its older carried chord replaces that, so going from classic to standard,
    // to standard again and back to classic can still return the first classic chord.
    auto session = std::make_unique<standard_session>(before->chord(), how, neck, setup);
    if (before->kind() == session_kind::standard)
      session->keep_carried(static_cast<const standard_session*>(before)->carried());
    return session;
  }
  // The run starts from A, shown as the standard notation shows a chord.
  auto session = std::make_unique<standard_session>(startup_chord(), how, neck, setup);
  // Start fret 0 rules out no voicing, so the first of the list is shown. If the build fails, the
  // session keeps the fingering and name its constructor set.
  session->build({"A", "A"}, 0);
  return session;
}

}  // namespace zelkor
