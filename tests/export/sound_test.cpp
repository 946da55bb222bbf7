// SPDX-License-Identifier: GPL-3.0-or-later
// The strum as a WAV file: its header, when each string starts, and, by an FFT of our own,
// that every sounding string rings at its pitch and a muted string adds nothing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "export/export_formats.h"
#include "export/fft_peaks.h"
#include "model/tunings.h"
#include "standard/fingering_word.h"
#include "sound/strum.h"
#include "sound/wav.h"

namespace zelkor {
namespace {

using zelkor_test::spectral_peak;
using zelkor_test::spectral_peaks;
constexpr int x = muted;

std::uint32_t u32_at(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}
std::uint16_t u16_at(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

// The samples of a WAV file as a reader of the format sees them, after checking its header.
std::vector<std::int16_t> decode_wav(const std::string& file) {
  EXPECT_EQ(file.substr(0, 4), "RIFF");
  EXPECT_EQ(u32_at(file, 4), file.size() - 8);
  EXPECT_EQ(file.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32_at(file, 16), 16u);
  EXPECT_EQ(u16_at(file, 20), 1) << "PCM";
  EXPECT_EQ(u16_at(file, 22), 1) << "mono";
  EXPECT_EQ(u32_at(file, 24), 44100u);
  EXPECT_EQ(u32_at(file, 28), 88200u) << "bytes a second";
  EXPECT_EQ(u16_at(file, 32), 2) << "bytes a sample";
  EXPECT_EQ(u16_at(file, 34), 16) << "bits";
  EXPECT_EQ(file.substr(36, 4), "data");
  const std::uint32_t size = u32_at(file, 40);
  EXPECT_EQ(size, file.size() - 44);
  std::vector<std::int16_t> samples(size / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(u16_at(file, 44 + 2 * i));
  }
  return samples;
}

// Peaks of the stretch from 0.2 s, when every string has been plucked, for about 1.5 s.
std::vector<spectral_peak> peaks_of(const std::vector<std::int16_t>& samples, double floor_db) {
  constexpr std::size_t from = 8820;
  constexpr std::size_t count = 65536;
  return spectral_peaks(std::span(samples).subspan(from, count), sound_sample_rate, floor_db);
}

bool within(double measured, double expected, double tolerance) {
  return std::abs(measured - expected) <= tolerance * expected;
}

TEST(sound, the_open_strings_are_tuned_to_standard_pitch) {
  const double open[] = {329.63, 246.94, 196.00, 146.83, 110.00, 82.41};  // strings 1..6
  for (int s = 1; s <= string_count; ++s) {
    EXPECT_NEAR(string_frequency(s, 0), open[s - 1], 0.005) << "string " << s;
  }
  EXPECT_NEAR(string_frequency(5, 12), 220.0, 1e-9);
  EXPECT_NEAR(string_frequency(1, 24), 1318.51, 0.005);
}

TEST(sound, the_file_is_two_seconds_of_44_1_khz_16_bit_mono) {
  const auto file = strum_wav(fingering{{0, 1, 2, 2, 0, x}});
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->size(), 44u + 2 * 88200);
  const auto samples = decode_wav(*file);
  EXPECT_EQ(samples.size(), 88200u);
  int peak = 0;
  for (const auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_EQ(peak, 22937) << "the loudest sample at 70 % of full scale: loud, never clipped";
  EXPECT_EQ(samples.back(), 0) << "the end fades out instead of stopping with a click";
  EXPECT_EQ(strum_wav(fingering{{0, 1, 2, 2, 0, x}}), file) << "the same chord, the same bytes";
}

TEST(sound, every_string_muted_is_two_seconds_of_silence) {
  const auto samples = strum(fingering{{x, x, x, x, x, x}});
  ASSERT_TRUE(samples.has_value());
  ASSERT_EQ(samples->size(), 88200u);
  for (const auto s : *samples) ASSERT_EQ(s, 0);
}

TEST(sound, a_fret_off_the_neck_gives_no_sound) {
  for (const int fret : {25, -2, 243, 252}) {
    SCOPED_TRACE(fret);
    EXPECT_FALSE(strum(fingering{{0, 2, 2, 2, 0, fret}}).has_value());
  }
  EXPECT_TRUE(strum(fingering{{24, 24, 24, 24, 24, 24}}).has_value());
}

// One string alone: silent until its place in the stroke, then its pitch as the lowest peak.
TEST(sound, each_string_alone_starts_on_its_beat_and_rings_at_its_pitch) {
  for (int s = 1; s <= string_count; ++s) {
    for (const int fret : {0, 1, 5, 12, 24}) {
      SCOPED_TRACE("string " + std::to_string(s) + " fret " + std::to_string(fret));
      fingering frets{{x, x, x, x, x, x}};
      frets[s] = fret;
      const auto samples = strum(frets);
      ASSERT_TRUE(samples.has_value());
      const int start = pluck_start(s);
      int first = -1;
      for (int n = 0; n < static_cast<int>(samples->size()) && first < 0; ++n) {
        if ((*samples)[n] != 0) first = n;
      }
      EXPECT_GE(first, start) << "sounds before its place in the stroke";
      EXPECT_LE(first, start + 5);
      const auto peaks = peaks_of(*samples, -30);
      ASSERT_FALSE(peaks.empty());
      double lowest = peaks.front().frequency;
      for (const auto& p : peaks) lowest = std::min(lowest, p.frequency);
      EXPECT_TRUE(within(lowest, string_frequency(s, fret), 0.01))
          << "lowest peak " << lowest << " Hz, expected " << string_frequency(s, fret) << " Hz";
    }
  }
}

struct chord_row {
  const char* what;
  fingering frets;  // string 1 first
};
const chord_row chords[] = {
    {"open A minor, x02210", {{0, 1, 2, 2, 0, x}}},
    {"F, the E-shape barre at 1", {{1, 1, 2, 3, 3, 1}}},
    {"A high, from fret 9", {{9, 10, 9, 11, 12, 9}}},
    {"G with the A string muted, 3x0033", {{3, 3, 0, 0, x, 3}}},
    {"D/F#, the A string muted, 2x0232", {{2, 3, 2, 0, x, 2}}},
    {"C/E, 032010 with the low E", {{0, 1, 0, 2, 3, 0}}},
    {"D, four strings, xx0232", {{2, 3, 2, 0, x, x}}},
};

// The frequency of the partial of a sounding string nearest to `frequency`, within
// `tolerance`; 0 when there is none.
double partial_near(const fingering& frets, double frequency, double tolerance) {
  for (int s = 1; s <= string_count; ++s) {
    if (frets[s] == muted) continue;
    const double f = string_frequency(s, frets[s]);
    const double h = std::round(frequency / f);
    if (h >= 1 && within(frequency, h * f, tolerance)) return h * f;
  }
  return 0;
}

// Every sounding string's pitch is a peak, within 1 %; a muted string adds nothing: neither
// its open pitch nor the pitch a fret below (what a muted string read as a fret would give)
// is there, and every strong peak up to 1.2 kHz is a partial of a sounding string.
// On other instruments each string sounds at the pitch the instrument gives it, plucked in
// turn from the lowest string in its list: the ukulele's re-entrant G4 first, the seven-string's
// B1 first.
TEST(sound, every_string_of_a_ukulele_and_a_seven_string_rings_at_its_own_pitch) {
  const instrument ukulele = instrument_of({67, 60, 64, 69}, 18);
  const instrument seven = instrument_of({35, 40, 45, 50, 55, 59, 64});
  for (const instrument* strings : {&ukulele, &seven}) {
    for (int s = 1; s <= strings->count; ++s) {
      for (const int fret : {0, 3, 12}) {
        SCOPED_TRACE(testing::Message() << strings->count << " strings, string " << s
                                        << " fret " << fret);
        string_frets frets;
        frets.count = strings->count;
        for (int t = 1; t <= strings->count; ++t) frets[t] = x;
        frets[s] = fret;
        const auto samples = strum(frets, *strings);
        ASSERT_TRUE(samples.has_value());
        const int start = (strings->count - s) * strum_gap;
        int first = -1;
        for (int n = 0; n < static_cast<int>(samples->size()) && first < 0; ++n) {
          if ((*samples)[n] != 0) first = n;
        }
        EXPECT_GE(first, start);
        EXPECT_LE(first, start + 5);
        const auto peaks = peaks_of(*samples, -30);
        ASSERT_FALSE(peaks.empty());
        double lowest = peaks.front().frequency;
        for (const auto& p : peaks) lowest = std::min(lowest, p.frequency);
        const double expected = frequency_of(strings->note_at(s, fret));
        EXPECT_TRUE(within(lowest, expected, 0.01))
            << "lowest peak " << lowest << " Hz, expected " << expected << " Hz";
      }
    }
  }
  // The guitar through the instrument gives the guitar's own bytes.
  const fingering c{{0, 1, 0, 2, 3, x}};
  string_frets six;
  six.count = 6;
  for (int s = 1; s <= 6; ++s) six[s] = c[s];
  EXPECT_EQ(strum(six, standard_guitar), strum(c));
  // A fret the instrument does not have gives no sound: the banjo's short string below 6.
  instrument banjo = instrument_of({67, 50, 55, 59, 62}, 22);
  banjo.strings[0].first_fret = 5;
  string_frets short_string;
  short_string.count = 5;
  short_string[5] = 3;
  for (int s = 1; s <= 4; ++s) short_string[s] = 0;
  EXPECT_FALSE(strum(short_string, banjo).has_value());
  short_string[5] = 7;  // A4, two frets above its open g4
  EXPECT_TRUE(strum(short_string, banjo).has_value());
}

// The sound file of a chord on another tuning rings at that tuning's pitches, raised by a capo:
// the open strings of DADGAD are D2 A2 D3 G3 A3 D4, two frets up E2 B2 E3 A3 B3 E4.
TEST(sound, the_file_of_a_chord_on_another_tuning_rings_at_its_strings_pitches) {
  struct case_row {
    const char* what;
    int capo;
    std::array<int, 6> pitches;  // MIDI, the low string first
  };
  const case_row rows[] = {
      {"DADGAD", 0, {38, 45, 50, 55, 57, 62}},
      {"DADGAD, capo 2", 2, {40, 47, 52, 57, 59, 64}},
  };
  const instrument dadgad = guitar_tuning_named("dadgad")->strings;
  string_frets open;
  open.count = 6;
  for (int s = 1; s <= 6; ++s) open[s] = 0;
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    const instrument played = row.capo ? with_capo(dadgad, capo{row.capo, 0x3Fu}) : dadgad;
    const rendered_file file =
        render_chord(export_format::wav, "Dsus4", open, played, {row.capo, {}});
    ASSERT_FALSE(file.refused);
    const auto samples = decode_wav(file.bytes);
    ASSERT_EQ(samples.size(), 88200u);
    const auto peaks = peaks_of(samples, -50);
    for (const int pitch : row.pitches) {
      const double expected = 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
      bool found = false;
      for (const auto& p : peaks) found = found || (p.level >= -40 && within(p.frequency, expected, 0.01));
      EXPECT_TRUE(found) << "no peak near " << expected << " Hz (MIDI " << pitch << ")";
    }
    // The standard guitar's low E and B ring only where the capo brings them: DADGAD's open
    // strings have neither.
    for (const double standard : {82.41, 246.94}) {
      bool found = false;
      for (const auto& p : peaks) found = found || (p.level >= -40 && within(p.frequency, standard, 0.01));
      EXPECT_EQ(found, row.capo == 2) << standard << " Hz";
    }
  }
}

TEST(sound, a_strum_holds_the_pitch_of_every_sounding_string_and_nothing_else) {
  for (const chord_row& row : chords) {
    SCOPED_TRACE(row.what);
    const auto file = strum_wav(row.frets);
    ASSERT_TRUE(file.has_value());
    const auto samples = decode_wav(*file);
    ASSERT_EQ(samples.size(), 88200u);
    const auto peaks = peaks_of(samples, -50);
    std::printf("%s\n", row.what);
    for (int s = string_count; s >= 1; --s) {
      if (row.frets[s] == muted) continue;
      const double expected = string_frequency(s, row.frets[s]);
      const spectral_peak* found = nullptr;
      for (const auto& p : peaks) {
        if (p.level >= -40 && within(p.frequency, expected, 0.01) &&
            (found == nullptr ||
             std::abs(p.frequency - expected) < std::abs(found->frequency - expected))) {
          found = &p;
        }
      }
      ASSERT_NE(found, nullptr) << "string " << s << " at fret " << row.frets[s]
                                << ": no peak near " << expected << " Hz";
      std::printf(
          "  string %d fret %2d: expected %8.2f Hz, measured %8.2f Hz (%+.3f %%, %5.1f dB)\n", s,
          row.frets[s], expected, found->frequency, 100 * (found->frequency - expected) / expected,
          found->level);
    }
    for (int s = 1; s <= string_count; ++s) {
      if (row.frets[s] != muted) continue;
      for (const int fret : {0, -1}) {
        const double unwanted = string_frequency(s, fret);
        ASSERT_EQ(partial_near(row.frets, unwanted, 0.01), 0)
            << "the row cannot tell: " << unwanted << " Hz is a partial of a sounding string";
        for (const auto& p : peaks) {
          EXPECT_FALSE(within(p.frequency, unwanted, 0.01))
              << "muted string " << s << " sounds: a peak at " << p.frequency << " Hz (" << p.level
              << " dB)";
        }
      }
    }
    for (const auto& p : peaks) {
      if (p.level < -30 || p.frequency > 1200) continue;
      EXPECT_NE(partial_near(row.frets, p.frequency, 0.003), 0)
          << "a peak at " << p.frequency << " Hz (" << p.level
          << " dB) that no sounding string makes";
    }
  }
}

}  // namespace
}  // namespace zelkor

