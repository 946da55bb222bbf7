// SPDX-License-Identifier: GPL-3.0-or-later
// The strum through Qt Multimedia: 16-bit mono samples pulled by an audio sink from a buffer.
#include "window/chord_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include "dialog_kit/desktop.h"
#include "sound/strum.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

QAudioFormat strum_format() {
  QAudioFormat format;
  format.setSampleRate(sound_sample_rate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  return format;
}

}  // namespace

chord_player::chord_player(QObject* parent) : QObject(parent) {}

chord_player::~chord_player() { stop(); }

bool chord_player::playing() const {
  return sink_ && (sink_->state() == QAudio::ActiveState || sink_->state() == QAudio::IdleState);
}

void chord_player::stop() {
  if (sink_) {
    // Stopping reports a state of its own, which is no fault of the device.
    sink_->disconnect(this);
    sink_->stop();
    sink_.reset();
  }
  buffer_.close();
}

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
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  const QAudioFormat format = strum_format();
  if (device.isNull()) {
    tell_once(texts::no_sound_device);
    return;
  }
  if (!device.isFormatSupported(format)) {
    tell_once(texts::sound_device_failed);
    return;
  }
  samples_ = QByteArray(reinterpret_cast<const char*>(samples.data()),
                        static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)));
  buffer_.setData(samples_);
  buffer_.open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(device, format);
  connect(sink_.get(), &QAudioSink::stateChanged, this, &chord_player::OnStateChanged);
  sink_->start(&buffer_);
  if (sink_->error() != QAudio::NoError) {
    stop();
    tell_once(texts::sound_device_failed);
  }
}

void chord_player::OnStateChanged(QAudio::State state) {
  if (!sink_) return;
  const QAudio::Error error = sink_->error();
  const bool played_out = state == QAudio::IdleState;  // the buffer is empty: the strum is over
  const bool failed = state == QAudio::StoppedState && error != QAudio::NoError;
  if (!played_out && !failed) return;
  // The sink is not deleted inside its own signal, nor a message box opened there; and a strum
  // started in between is not stopped.
  QTimer::singleShot(0, this, [this, strum = strum_number_, failed] {
    if (strum_number_ != strum || !sink_) return;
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
