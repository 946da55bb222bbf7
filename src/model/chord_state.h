// The chord state: everything a run of the program knows about the chord on screen.
#pragma once

#include <array>
#include <string>

#include "model/pitch.h"
#include "model/quality.h"

namespace zelkor {

inline constexpr int muted = -1;

// Fret per string, string 1 (the thin E) first: -1 muted, 0 open, n pressed at fret n.
struct fingering {
  std::array<int, string_count> frets{};

  constexpr int& operator[](int string) { return frets[string - 1]; }        // string 1..6
  constexpr int operator[](int string) const { return frets[string - 1]; }  // string 1..6
  friend constexpr bool operator==(const fingering&, const fingering&) = default;
};

// Which tone (1 root, 2 third, 3 fifth, 4 top) each string plays, string 1 first.
using tone_choices = std::array<int, string_count>;

// Solfege name of each string's note (Windows-1251), string 1 first.
using note_name_list = std::array<std::string, string_count>;

// The Windows-1251 text shown and saved when a fingering forms no known chord.
inline constexpr const char* unknown_chord_text = "\xED\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xE5\xED";  // неизвестен

// The record the window edits. Default values are those of a freshly made window, before
// creation sets the start-up chord (see set_startup_chord).
struct chord_state {
  note_name_list note_names;
  std::string chord_text;  // Windows-1251
  fingering frets;
  tone_choices tone_choice{};
  int root_index = 0;  // root pitch as last parsed, before a following '#'
  chord_tones tones;
  bool need_layout = false;
  bool rebuild_pending = false;

  // The values the dialog's controls edit.
  int start_fret = 0;       // 0..9
  int show_incomplete = 0;  // 1 while "Показывать неполные аккорды" is ticked
  std::string chord_name;   // Windows-1251, as typed or picked
};

// Sets the chord every run starts with: A major on the first frets (0 2 2 2 0 0), chord text "A".
void set_startup_chord(chord_state& state);

// The note names that a fingering sounds; a muted string keeps its name from `previous`.
note_name_list names_for(const fingering& frets, const note_name_list& previous);

}  // namespace zelkor
