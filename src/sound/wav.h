// SPDX-License-Identifier: GPL-3.0-or-later
// Sound as a WAV file: RIFF, PCM, 16 bits, one channel.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/chord.h"

namespace zelkor {

// The bytes of a mono 16-bit PCM WAV file: a 44-byte header, then the samples little-endian.
std::string wav_file(std::span<const std::int16_t> samples, int sample_rate);

// The strum of a fingering as a WAV file (176,444 bytes); nullopt when a fret is off the neck.
std::optional<std::string> strum_wav(const fingering& frets);
std::optional<std::string> strum_wav(const string_frets& frets, const instrument& strings);

}  // namespace zelkor
