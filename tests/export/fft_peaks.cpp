// SPDX-License-Identifier: GPL-3.0-or-later
// An iterative radix-2 FFT and a peak picker for the sound tests.
#include "export/fft_peaks.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

namespace zelkor_test {
namespace {

// Finds the spectral peaks of a block of samples. spectral_peaks windows the samples into a
// complex array, fft transforms that array in place, and the lower half of the bins is searched
// for local maxima. fft checks nothing itself: its reordering and butterflies hold only for a
// power-of-two length, which spectral_peaks enforces first.
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    // Adds one to j with the carry running downwards from the top bit, so j is i with its bits
    // reversed: for n = 8 it goes 4, 2, 6, 1, 5, 3, 7.
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    // Swapping only when i < j keeps a pair from being swapped back later.
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t start = 0; start < n; start += len) {
      std::complex<double> w(1);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const auto u = a[start + k];
        const auto v = a[start + k + len / 2] * w;
        a[start + k] = u + v;
        a[start + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace

std::vector<spectral_peak> spectral_peaks(std::span<const std::int16_t> samples, int sample_rate,
                                          double floor_db) {
  const std::size_t n = samples.size();
  if (n < 8 || (n & (n - 1)) != 0) throw std::invalid_argument("not a power of two");
  std::vector<std::complex<double>> a(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1);
    const double blackman = 0.42 - 0.5 * std::cos(t) + 0.08 * std::cos(2 * t);
    a[i] = samples[i] * blackman;
  }
  fft(a);
  std::vector<double> db(n / 2);
  double top = 0;
  for (std::size_t k = 0; k < n / 2; ++k) {
    const double magnitude = std::abs(a[k]);
    db[k] = 20 * std::log10(magnitude + 1e-9);
    top = std::max(top, magnitude);
  }
  std::vector<spectral_peak> peaks;
  // Silence leaves here, before log10 could be given a zero.
  if (top < 1e-6) return peaks;
  const double top_db = 20 * std::log10(top);
  for (std::size_t k = 1; k + 1 < n / 2; ++k) {
    // Strict on the left only, so two equal neighbouring bins give one peak, and the divisor below
    // is always negative, never zero.
    if (db[k] <= db[k - 1] || db[k] < db[k + 1] || db[k] - top_db < floor_db) continue;
    // Leans towards the louder neighbour: 6 dB down on the left and 12 on the right give 0.5 * 6 /
    // -18, about -0.17 bins.
    const double shift = 0.5 * (db[k - 1] - db[k + 1]) / (db[k - 1] - 2 * db[k] + db[k + 1]);
    peaks.push_back(
        {(static_cast<double>(k) + shift) * sample_rate / static_cast<double>(n), db[k] - top_db});
  }
  std::sort(peaks.begin(), peaks.end(),
            [](const spectral_peak& a, const spectral_peak& b) { return a.level > b.level; });
  return peaks;
}

}  // namespace zelkor_test