namespace zelkor {
namespace {

// Every sounding string's fundamental stands within 12 dB of the loudest one, so that no
// string of the chord is lost in the strum: open shapes, barres low and high, four-string
// shapes and shapes with octaves doubled.
TEST(sound, every_sounding_string_is_heard_within_12_db_of_the_loudest) {
  const char* shapes[] = {"x02210", "x32010", "320003", "022100", "xx0232", "x02220", "022000",
                          "xx0231", "133211", "x24432", "x21202", "x32310", "320001", "xx0212",
                          "x02020", "020100", "x02010", "xx0211", "020000", "x32000", "xx3210",
                          "xx0233", "x02200", "2x0232", "332010", "x32210", "355433", "x57775",
                          "x(10)(12)(12)(12)(10)", "xx(10)(12)(12)(12)", "8(10)(10)988", "032010",
                          "x35553", "xx5555", "3x0033", "x(12)(14)(14)(13)(12)"};
  for (const char* word : shapes) {
    SCOPED_TRACE(word);
    const auto read = standard::read_fingering_word(word);
    ASSERT_TRUE(read.frets.has_value());
    const fingering frets = *read.frets;
    const auto samples = strum(frets);
    ASSERT_TRUE(samples.has_value());
    const auto peaks = peaks_of(*samples, -60);
    std::vector<double> levels;
    for (int s = string_count; s >= 1; --s) {
      if (frets[s] == muted) continue;
      const double expected = string_frequency(s, frets[s]);
      double level = -100;
      for (const auto& p : peaks) {
        if (within(p.frequency, expected, 0.01)) level = std::max(level, p.level);
      }
      levels.push_back(level);
    }
    const double loudest = *std::max_element(levels.begin(), levels.end());
    int string = string_count + 1;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      while (frets[--string] == muted) {
      }
      EXPECT_GE(levels[i], loudest - 12) << "string " << string << " at fret " << frets[string];
    }
  }
}

}  // namespace
}  // namespace zelkor
