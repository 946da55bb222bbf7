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
void add_string(std::vector<float>& mix, long long base, double frequency, long long start,
                long long end, bool damped, std::uint32_t seed) {
  const int length = static_cast<int>(end - start);
  std::vector<float> sound = pluck(frequency, length, seed);
  if (damped) {
    const int fade = std::min(damping, length);
    for (int n = 0; n < fade; ++n) sound[length - 1 - n] *= static_cast<float>(n) / fade;
  }
  const auto from = static_cast<std::size_t>(start - base);
  if (mix.size() < from + sound.size()) mix.resize(from + sound.size(), 0.0f);
  for (std::size_t n = 0; n < sound.size(); ++n) mix[from + n] += sound[n];
}

// When string 1..count is plucked in a stroke from the lowest string: 30 ms apart.
long long stroke_start(int string, int count) {
  return static_cast<long long>(count - string) * strum_gap;
}

// The strings of `chord` plucked on beat `beat`, each until `until(string)`.
template <typename until_fn>
void add_beat(std::vector<float>& mix, long long base, const string_frets& chord,
              const instrument& strings, int capo, long long beat_start, long long beat,
              until_fn until) {
  for (int s = chord.count; s >= 1; --s) {
    if (chord[s] == muted) continue;
    const long long start = beat_start + stroke_start(s, chord.count);
    const auto [end, damped] = until(s);
    if (end <= start) continue;
    const double frequency = frequency_of(strings.note_at(s, chord[s] + capo));
    add_string(mix, base, frequency, start, end, damped,
               static_cast<std::uint32_t>(s + 7 * (beat % 64)));
  }
}

}  // namespace

std::optional<std::vector<std::int16_t>> strum_progression(std::span<const fingering> chords,
                                                           int tempo) {
  std::vector<string_frets> on_strings;
  for (const fingering& chord : chords) {
    string_frets frets;
    frets.count = string_count;
    for (int s = 1; s <= string_count; ++s) frets[s] = chord[s];
    on_strings.push_back(frets);
  }
  return strum_progression(on_strings, standard_guitar, 0, tempo);
}

std::optional<std::vector<std::int16_t>> strum_progression(std::span<const string_frets> chords,
                                                           const instrument& strings, int capo,
                                                           int tempo) {
  if (tempo < slowest_tempo || tempo > fastest_tempo) return std::nullopt;
  if (capo < 0 || capo > strings.fret_count) return std::nullopt;
  for (const string_frets& chord : chords) {
    if (chord.count != strings.count) return std::nullopt;
    for (int s = 1; s <= chord.count; ++s) {
      if (chord[s] < muted || (chord[s] != muted && chord[s] + capo > strings.fret_count)) {
        return std::nullopt;
      }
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
      const string_frets& chord = chords[static_cast<std::size_t>(b / beats_per_chord)];
      const bool last = b + 1 == beats;
      add_beat(mix, base, chord, strings, capo, beat_start, b, [&](int s) {
        if (last) return std::pair<long long, bool>{total, false};
        return std::pair<long long, bool>{beat_start + beat + stroke_start(s, chord.count), true};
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

std::optional<std::string> progression_wav(std::span<const string_frets> chords,
                                           const instrument& strings, int capo, int tempo) {
  const auto samples = strum_progression(chords, strings, capo, tempo);
  if (!samples) return std::nullopt;
  return wav_file(*samples, sound_sample_rate);
}

}  // namespace zelkor
