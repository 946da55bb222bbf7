// SPDX-License-Identifier: GPL-3.0-or-later
// The strum through the audio module: 16-bit mono samples at the strum's rate.
#include "window/chord_player.h"

#include <QTimer>

#include "dialog_kit/desktop.h"
#include "sound/strum.h"
#include "window/module_entry.h"
#include "window/window_texts.h"

namespace zelkor {

open_audio_function audio_module() {
  static const auto entry = reinterpret_cast<open_audio_function>(
      module_entry(QStringLiteral("libzelkor-audio.so"), open_audio_symbol));
  return entry;
}

chord_player::chord_player(QObject* parent) : QObject(parent) {}

chord_player::~chord_player() { stop(); }

bool chord_player::playing() const { return output_ && output_->active(); }

void chord_player::stop() { output_.reset(); }

void chord_player::play(const fingering& frets) {
  const std::optional<std::vector<std::int16_t>> samples = strum(frets);
  if (!samples) {  // the board shows no fret off the neck
    stop();
    return;
  }
  play_samples(*samples);
}

void chord_player::play_samples(const std::vector<std::int16_t>& samples) {
  stop();
  ++strum_number_;
  told_ = false;
  const open_audio_function open_audio = audio_module();
  if (open_audio == nullptr) {
    tell_once(texts::sound_device_failed);
    return;
  }
  audio_refusal refused = audio_refusal::none;
  output_.reset(open_audio(
      sound_sample_rate,
      [this](audio_event event) {
        OnOutputEvent(event == audio_event::played_out ? output_event::played_out
                                                       : output_event::failed);
      },
      &refused));
  if (!output_) {
    tell_once(refused == audio_refusal::no_device ? texts::no_sound_device
                                                  : texts::sound_device_failed);
    return;
  }
  if (!output_->start(QByteArray(reinterpret_cast<const char*>(samples.data()),
                                 static_cast<qsizetype>(samples.size() * sizeof(std::int16_t))))) {
    stop();
    tell_once(texts::sound_device_failed);
  }
}

void chord_player::OnOutputEvent(output_event event) {
  if (!output_) return;
  // The output is not deleted inside its own signal, nor a message box opened there; and a
  // strum started in between is not stopped.
  const bool failed = event == output_event::failed;
  QTimer::singleShot(0, this, [this, strum = strum_number_, failed] {
    if (strum_number_ != strum || !output_) return;
    stop();
    if (failed) tell_once(texts::sound_device_failed);
  });
}

void chord_player::tell_once(const ui_text& text) {
  if (told_) return;
  told_ = true;
  message_box(translated(text), box_icon::exclamation);
}

}  // namespace zelkor
