// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper for the song window's tests: no sound server, a desktop of the test's own, a
// scratch folder for the songs and sounds written, and the main window that opens the song
// window.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "support/fake_desktop.h"
#include "window/dlg_chords.h"
#include "window/dlg_song.h"

namespace zelkor::song_window_fixture {

// No sound server answers, whatever this machine has: the window meets no sound device. Set
// before the application starts and Qt Multimedia looks for one.
inline const bool no_sound_server =
    qputenv("PULSE_SERVER", "unix:/nonexistent/zelkor-test-sound");

inline QString u(const char* utf8) { return QString::fromUtf8(utf8); }

inline void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

inline QByteArray contents(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(no file)";
  return file.readAll();
}

// The names the page's boxes carry and their shapes from the lowest string, as a screen reader
// reads them: "G, аппликатура 320003".
inline QStringList box_names(const dlg_song& song) {
  QStringList names;
  for (const QAbstractButton* box : song.boxes()) names << box->accessibleName();
  return names;
}

inline QString message_texts(const fake_desktop& fake) {
  QStringList texts;
  for (const message_request& m : fake.messages) texts << m.text;
  return texts.join(" | ");
}

// The main window shown and painted once.
struct shown_main_window {
  dlg_chords window;
  shown_main_window() {
    window.show();
    window.grab();
  }
  dlg_song& song() {
    window.OnSong();
    return *window.song_window();
  }
};

// The same; at the end the notation and the instrument it was given go back to the program's
// own and the standard guitar, kept in the test's settings.
struct restoring_main_window : shown_main_window {
  ~restoring_main_window() {
    if (window.guitar() != guitar_setup{}) window.choose_guitar({});
    if (QAction* standard = window.findChild<QAction*>("standard_action"); standard->isChecked())
      standard->trigger();
  }
  void standard_notation() {
    QAction* standard = window.findChild<QAction*>("standard_action");
    if (!standard->isChecked()) standard->trigger();
  }
};

// What a song window test case holds: the desktop's requests seen, the override that sends
// them there, and the scratch folder.
class scratch_desktop {
 protected:
  // For initTestCase: no sound server, the desktop overridden, the folder made.
  void start_scratch() {
    QVERIFY(no_sound_server);
    guard_.emplace(fake_);
    QVERIFY(dir_.isValid());
  }

  fake_desktop fake_;
  std::optional<desktop_override> guard_;
  QTemporaryDir dir_;
};

}  // namespace zelkor::song_window_fixture
