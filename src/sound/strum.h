// SPDX-License-Identifier: GPL-3.0-or-later
// The sound of a fingering: six plucked strings strummed from the low E up.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/chord.h"
#include "model/instrument.h"

namespace zelkor {

inline constexpr int sound_sample_rate = 44100;                  // samples a second
inline constexpr int strum_length = 2 * sound_sample_rate;       // two seconds
inline constexpr int strum_gap = 30 * sound_sample_rate / 1000;  // 30 ms between two strings
inline constexpr int highest_sounding_fret = 24;

// The pitch a string sounds at a fret, in hertz, from A4 = 440 Hz in equal temperament:
// string_frequency(6, 0) == 82.41 (E2), string_frequency(1, 0) == 329.63 (E4),
// string_frequency(5, 12) == 220.
double string_frequency(int string, int fret);

// The sample at which string 1..6 is plucked: string 6 at 0, string 5 one gap later, ...
// string 1 five gaps (150 ms) in. A muted string keeps its place in the stroke and stays silent.
constexpr int pluck_start(int string) { return (string_count - string) * strum_gap; }

// One plucked string of `frequency` hertz, `length` samples from the pluck, peak about 1; the
// same seed gives the same noise burst and so the same samples.
std::vector<float> pluck(double frequency, int length, std::uint32_t seed);

// The strum as 16-bit samples at 44.1 kHz, two seconds, its loudest sample at 70 % of full
// scale (silence when every string is muted); nullopt when a fret is neither muted nor 0..24.
std::optional<std::vector<std::int16_t>> strum(const fingering& frets);

// The strum on any instrument: its strings plucked in turn from the lowest in its list (a
// ukulele's re-entrant G first, as a stroke across the strings goes), each at the pitch the
// instrument gives its fret (a capo included), 30 ms apart; nullopt when a fret is none of the
// string's.
std::optional<std::vector<std::int16_t>> strum(const string_frets& frets, const instrument& strings);

// The pitch in hertz of a note: frequency_of(A4) == 440.
double frequency_of(note n);

}  // namespace zelkor
