// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the RIFF header and the samples of a WAV file.
#include "sound/wav.h"

#include "sound/strum.h"

namespace zelkor {
namespace {

// Builds a mono 16-bit WAV in memory as one string of bytes. The two small helpers append integers
// lowest byte first by shifting, so the result does not depend on the machine's byte order.
// wav_file writes the header fields in their fixed order, then the samples. The strum_wav
// overloads hand it what strum renders and pass on a nullopt.
void put_u32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}
void put_u16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

}  // namespace

std::string wav_file(std::span<const std::int16_t> samples, int sample_rate) {
  constexpr std::uint16_t channels = 1;
  constexpr std::uint16_t bits = 16;
  constexpr std::uint16_t block = channels * bits / 8;
  const auto data_size = static_cast<std::uint32_t>(samples.size() * block);
  std::string out;
  out.reserve(44 + data_size);
  out += "RIFF";
  // Counts the bytes after this field: the other 36 of the header plus the data, so 88,200 samples
  // give 36 + 176,400 = 176,436.
  put_u32(out, 36 + data_size);
  out += "WAVEfmt ";
  put_u32(out, 16);  // the size of the format chunk that follows
  put_u16(out, 1);   // PCM
  put_u16(out, channels);
  put_u32(out, static_cast<std::uint32_t>(sample_rate));
  put_u32(out, static_cast<std::uint32_t>(sample_rate) * block);
  put_u16(out, block);
  put_u16(out, bits);
  out += "data";
  put_u32(out, data_size);
  // The cast keeps the bit pattern, so -2 goes out as FE FF.
  for (const std::int16_t s : samples) put_u16(out, static_cast<std::uint16_t>(s));
  return out;
}

std::optional<std::string> strum_wav(const fingering& frets) {
  const auto samples = strum(frets);
  if (!samples) return std::nullopt;
  return wav_file(*samples, sound_sample_rate);
}

std::optional<std::string> strum_wav(const string_frets& frets, const instrument& strings) {
  const auto samples = strum(frets, strings);
  if (!samples) return std::nullopt;
  return wav_file(*samples, sound_sample_rate);
}

}  // namespace zelkor
