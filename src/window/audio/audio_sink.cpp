// SPDX-License-Identifier: GPL-3.0-or-later
// libzelkor-audio.so: the strum's output through Qt Multimedia, an audio sink pulling 16-bit
// mono samples from a buffer.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <cstring>
#include <memory>

#include "window/audio/audio_output.h"

namespace zelkor {
namespace {

class sink_output final : public audio_output {
 public:
  sink_output(const QAudioDevice& device, const QAudioFormat& format,
              std::function<void(audio_event)> on_event)
      : sink_(std::make_unique<QAudioSink>(device, format)), on_event_(std::move(on_event)) {
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, sink_.get(),
                     [this](QAudio::State state) { changed(state); });
  }
  ~sink_output() override {
    // Stopping reports a state of its own, which is no fault of the device.
    sink_->disconnect();
    sink_->stop();
    sink_.reset();
    buffer_.close();
  }

  bool start(const QByteArray& samples) override {
    // A copy of the module's own, whatever memory the caller's bytes live in.
    samples_ = QByteArray(samples.size(), Qt::Uninitialized);
    std::memcpy(samples_.data(), samples.constData(), static_cast<std::size_t>(samples.size()));
    buffer_.setData(samples_);
    buffer_.open(QIODevice::ReadOnly);
    sink_->start(&buffer_);
    return sink_->error() == QAudio::NoError;
  }

  bool active() const override {
    return sink_->state() == QAudio::ActiveState || sink_->state() == QAudio::IdleState;
  }

 private:
  void changed(QAudio::State state) {
    // The buffer is empty: the strum is over.
    if (state == QAudio::IdleState) on_event_(audio_event::played_out);
    if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError)
      on_event_(audio_event::failed);
  }

  std::unique_ptr<QAudioSink> sink_;
  std::function<void(audio_event)> on_event_;
  QByteArray samples_;
  QBuffer buffer_;
};

}  // namespace
}  // namespace zelkor

extern "C" Q_DECL_EXPORT zelkor::audio_output* zelkor_open_audio(
    int sample_rate, std::function<void(zelkor::audio_event)> on_event,
    zelkor::audio_refusal* refused) {
  QAudioFormat format;
  format.setSampleRate(sample_rate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) {
    *refused = zelkor::audio_refusal::no_device;
    return nullptr;
  }
  if (!device.isFormatSupported(format)) {
    *refused = zelkor::audio_refusal::unsupported_format;
    return nullptr;
  }
  *refused = zelkor::audio_refusal::none;
  return new zelkor::sink_output(device, format, std::move(on_event));
}
