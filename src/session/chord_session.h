// SPDX-License-Identifier: GPL-3.0-or-later
// The chord the user is editing, and every edit the window and zelkor-cli make on it: building
// it from a name and a start fret, pressing, muting and cycling a string, stepping through its
// voicings, spelling and naming it again. Each edit leaves plain values (frets, note names,
// fingers, barre, the chord text) for the front end to show, and tells what went wrong as a
// code that the front end words in its own language.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/chord.h"
#include "model/instrument.h"
#include "standard/symbol.h"
#include "voicing/voicing.h"

namespace zelkor {

// What an edit reads from the window's controls, or from the command line's options.
struct control_values {
  int start_fret = 0;            // 0..9
  bool show_incomplete = false;  // "Показывать неполные аккорды" is ticked
};

// Reads the controls at the moment an edit's order asks for it.
using control_reader = std::function<control_values()>;

// A chord name as typed, in both encodings; each notation reads the one it speaks.
struct typed_name {
  std::string_view cp1251;  // the program's own names ("am7", "H"): Windows-1251
  std::string_view utf8;    // lead-sheet symbols, which may hold signs beyond the code page (B♭)
};

// What went wrong, for the front end to word.
enum class session_message {
  none,
  not_a_chord_name,         // the program's own parser refused the name (parse_failure_message)
  not_a_symbol,             // no chord symbol: `refused` says which part
  no_voicing,               // no hand plays the chord on the neck
  nothing_from_start_fret,  // every voicing frets a note below the start fret
};

struct build_outcome {
  session_message message = session_message::none;
  standard::symbol_error refused;  // for not_a_symbol
  std::string suggestion;          // for not_a_symbol: the nearest known symbol, UTF-8, or ""
  std::string chord;               // the symbol as spelled (ASCII), for the voicing messages
  int start_fret = 0;              // as the build read it
  bool built() const { return message == session_message::none; }
};

// The voicings of a name on a range of frets, best first, for the voicings command.
struct voicing_listing {
  session_message message = session_message::none;
  standard::symbol_error refused;  // for not_a_symbol
  std::string chord_text;          // Windows-1251: the name as typed, or the symbol as spelled
  std::vector<voicing> voicings;   // empty unless message is none
};

// The finger on each string and the barre, as a chord diagram marks them.
struct hand_shape {
  // String 1 first, as many as the instrument has strings; 0: no number (open, muted, or no
  // hand plays the fingering).
  std::array<int, most_strings> fingers{};
  std::optional<barre> bar;
};

// Which voicing of the list is on screen: number 2 of 11.
struct voicing_position {
  std::size_t number = 0;  // 1-based
  std::size_t count = 0;
  bool full = false;  // a full shape: every tone the chord needs, on four strings or more
};

// One voicing of the list as a chord box shows it.
struct voicing_box {
  std::string name;  // the symbol as spelled, ASCII
  fingering frets;   // on a six-string guitar
  bool partial = false;       // not a full shape (voicing_position::full), as the chord line says
  note_name_list note_names;  // Windows-1251, "" for a muted string; on a six-string guitar
  // The same on any instrument's strings, as many as it has.
  string_frets on_strings;
  std::array<std::string, most_strings> notes_on_strings;
};

// The chord on the strings of the instrument it is played on: the fret and the note name of
// each, string 1 (the highest in the instrument's list) first.
struct strings_chord {
  string_frets frets;
  std::array<std::string, most_strings> note_names;  // Windows-1251
};

enum class session_kind {
  classic,   // the program's own names and its builder
  standard,  // lead-sheet symbols and the voicing finder
};

class chord_session {
 public:
  virtual ~chord_session() = default;

  virtual session_kind kind() const = 0;

  // The chord as the last edit left it: fingering, note names and chord text (Windows-1251).
  // On an instrument of other than six strings, only its chord text is the chord on screen.
  const built_chord& chord() const { return chord_; }
  // The instrument the chord is played on, as it sounds (a capo on), and the chord on its
  // strings: the six-string guitar's chord() unless the standard notation plays another.
  virtual const instrument& strings() const { return standard_guitar; }
  virtual strings_chord on_strings() const;

  // Builds the chord named `name` from `start_fret`. On a failure the chord stays as it was.
  virtual build_outcome build(typed_name name, int start_fret) = 0;

  // Presses string 1..6 (or 1..count of the instrument) at `fret` (0 opens it) or mutes it,
  // and names the chord again. The
  // string takes its fret before the controls are read, so that whatever the reading shows
  // (the message about a bad start fret, and the picture beneath it) already has the new fret.
  void press(int string, int fret, const control_reader& read);
  void mute(int string, const control_reader& read);

