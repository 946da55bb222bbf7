// SPDX-License-Identifier: GPL-3.0-or-later
// The chord in the standard notation: a lead-sheet symbol, the finder's voicings of it on the
// neck, which of them is on screen, and the tones that cycling moves among.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/instrument.h"
#include "session/chord_session.h"
#include "voicing/instrument_voicings.h"

namespace zelkor {

// A note name spelled with letters ("Bb", "E#", "G") in the program's solfege, Windows-1251:
// "Сиb", "Ми#", "Соль"; "" stays "".
std::string solfege_text(std::string_view latin);

// The ranked standard names of a fingering, or "неизвестен" (Windows-1251) when none fits.
std::string standard_chord_text(const fingering& frets, standard::spelling how);

// The instrument the chords are found and named on: its strings as tuned, lowest string first
// (the six-string guitar unless another is chosen), and a capo (0 for none) over every string
// or over those of `capo_strings` (bit n - 1 for string n; 0 for all of them), the frets then
// counted from the capo.
struct guitar_setup {
  instrument tuning = standard_guitar;
  int capo = 0;
  unsigned capo_strings = 0;
  // The instrument preset the strings are of, by its name ("guitar", "ukulele", ...): a
  // ukulele and a baritone ukulele differ by their tuning only.
  std::string_view preset = "guitar";
  bool is_standard() const { return tuning == standard_guitar && capo == 0; }
  // The strings as they sound with the capo on.
  instrument played() const;
  friend bool operator==(const guitar_setup&, const guitar_setup&) = default;
};

class standard_session final : public chord_session {
 public:
  // Takes over `chord`'s fingering and tones and names the fingering anew; the chord as it came
  // is kept for the way back (carried()).
  standard_session(const built_chord& chord, standard::spelling how, fret_range neck,
                   const guitar_setup& setup = {});

  session_kind kind() const override { return session_kind::standard; }

  // The symbol's voicings on the neck in the finder's order, and on screen its entry for the
  // start fret: the first whose fretted notes all lie at or above it (open strings may ring).
  // The chord text becomes the spelled symbol.
  build_outcome build(typed_name name, int start_fret) override;
  // The next tone of the symbol shown that the string reaches within the hand's reach of the
  // other fretted strings (an open string is always in reach), and only where no tone is in
  // reach the next one at its lowest fret; without a symbol shown, the tones of the chord taken
  // over. The fingering is named again.
  void cycle(int string) override;
  // The ranked standard names. The note names follow the spelling by degree of the chord on
  // screen (the symbol shown, or the first of the ranked names), in the choice of sharps or
  // flats where no chord fixes them; a muted string shows no note name.
  void name_again(const control_values& controls) override;
  bool hand_can_hold() const override;

  int highest_start_fret() const override { return 12; }
  bool offers_voicings() const override { return true; }
  bool has_list() const override { return !found_.empty(); }
  void step(int by) override;
  std::size_t voicing_count() const override { return found_.size(); }
  voicing_box box_of(std::size_t index) const override;
  void show_voicing(std::size_t index) override;
  void show_shape(std::string_view symbol, const string_frets& frets,
                  const control_values& controls) override;
  std::size_t list_version() const override { return list_version_; }
  // The whole list until told otherwise, as zelkor-cli build --standard lists it. Where the
  // new list does not hold the shape on screen, the nearest shape ranked before it that the
  // new list holds is shown instead: the one it is a fragment of.
  bool set_whole_list(bool whole) override;
  bool follows_spelling() const override { return true; }
  bool respell(standard::spelling how) override;
  bool reads_lead_sheet_signs() const override { return true; }
  // The voicing's own fingers while it is on screen, otherwise what a hand would use, or no
  // numbers when no hand can press the fingering.
  std::optional<hand_shape> diagram() const override;
  std::optional<voicing_position> position() const override;
  // The 12 roots with the everyday types, spelled as chosen.
  std::vector<std::string> chord_box_entries() const override;
  std::vector<std::size_t> chord_box_group_starts() const override;
  bool completes_names() const override { return true; }
  voicing_listing list_voicings(typed_name name, fret_range range) const override;

