// SPDX-License-Identifier: GPL-3.0-or-later
// The finder's hand on a chord box.
#include "export/fingered_box.h"

#include <optional>
#include <utility>

#include "export/unicode_text.h"
#include "voicing/hand.h"
#include "voicing/instrument_voicings.h"

namespace zelkor {
namespace {

bool fingering_refused(const std::optional<refusal>& why) {
  return why &&
         (why->reason == refusal_reason::bad_finger || why->reason == refusal_reason::bad_barre);
}

// `box` with the hand's fingers and its barre, laid from the barre's thinnest string with its
// finger. A second barre (the ring finger's over x35553's strings 2..4) shows as its finger's
// dots. The guitar's hand and any instrument's voicing carry both alike.
template <class box_type, class hand_type>
box_type with_hand(box_type box, const hand_type& hand) {
  box.fingers = hand.fingers;
  if (hand.bar) {
    box.bar = box_barre{hand.bar->fret, hand.bar->first_string, hand.bar->strings, hand.bar->finger};
  }
  return box;
}

}  // namespace

chord_box fingered_chord_box(std::string_view chord_text, const fingering& frets) {
  const chord_box box = plain_chord_box(chord_text, frets);
  const std::optional<hand_fingering> hand = finger_frets(frets);
  if (!hand) return box;
  const chord_box fingered = with_hand(box, *hand);
  // The hand's fingering is the finder's own; should the box ever read it otherwise, plain dots
  // are still right.
  return fingering_refused(check_chord_box(fingered)) ? box : fingered;
}

instrument_box fingered_instrument_box(std::string_view chord_text, const string_frets& frets,
                                       const instrument& strings, std::string capo_words) {
  instrument_box box;
  box.name = utf8_of_cp1251(first_chord_name(chord_text));
  box.frets = frets;
  box.capo_words = std::move(capo_words);
  const std::optional<instrument_voicing> hand = fingers_on(frets, strings);
  if (!hand) return box;
  const instrument_box fingered = with_hand(box, *hand);
  return check_chord_box(fingered) ? box : fingered;
}

}  // namespace zelkor
