// SPDX-License-Identifier: GPL-3.0-or-later
// "Прослушать" on a sound server of the test's own (PulseAudio with a null sink): F5 returns at
// once, the window goes on while the strum plays, the strum plays out by itself, F5 again
// starts it over, and no message comes; the song window's progression plays until it closes.
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "support/fake_desktop.h"
#include "window/chord_outputs.h"
#include "window/chord_player.h"
#include "window/dialog_templates.h"
#include "window/dlg_chords.h"
#include "window/dlg_song.h"

namespace zelkor {

class sound_test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    const QString socket = folder_.filePath("native");
    // A server of our own, whatever this machine has: a sink that plays into nothing, reached
    // through a socket in the scratch folder, not the user's.
    server_.setProgram(QStringLiteral("pulseaudio"));
    server_.setArguments({"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                          "--disable-shm=yes", "-L", "module-null-sink sink_name=zelkor_test", "-L",
                          "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder_.path());
    environment.insert("XDG_RUNTIME_DIR", folder_.path());
    environment.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
    server_.setProcessEnvironment(environment);
    server_.setProcessChannelMode(QProcess::MergedChannels);  // told only when it fails
    server_.start();
    if (!server_.waitForStarted(10000)) {
      QFAIL("pulseaudio does not start: tools/deps.sh installs it with the package pulseaudio");
    }
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(socket), server_.readAll().constData(), 10000);
    // Before Qt Multimedia looks for a device, which it does at the first strum.
    qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
    guard_.emplace(fake_);
  }

  void cleanupTestCase() {
    guard_.reset();
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
  }

  void the_strum_plays_while_the_window_goes_on() {
    dlg_chords window;
    window.show();
    window.grab();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    chord_player& player = window.findChild<chord_outputs*>()->player();

    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(&window, Qt::Key_F5);
    QVERIFY2(timer.elapsed() < 1000, "F5 held the window");
    QVERIFY(player.playing());
    // The window answers while it sounds: a build runs.
    window.item_as<QComboBox>(chord_box_id)->setEditText("Dm");
    QTest::mouseClick(window.item(show_button_id), Qt::LeftButton);
    QCOMPARE(window.chord().chord_text, std::string("Dm"));
    QTest::qWait(300);
    QVERIFY2(player.playing(), "the strum stopped before its two seconds");
    // F5 again starts the strum over, of the chord now on screen.
    QTest::keyClick(&window, Qt::Key_F5);
    QVERIFY(player.playing());
    timer.restart();
    QTRY_VERIFY_WITH_TIMEOUT(!player.playing(), 6000);
    QVERIFY2(timer.elapsed() > 1500,
             qPrintable(QString("played out after %1 ms").arg(timer.elapsed())));
    QVERIFY2(fake_.messages.empty(),
             qPrintable(fake_.messages.empty() ? QString() : fake_.messages[0].text));
  }

  // The song window's "Прослушать": the progression sounds while the main window builds a chord,
  // and closing the song window stops it.
  void the_song_plays_until_its_window_closes() {
    dlg_chords window;
    window.show();
    window.grab();
    window.OnSong();
    dlg_song& song = *window.song_window();
    QVERIFY(song.show_progression("G Em C D"));
    QTest::mouseClick(song.findChild<QPushButton*>("song_listen"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(song.player().playing(), 5000);
    window.item_as<QComboBox>(chord_box_id)->setEditText("Dm");
    QTest::mouseClick(window.item(show_button_id), Qt::LeftButton);
    QCOMPARE(window.chord().chord_text, std::string("Dm"));
    QTest::qWait(300);
    QVERIFY2(song.player().playing(), "the song stopped before its four chords");
    song.close();
    QVERIFY(!song.player().playing());
    QVERIFY2(fake_.messages.empty(),
             qPrintable(fake_.messages.empty() ? QString() : fake_.messages[0].text));
  }

  // F5 pressed just as a strum plays out: the stop deferred for the strum that ended leaves the
  // new one sounding, also when the new strum's output takes the address the old one freed, as
  // it mostly does here. (Qt's PulseAudio sink runs the event loop while it is deleted, so
  // here the deferred stop mostly comes before the new output exists.)
  void a_strum_started_as_the_last_ends_plays_on() {
    chord_player player;
    const fingering am{{0, 1, 2, 2, 0, muted}};
    for (int round = 0; round < 20; ++round) {
      player.play(am);
      QVERIFY(player.playing());
      // The sink tells that the strum is over; before the event loop comes round, F5 again.
      QVERIFY(QMetaObject::invokeMethod(
          &player, "OnOutputEvent", Qt::DirectConnection,
          Q_ARG(zelkor::chord_player::output_event, chord_player::output_event::played_out)));
      player.play(am);
      QTest::qWait(20);
      QVERIFY2(player.playing(), qPrintable(QString("stopped in round %1").arg(round)));
    }
    player.stop();
    QVERIFY(!player.playing());
    QVERIFY(fake_.messages.empty());
  }

 private:
  QTemporaryDir folder_;
  QProcess server_;
  fake_desktop fake_;
  std::optional<desktop_override> guard_;
};

}  // namespace zelkor

QTEST_MAIN(zelkor::sound_test)
#include "sound_test.moc"