  // The list on a six-string instrument (empty on any other), and on any instrument.
  const std::vector<voicing>& voicings() const { return voicings_; }
  const std::vector<instrument_voicing>& found() const { return found_; }
  const instrument& strings() const override { return played_; }
  strings_chord on_strings() const override { return shown_; }
  void name_fingering(const fingering& frets, const control_values& controls) override;
  std::size_t current() const { return current_; }
  // The start fret a guitarist gives the fingering on screen: the nut (0) for a shape in the
  // open position (an open string rings, nothing is pressed above the 4th fret), else the
  // fret the hand is at, the lowest it presses; never above the highest start fret. A build of
  // the symbol from there brings a voicing of the list back unless one ranked before it lies
  // as high on the neck.
  int shown_start_fret() const;
  const standard::chord_symbol& symbol() const { return symbol_; }
  // The symbol's tones (see standard::symbol_tones) and, per string, the 1-based index of the
  // tone it sounds (0: muted or no tone of the symbol).
  const std::vector<int>& tones() const { return tones_; }
  const std::array<int, most_strings>& choices() const { return choice_; }
  standard::spelling spelling() const { return spelling_; }
  const guitar_setup& setup() const { return setup_; }
  // The strings as they sound with the capo on, the frets counted from it.
  const instrument& played() const { return played_; }
  // The chord as it was taken over.
  const built_chord& carried() const { return carried_; }
  // Another chord to go back to: a session that took over from a standard session of another
  // tuning keeps that one's.
  void keep_carried(const built_chord& chord) { carried_ = chord; }

 private:
  void put_fret(int string, int fret) override;
  void pressed(int string, int fret, const control_values& controls) override;
  void muted_string(int string, const control_values& controls) override;
  void put_on_screen();
  void name_notes();
  std::array<std::string, most_strings> notes_of(
      const string_frets& frets, const std::optional<standard::chord_symbol>& chord) const;
  void take_tones_of_the_chord();
  int pitch_class_at(int string, int fret) const;
  int lowest_fret_sounding(int string, int pitch_class) const;
  std::string chord_text_of(const string_frets& frets) const;
  // The voicings on the instrument, and the same as the guitar's six strings where it has six.
  struct found_list {
    std::vector<instrument_voicing> on_strings;
    std::vector<voicing> on_guitar;
  };
  found_list voicings_of(const chord_notes& chord, fret_range range, voicing_list list) const;
  void take_list(found_list found);
  // The six-string guitar's chord follows the strings.
  void follow_strings();
  bool six_strings() const { return played_.count == string_count; }

  standard::spelling spelling_;
  fret_range neck_;
  guitar_setup setup_;
  instrument played_;  // the tuning as it sounds with the capo on
  built_chord carried_;
  standard::chord_symbol symbol_;
  std::vector<int> tones_;         // symbol_tones(symbol_)
  strings_chord shown_;            // the chord on the instrument's strings
  std::vector<voicing> voicings_;  // empty until a symbol is shown; six strings only
  std::vector<instrument_voicing> found_;  // the same list on any instrument
  std::size_t current_ = 0;
  std::size_t list_version_ = 0;
  voicing_list list_ = voicing_list::every;
  bool on_screen_ = false;                  // the fingering shown is voicings_[current_]
  std::array<int, most_strings> choice_{};  // per string, 1-based into tones_; 0: none
};

// make_session's standard session on the guitar as `setup` tunes it: after `before`, its
// fingering named anew; with none, A at its best voicing.
std::unique_ptr<chord_session> make_standard_session(standard::spelling how,
                                                     const chord_session* before, fret_range neck,
                                                     const guitar_setup& setup);

}  // namespace zelkor
