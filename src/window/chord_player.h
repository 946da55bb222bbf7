// SPDX-License-Identifier: GPL-3.0-or-later
// "Прослушать": the strum of the chord on screen through the sound card, while the window
// goes on.
#pragma once

#include <QAudio>
#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/chord.h"

class QAudioSink;

namespace zelkor {

struct ui_text;

class chord_player : public QObject {
  Q_OBJECT

 public:
  explicit chord_player(QObject* parent = nullptr);
  ~chord_player() override;

  // Starts the strum of `frets` (a strum still sounding stops first) and returns at once; the
  // sound plays on from the event loop. Without a sound device, or when the device will not
  // play, one message tells so and nothing else happens.
  void play(const fingering& frets);
  // The same for sound already made: 16-bit mono samples at the strum's rate (a progression).
  void play_samples(const std::vector<std::int16_t>& samples);

  // True from a start until the strum has been played out or stopped.
  bool playing() const;
  void stop();

 private slots:
  // The sink's state: a strum played out or failed is stopped from the event loop.
  void OnStateChanged(QAudio::State state);

 private:
  void tell_once(const ui_text& text);

  std::unique_ptr<QAudioSink> sink_;
  // Counts the starts: a stop deferred for one strum knows it from the next, even when the next
  // strum's sink takes the address the last one freed.
  std::uint64_t strum_number_ = 0;
  QByteArray samples_;
  QBuffer buffer_;
  bool told_ = false;  // the message of this start is out
};

}  // namespace zelkor
