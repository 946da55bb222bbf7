// SPDX-License-Identifier: GPL-3.0-or-later
// Plucked strings by the Karplus-Strong loop, tuned exactly with an all-pass fraction of a
// sample, and six of them mixed into a strum.
#include "sound/strum.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/instrument.h"

namespace zelkor {
namespace {

// A small generator of our own, so that every run and every machine plucks the same burst.
class noise {
 public:
  explicit noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  float next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// The burst that fills the string at the pluck: noise through two one-pole low-passes at
// about 2.5 kHz (a pick, not a blade), with a notch comb for plucking a seventh of the way from
// the bridge, its mean removed so that the string carries no offset.
std::vector<float> excitation(int period, std::uint32_t seed, double fundamental) {
  noise source(seed);
  std::vector<float> burst(static_cast<std::size_t>(period));
  const float soften = 0.3f;  // 1 - exp(-2 pi 2500 / 44100)
  float first = 0;
  float second = 0;
  for (float& x : burst) {
    first += soften * (source.next() - first);
    second += soften * (first - second);
    x = second;
  }
  const int pick = std::max(1, period / 7);
  for (int n = period - 1; n >= pick; --n) burst[n] -= burst[n - pick];
  double mean = 0;
  for (const float x : burst) mean += x;
  mean /= period;
  float peak = 0;
  for (float& x : burst) {
    x -= static_cast<float>(mean);
    peak = std::max(peak, std::abs(x));
  }
  if (peak > 0) {
    for (float& x : burst) x /= peak;
  }
  // The noise gives the fundamental whatever share chance leaves it (in one A minor the B
  // string's C came out 26 dB below the loudest string), and a low string's longer burst less
  // of a share than a high one's. Every string gets the same fundamental, so that each rings
  // at about the same loudness: the burst's first harmonic is set to a fixed amplitude, its
  // phase kept.
  const double step = 2 * std::numbers::pi / period;
  double re = 0;
  double im = 0;
  for (int n = 0; n < period; ++n) {
    re += burst[n] * std::cos(step * n);
    im -= burst[n] * std::sin(step * n);
  }
  re *= 2.0 / period;
  im *= 2.0 / period;
  const double amplitude = std::hypot(re, im);
  const double phase = amplitude > 1e-9 ? std::atan2(im, re) : 0.0;
  const double add_re = fundamental * std::cos(phase) - re;
  const double add_im = fundamental * std::sin(phase) - im;
  for (int n = 0; n < period; ++n) {
    burst[n] += static_cast<float>(add_re * std::cos(step * n) - add_im * std::sin(step * n));
  }
  return burst;
}

// Seconds for a string to die away by 60 dB: longer for the low strings, as on a guitar.
double ring_time(double frequency) {
  return std::clamp(3.5 * std::sqrt(110.0 / frequency), 1.2, 4.0);
}

// The fundamental's amplitude in a burst of peak about 1. A higher string loses its sound
// faster, both by its shorter ring and by the loop filter taking more of it each second, so
// it starts louder, with its pitch to the power 0.8: then every string of a chord rings within
// about 9 dB of the loudest over the strum's first second and a half, octaves doubled or not.
double fundamental_amplitude(double frequency) { return 0.5 * std::pow(frequency / 82.41, 0.8); }

}  // namespace

double frequency_of(note n) { return 440.0 * std::pow(2.0, (n.number - note_in(9, 4).number) / 12.0); }

double string_frequency(int string, int fret) {
  return frequency_of(standard_guitar.note_at(string, fret));
}

std::vector<float> pluck(double frequency, int length, std::uint32_t seed) {
  // The loop delays by `line` samples, one sample in its low-pass (1/4, 1/2, 1/4: the same
  // delay for every partial, so they stay harmonic) and `fraction` in the all-pass; together
  // exactly one period. The fraction is kept in 0.1..1.1, away from 0, where the all-pass
  // would ring. The low-pass takes the high partials away faster than the fundamental, as a
  // real string loses them.
  const double period = sound_sample_rate / frequency;
  const int line = static_cast<int>(std::floor(period - 1.1));
  const double fraction = period - 1 - line;
  const double allpass = (1 - fraction) / (1 + fraction);
  const double loss = std::pow(10.0, -3.0 / (frequency * ring_time(frequency)));

  std::vector<float> delay = excitation(line, seed, fundamental_amplitude(frequency));
  std::vector<float> out(static_cast<std::size_t>(std::max(0, length)));
  double before = 0;  // the samples read one and two steps before
  double before_that = 0;
  double allpass_in = 0;  // the all-pass filter's last input and output
  double allpass_out = 0;
  std::size_t at = 0;
  for (float& sample : out) {
    const double current = delay[at];
    const double smoothed = 0.25 * current + 0.5 * before + 0.25 * before_that;
    before_that = before;
    before = current;
    const double shifted = allpass * smoothed + allpass_in - allpass * allpass_out;
    allpass_in = smoothed;
    allpass_out = shifted;
    sample = static_cast<float>(current);
    delay[at] = static_cast<float>(loss * shifted);
    at = at + 1 == delay.size() ? 0 : at + 1;
  }
  return out;
}

std::optional<std::vector<std::int16_t>> strum(const fingering& frets) {
  string_frets six;
  six.count = string_count;
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] < muted || frets[s] > highest_sounding_fret) return std::nullopt;
    six[s] = frets[s];
  }
  return strum(six, standard_guitar);
}

std::optional<std::vector<std::int16_t>> strum(const string_frets& frets, const instrument& strings) {
  if (frets.count != strings.count) return std::nullopt;
  for (int s = 1; s <= frets.count; ++s) {
    if (frets[s] == muted) continue;
    if (frets[s] < 0 || frets[s] > highest_sounding_fret || !strings.has_fret(s, frets[s])) {
      return std::nullopt;
    }
  }
  std::vector<float> mix(strum_length, 0.0f);
  for (int s = frets.count; s >= 1; --s) {
    if (frets[s] == muted) continue;
    const int start = (frets.count - s) * strum_gap;
    const std::vector<float> string = pluck(frequency_of(strings.note_at(s, frets[s])),
                                            strum_length - start, static_cast<std::uint32_t>(s));
    for (std::size_t n = 0; n < string.size(); ++n) mix[start + n] += string[n];
  }
  // The last 30 ms fade out, so that the sound does not stop with a click.
  const int fade = strum_gap;
  for (int n = 0; n < fade; ++n) mix[strum_length - 1 - n] *= static_cast<float>(n) / fade;

  float peak = 0;
  for (const float x : mix) peak = std::max(peak, std::abs(x));
  const double scale = peak > 0 ? 0.7 * 32767 / peak : 0;
  std::vector<std::int16_t> samples(strum_length);
  for (int n = 0; n < strum_length; ++n) {
    samples[n] = static_cast<std::int16_t>(std::lround(mix[n] * scale));
  }
  return samples;
}

}  // namespace zelkor
