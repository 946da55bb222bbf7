// SPDX-License-Identifier: GPL-3.0-or-later
// The sound of a progression: each chord strummed on every beat of its bar.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/chord.h"
#include "model/instrument.h"

namespace zelkor {

inline constexpr int default_tempo = 90;  // beats a minute
inline constexpr int slowest_tempo = 20;
inline constexpr int fastest_tempo = 400;
inline constexpr int beats_per_chord = 4;
inline constexpr int longest_progression_seconds = 30 * 60;

// Samples from one beat to the next at `tempo` beats a minute: 29,400 at 90.
constexpr int beat_length(int tempo) { return (60 * 44100 + tempo / 2) / tempo; }

// The progression's length in samples: four beats a chord and a second after the last beat
// for the last strum to ring.
constexpr long long progression_length(std::size_t chords, int tempo) {
  return static_cast<long long>(chords) * beats_per_chord * beat_length(tempo) + 44100;
}

// Each chord strummed down on each of its four beats, every string plucked in turn from the
// lowest as in a single strum; a string rings until it is plucked again or, muted in the
// next chord, until the next beat's stroke reaches it, and then dies away in 5 ms. One gain
// for the whole progression puts its loudest sample at 70 % of full scale. nullopt when
// a fret is off the neck, the tempo lies outside 20..400, or the progression would last longer
// than 30 minutes.
std::optional<std::vector<std::int16_t>> strum_progression(std::span<const fingering> chords,
                                                           int tempo = default_tempo);

// The same on any instrument, its strings plucked from the lowest in its list, the frets
// counted from a capo at `capo` (0 for none).
std::optional<std::vector<std::int16_t>> strum_progression(std::span<const string_frets> chords,
                                                           const instrument& strings, int capo,
                                                           int tempo = default_tempo);

// The same as a WAV file, 44.1 kHz 16-bit mono.
std::optional<std::string> progression_wav(std::span<const fingering> chords,
                                           int tempo = default_tempo);
std::optional<std::string> progression_wav(std::span<const string_frets> chords,
                                           const instrument& strings, int capo,
                                           int tempo = default_tempo);

}  // namespace zelkor
