// SPDX-License-Identifier: GPL-3.0-or-later
// The sound card as the strum uses it, behind a plain interface, so that Qt Multimedia (and
// the sound server's libraries under it) load only when the user first listens: the
// implementation is the module libzelkor-audio.so, which chord_player loads then.
#pragma once

#include <QByteArray>
#include <functional>

namespace zelkor {

// What an output tells after it started: the buffer has been played out, or the device failed.
enum class audio_event { played_out, failed };

// Why an output could not be opened.
enum class audio_refusal { none, no_device, unsupported_format };

// One strum's output: 16-bit mono PCM pulled from the samples it holds.
class audio_output {
 public:
  virtual ~audio_output() = default;
  // Starts playing; false when the device will not start.
  virtual bool start(const QByteArray& samples) = 0;
  // True from the start until the output has been stopped; also once the buffer is played out.
  virtual bool active() const = 0;
};

// The module's one entry, "zelkor_open_audio": an output on the default device at
// `sample_rate`, whose events reach `on_event` from the event loop's thread; nullptr with
// `refused` set when there is none.
using open_audio_function = audio_output* (*)(int sample_rate,
                                              std::function<void(audio_event)> on_event,
                                              audio_refusal* refused);
inline constexpr const char* open_audio_symbol = "zelkor_open_audio";

}  // namespace zelkor
