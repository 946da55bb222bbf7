// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a change of shape.
#include "song/hand_move.h"

#include <algorithm>
#include <array>

namespace zelkor::song {
namespace {

// Where one finger presses: its fret and the strings it holds down, as bits (bit 0 string 1).
struct finger_place {
  int fret = 0;
  unsigned strings = 0;
};
using hand_places = std::array<finger_place, 4>;  // fingers 1..4

// Gathers strings finger by finger first, then lets the barres overwrite their finger's entry, so
// the order of the two loops matters. A finger that presses nothing keeps strings == 0, which
// move_cost reads as not down.
hand_places places_of(const shape& played) {
  hand_places places{};
  for (int s = 1; s <= played.frets.count; ++s) {
    const int finger = played.fingers[s - 1];
    const int fret = played.frets[s];
    if (finger < 1 || finger > 4 || fret < 1) continue;
    finger_place& place = places[finger - 1];
    // A finger listed on several frets is placed at the lowest of them; strings == 0 marks the
    // first one met.
    if (place.strings == 0 || fret < place.fret) place.fret = fret;
    place.strings |= 1u << (s - 1);
  }
  // A barre lies across every string from its first to its last, whatever frets stand above it.
  for (const std::optional<barre>& bar : {played.bar, played.second_bar}) {
    if (!bar) continue;
    // Bits first_string - 1 to strings - 1, so `strings` acts as the last string's number:
    // first_string 2 and strings 5 give 31 & ~1 = 30, strings 2 to 5.
    const unsigned under = ((1u << bar->strings) - 1) & ~((1u << (bar->first_string - 1)) - 1);
    // The finger indexes the array unchecked, so a barre must carry a finger from 1 to 4.
    places[static_cast<std::size_t>(bar->finger - 1)] = {bar->fret, under};
  }
  return places;
}

}  // namespace

bool sounds_open_string(const shape& played) {
  for (int s = 1; s <= played.frets.count; ++s) {
    if (played.frets[s] == 0) return true;
  }
  return false;
}

int hand_position(const shape& played) {
  int lowest = 0;
  int highest = 0;
  for (int s = 1; s <= played.frets.count; ++s) {
    const int fret = played.frets[s];
    if (fret < 1) continue;
    // 0 means no fretted string seen yet; a plain min would stay at 0.
    lowest = lowest == 0 ? fret : std::min(lowest, fret);
    highest = std::max(highest, fret);
  }
  if (lowest == 0) return 1;
  if (highest <= 4 && sounds_open_string(played)) return 1;
  return lowest;
}

hand_summary summarize(const shape& played) {
  hand_summary summary;
  summary.position = hand_position(played);
  const hand_places places = places_of(played);
  for (std::size_t f = 0; f < places.size(); ++f) {
    summary.finger_fret[f] = static_cast<std::uint8_t>(places[f].fret);
    summary.finger_strings[f] = static_cast<std::uint8_t>(places[f].strings);
  }
  // Every byte starts as muted, so muted strings and those past the instrument's count need no
  // further work.
  summary.frets = {~std::uint64_t{0}, ~std::uint64_t{0}};
  for (int s = 1; s <= played.frets.count; ++s) {
    const int fret = played.frets[s];
    // String 8 goes to word 0 at shift 56, string 9 to word 1 at shift 0.
    const std::size_t word = static_cast<std::size_t>(s - 1) / 8;
    const int shift = 8 * ((s - 1) % 8);
    if (fret == muted) continue;
    // The byte holds 0xFF until now, so it must be cleared before the fret is or-ed in.
    summary.frets[word] &= ~(std::uint64_t{0xFF} << shift);
    summary.frets[word] |= static_cast<std::uint64_t>(fret) << shift;
    // The top bit of the byte is where move_cost leaves its mark for equal frets; a string muted
    // in both shapes also compares equal, and the missing bit here keeps it from counting as a
    // held tone.
    summary.sounding[word] |= std::uint64_t{0x80} << shift;
  }
  return summary;
}

hand_lanes lanes_of(const hand_summary* shapes, std::size_t count) {
  hand_lanes lanes;
  // Shapes past move_lanes are dropped, so a longer list has to be passed in chunks.
  lanes.count = static_cast<int>(std::min(count, move_lanes));
  for (auto& string : lanes.frets) string.fill(0xFF);
  for (std::size_t j = 0; j < static_cast<std::size_t>(lanes.count); ++j) {
    const hand_summary& one = shapes[j];
    lanes.position[j] = static_cast<std::int16_t>(one.position);
    for (std::size_t f = 0; f < 4; ++f) {
      lanes.finger_fret[f][j] = one.finger_fret[f];
      lanes.finger_strings[f][j] = one.finger_strings[f];
    }
    for (std::size_t s = 0; s < lanes.frets.size(); ++s) {
      lanes.frets[s][j] = static_cast<std::int16_t>((one.frets[s / 8] >> (8 * (s % 8))) & 0xFF);
    }
  }
  return lanes;
}

int move_cost(const shape& from, const shape& to, const move_weights& w) {
  return move_cost(summarize(from), summarize(to), w);
}

}  // namespace zelkor::song
