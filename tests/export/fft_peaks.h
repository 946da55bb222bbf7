// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: the spectrum of a stretch of samples and its peaks, by an FFT of our own.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zelkor_test {

struct spectral_peak {
  double frequency;  // hertz, between bins by a parabola through the log magnitudes
  double level;      // dB below the strongest peak of the stretch (0 for that one)
};

// The peaks of `samples` (a power-of-two count) under a Blackman window, strongest first,
// down to `floor_db` below the strongest; none for silence.
std::vector<spectral_peak> spectral_peaks(std::span<const std::int16_t> samples, int sample_rate,
                                          double floor_db);

}  // namespace zelkor_test