  // Moves string 1..6 to its next chord tone; the chord text stays.
  virtual void cycle(int string) = 0;

  // Names the fingering again, as the check box "Показывать неполные аккорды" asks.
  virtual void name_again(const control_values& controls) = 0;

  // A right click beside the board: a typed name's final comma goes ("Am," shows Am), an empty
  // text becomes "неизвестен".
  void settle();

  // Puts `frets` on the strings and names them, as zelkor-cli's name command does; an
  // instrument of other than six strings keeps its own.
  virtual void name_fingering(const fingering& frets, const control_values& controls);

  // Puts `frets` (one per string of the instrument played, from the capo) on the strings as a
  // shape of the chord `symbol` (a lead-sheet symbol, ASCII, as the strings sound): where the
  // notation lists voicings, the list becomes that chord's, with this shape on screen when the
  // list holds it; where the symbol is none, the list goes. Otherwise, and in the program's own
  // notation, the fingering is named as name_fingering names it. Frets of another number of
  // strings go on no strings. A song's G box 320003 → G's voicings, the first on screen.
  virtual void show_shape(std::string_view symbol, const string_frets& frets,
                          const control_values& controls);

  // The highest start fret a build takes: 9 in the program's own notation.
  virtual int highest_start_fret() const { return 9; }

  // Whether this notation steps through a list of voicings, and whether it holds one now.
  virtual bool offers_voicings() const { return false; }
  virtual bool has_list() const { return false; }
  // The next (+1) or previous (-1) voicing of the list, round at either end.
  virtual void step(int /*by*/) {}
  // The voicings of the list, each as its chord box shows it, and putting one on screen.
  virtual std::size_t voicing_count() const { return 0; }
  virtual voicing_box box_of(std::size_t /*index*/) const { return {}; }
  virtual void show_voicing(std::size_t /*index*/) {}
  // Changes whenever the list or how it is spelled changes.
  virtual std::size_t list_version() const { return 0; }
  // The whole list of voicings (their fragments too) or the list a guitarist reads, without
  // the fragments of shapes listed before them; true when the list changed. The shape on
  // screen stays on screen when the new list holds it.
  virtual bool set_whole_list(bool /*whole*/) { return false; }

  // Whether roots are spelled as the window's choice of sharps or flats says.
  virtual bool follows_spelling() const { return false; }
  // Spells the chord again; true when the chord box's names change with the spelling.
  virtual bool respell(standard::spelling /*how*/) { return false; }

  // Whether the chord box takes the signs of lead sheets beyond the code page (♯ ♭ − Δ ø).
  virtual bool reads_lead_sheet_signs() const { return false; }

  // The chord-diagram marks of the fingering on screen; none for the program's plain marks.
  virtual std::optional<hand_shape> diagram() const { return std::nullopt; }
  // Whether one hand can hold the fingering on screen.
  virtual bool hand_can_hold() const { return true; }
  // Which voicing of the list is on screen, while one is.
  virtual std::optional<voicing_position> position() const { return std::nullopt; }

  // The names the chord box lists, Windows-1251.
  virtual std::vector<std::string> chord_box_entries() const = 0;
  // Where each group of the list (one a root) begins; none when the list is not grouped.
  virtual std::vector<std::size_t> chord_box_group_starts() const { return {}; }
  // Whether the chord box completes a name as it is typed.
  virtual bool completes_names() const { return false; }

  // Every voicing of `name` on `range`, best first; the chord on screen stays as it is.
  virtual voicing_listing list_voicings(typed_name name, fret_range range) const = 0;

 protected:
  chord_session() = default;
  explicit chord_session(built_chord chord) : chord_(std::move(chord)) {}

  // Gives the string its fret (muted for a mute) before the controls are read.
  virtual void put_fret(int string, int fret) { chord_.frets[string] = fret; }
  // The rest of a press or a mute, once the string has its fret and the controls are read.
  virtual void pressed(int string, int fret, const control_values& controls) = 0;
  virtual void muted_string(int string, const control_values& controls) = 0;

  built_chord chord_;
};

// A session of `kind`. With no session before it, it holds the start-up chord: A major (in the
// standard notation, A shown as its best voicing). After `before`, it keeps the fingering:
// the standard notation names it anew; the program's own gets back its chord as it left it
// when the fingering is unchanged, else names the fingering with the controls as `read` gives
// them. `neck` is the frets the standard notation lists voicings on.
std::unique_ptr<chord_session> make_session(session_kind kind, standard::spelling how,
                                            const chord_session* before, const control_reader& read,
                                            fret_range neck);

}  // namespace zelkor
