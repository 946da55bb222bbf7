// SPDX-License-Identifier: GPL-3.0-or-later
// The chord in the program's own notation: built from its names by the builder, cycled among
// the four tones it was built from, named by the recognizer.
#pragma once

#include "session/chord_session.h"

namespace zelkor {

class classic_session final : public chord_session {
 public:
  // The start-up chord, A major on the first frets.
  classic_session();
  explicit classic_session(built_chord chord) : chord_session(std::move(chord)) {}

  session_kind kind() const override { return session_kind::classic; }
  // The name as typed becomes the chord text: build("am7x", 0) => 0 1 0 2 0 0, "am7x".
  build_outcome build(typed_name name, int start_fret) override;
  // Among the built chord's tones at frets 0..11, whatever the start fret and the clicks.
  void cycle(int string) override;
  void name_again(const control_values& controls) override;
  std::vector<std::string> chord_box_entries() const override;  // the 192 names
  voicing_listing list_voicings(typed_name name, fret_range range) const override;

 private:
  void pressed(int string, int fret, const control_values& controls) override;
  void muted_string(int string, const control_values& controls) override;
};

}  // namespace zelkor
