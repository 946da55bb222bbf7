// SPDX-License-Identifier: GPL-3.0-or-later
// A progression strummed beat by beat, mixed a beat at a time.
#include "sound/progression_sound.h"

#include <algorithm>
#include <cmath>

#include "sound/strum.h"
#include "sound/wav.h"

namespace zelkor {
namespace {

constexpr int damping = 5 * sound_sample_rate / 1000;  // a string stopped dies away in 5 ms

// Adds one plucked string to `mix`, whose sample 0 is sample `base` of the progression.
void add_string(std::vector<float>& mix, long long base, int string, int fret, long long start,
                long long end, bool damped, std::uint32_t seed) {
  const int length = static_cast<int>(end - start);
  std::vector<float> sound = pluck(string_frequency(string, fret), length, seed);
  if (damped) {
    const int fade = std::min(damping, length);
    for (int n = 0; n < fade; ++n) sound[length - 1 - n] *= static_cast<float>(n) / fade;
  }
  const auto from = static_cast<std::size_t>(start - base);
  if (mix.size() < from + sound.size()) mix.resize(from + sound.size(), 0.0f);
  for (std::size_t n = 0; n < sound.size(); ++n) mix[from + n] += sound[n];
}

// The strings of `chord` plucked on beat `beat`, each until `until(string)`.
template <typename until_fn>
void add_beat(std::vector<float>& mix, long long base, const fingering& chord, long long beat_start,
              long long beat, until_fn until) {
  for (int s = string_count; s >= 1; --s) {
    if (chord[s] == muted) continue;
    const long long start = beat_start + pluck_start(s);
    const auto [end, damped] = until(s);
    if (end <= start) continue;
    add_string(mix, base, s, chord[s], start, end, damped,
               static_cast<std::uint32_t>(s + 7 * (beat % 64)));
  }
}

}  // namespace

std::optional<std::vector<std::int16_t>> strum_progression(std::span<const fingering> chords,
                                                           int tempo) {
  if (tempo < slowest_tempo || tempo > fastest_tempo) return std::nullopt;
  for (const fingering& chord : chords) {
    for (int s = 1; s <= string_count; ++s) {
      if (chord[s] < muted || chord[s] > highest_sounding_fret) return std::nullopt;
    }
  }
  const long long total = progression_length(chords.size(), tempo);
  if (total > static_cast<long long>(longest_progression_seconds) * sound_sample_rate) {
    return std::nullopt;
  }
  const long long beat = beat_length(tempo);
  const long long beats = static_cast<long long>(chords.size()) * beats_per_chord;

  // Mixed a beat at a time, each finished stretch handed to `take`: twice, first for the
  // loudest sample, then with the one gain that puts it at 70 % of full scale.
  auto render = [&](auto take) {
    std::vector<float> mix;  // from sample `base` on
    long long base = 0;
    auto flush = [&](long long upto) {  // everything before `upto` is mixed for good
      const long long count = std::min<long long>(upto - base, static_cast<long long>(mix.size()));
      take(base, std::span<const float>(mix.data(), static_cast<std::size_t>(std::max<long long>(count, 0))));
      mix.erase(mix.begin(), mix.begin() + std::max<long long>(count, 0));
      base = upto;
    };
    for (long long b = 0; b < beats; ++b) {
      const long long beat_start = b * beat;
      flush(beat_start);
      const fingering& chord = chords[b / beats_per_chord];
      const bool last = b + 1 == beats;
      add_beat(mix, base, chord, beat_start, b, [&](int s) {
        if (last) return std::pair<long long, bool>{total, false};
        return std::pair<long long, bool>{beat_start + beat + pluck_start(s), true};
      });
    }
    flush(total);
  };
  float loudest = 0;
  render([&](long long, std::span<const float> part) {
    for (const float x : part) loudest = std::max(loudest, std::abs(x));
  });
  const double gain = loudest > 0 ? 0.7 * 32767 / loudest : 0;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(total), 0);
  render([&](long long from, std::span<const float> part) {
    for (std::size_t n = 0; n < part.size(); ++n) {
      samples[static_cast<std::size_t>(from) + n] = static_cast<std::int16_t>(std::lround(part[n] * gain));
    }
  });
  // The last 30 ms fade out, so that the sound does not stop with a click.
  const long long fade = std::min<long long>(strum_gap, total);
  for (long long n = 0; n < fade; ++n) {
    auto& s = samples[static_cast<std::size_t>(total - 1 - n)];
    s = static_cast<std::int16_t>(std::lround(s * static_cast<double>(n) / fade));
  }
  return samples;
}

std::optional<std::string> progression_wav(std::span<const fingering> chords, int tempo) {
  const auto samples = strum_progression(chords, tempo);
  if (!samples) return std::nullopt;
  return wav_file(*samples, sound_sample_rate);
}

}  // namespace zelkor
