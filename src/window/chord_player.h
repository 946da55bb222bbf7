// SPDX-License-Identifier: GPL-3.0-or-later
// "Прослушать": the strum of the chord on screen through the sound card, while the window
// goes on. The sound card is reached through the module libzelkor-audio.so, loaded at the
// first strum, so that the window starts without Qt Multimedia.
#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/chord.h"
#include "window/audio/audio_output.h"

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

  // What the output tells, as Q_ARG names it.
  enum class output_event { played_out, failed };
  Q_ENUM(output_event)

 private slots:
  // The output's news: a strum played out or failed is stopped from the event loop.
  void OnOutputEvent(zelkor::chord_player::output_event event);

 private:
  void tell_once(const ui_text& text);

  std::unique_ptr<audio_output> output_;
  // Counts the starts: a stop deferred for one strum knows it from the next, even when the next
  // strum's output takes the address the last one freed.
  std::uint64_t strum_number_ = 0;
  bool told_ = false;  // the message of this start is out
};

// The module's entry, loaded on first use from the folder the program is installed with, or
// beside the program in a build tree; nullptr when the module is nowhere.
open_audio_function audio_module();

}  // namespace zelkor
