// SPDX-License-Identifier: GPL-3.0-or-later
// "Песня…": a whole song in one window. It takes a ChordPro file or a progression typed on one
// line, voices it with one shape per chord at the capo chosen (none, a fret, or the easiest),
// and shows the songbook page: the title, the capo and a chord box per chord in the order of
// first use. A click on a box (or Space on it) puts that shape on the main window's board;
// "Прослушать" plays the progression while the window goes on; "Печать…" prints the page and
// "Экспорт…" writes the song as ChordPro, the page as SVG or PNG, or the progression as WAV.
// It plays the main window's instrument and tuning; the main window's capo is its capo box's
// default. A song is read and voiced beside the window (a long one takes seconds): the window
// goes on meanwhile, says that it is working, and a later request takes the place of one that
// is not done.
#pragma once

#include <QDialog>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/export_formats.h"
#include "model/chord.h"
#include "model/instrument.h"
#include "session/standard_session.h"
#include "song/song_voicing.h"
#include "window/song_reading.h"

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QThread;
class QWidget;

namespace zelkor {

class chord_player;
struct chosen_file;
struct save_file_request;

// A progression typed on one line as a song of that one line: "G Em  C D" reads as the lyric
// line "[G] [Em] [C] [D]". Chords are parted by blanks; a bar line "|" between them is left
// out. A column of the song's line maps back to the column typed through `typed_column`
// (1-based, in characters; one entry per character of the line, and one past its end).
struct typed_progression {
  std::string chordpro;  // UTF-8
  std::vector<std::size_t> typed_column;
};
typed_progression progression_as_song(const QString& typed);

class dlg_song : public QDialog {
  Q_OBJECT

 public:
  // A box of the page as it goes on the main window's board: its chord as the page names it
  // (read from the page's capo, UTF-8) and its frets as the box shows them (from the capo).
  struct shown_shape {
    std::string name;
    string_frets frets;  // one per string of the main window's instrument
  };
  using shape_shower = std::function<void(const shown_shape&)>;

  // The window over `owner`, for the instrument, tuning and capo the main window plays.
  dlg_song(QWidget* owner, shape_shower show_shape, const guitar_setup& setup = {});
  ~dlg_song() override;

  // The main window's instrument and capo, chosen anew there: the song on screen is voiced on
  // the new strings (read again when their number changes), and the capo box goes to the new
  // capo.
  void take_setup(const guitar_setup& setup);

  // Asks for the progression typed or the song in the file to be read, voiced and shown; the
  // answer comes later (song_arrived). On a fault one message tells where it lies, and the song
  // on screen stays as it was.
  void request_progression(const QString& typed);
  void request_song(const QString& path);
  // The same, waiting (events go on meanwhile) for the answer: true when the song is shown.
  bool show_progression(const QString& typed);
  bool open_song(const QString& path);
  // Waits, events going on, until the last request is answered; whether its song is shown.
  bool wait_for_song();
  // True from a request until its answer (a request taking the place of another included).
  bool working() const { return pending_.has_value(); }
  // Reading threads still running, those whose answer is no longer wanted included.
  std::size_t readers() const { return readers_.size(); }

  // The song on screen and its voicing at the capo chosen; empty before the first.
  const song::chordpro_song_text* song_text() const { return song_.get(); }
  const std::optional<song::song_voicing>& voiced() const { return voiced_; }
  // The chord boxes of the page, one per distinct chord, in the order of first use.
  const std::vector<QAbstractButton*>& boxes() const { return boxes_; }
  QComboBox* capo_box() const { return capo_box_; }
  QLineEdit* chords_edit() const { return chords_edit_; }
  chord_player& player() { return *player_; }
  // True while the sound of a progression is being made for "Прослушать".
  bool making_sound() const { return !sound_makers_.empty(); }
  // True while a WAV file chosen in "Экспорт…" is being made and written beside the window.
  bool writing_sound() const { return !sound_writers_.empty(); }

  // The file of `format` for the song on screen, or why it cannot be written (empty bytes and
  // no refusal: the page could not be drawn, or the progression cannot sound).
  rendered_file song_file(export_format format) const;

 signals:
  // The last request answered: its song shown, or refused and told.
  void song_arrived(bool shown);
  // A WAV file of "Экспорт…" written, or not (and told why).
  void sound_written(bool written);

 private:
  void OnShow();
  void OnOpen();
  void OnCapoChanged();
  void OnBoxClicked(int chord);
  void OnListen();
  void OnPrint();
  void OnExport();
  // The export dialog and the file written; again after a write that failed.
  void export_song(save_file_request request);
  // The WAV made and written beside the window; the dialog opens again if the write fails.
  void write_sound(const chosen_file& chosen, save_file_request request);

 protected:
  // Closing the window stops its sound.
  void hideEvent(QHideEvent* event) override;

 private:

  // A request, with what its answer needs to be told: the file's name, or the typed line.
  struct request {
    song_job job;
    QString file_name;                      // the file asked for, or empty
    std::optional<typed_progression> typed;  // the line typed, for the columns of a fault
    bool clear_on_fault = false;  // for other strings: the page on screen goes if this fails
    bool opened = false;          // a file the player opened: the line typed before goes
  };
  // Starts `asked` beside the window; the request before it, if not done, is not wanted.
  void start(request asked);
  // The answer of the request last started: shown, or told.
  void take_answer(song_job_result answer);
  void tell_fault(const request& asked, const song_job_result& answer);
  void show_working();
  // The song on screen voiced again at the capo box's entry, or the request under way asked
  // again with it.
  void voice_again();
  void clear_page();
  void set_capo_entry(int entry);
  void fill_page();
  QString summary_text() const;  // what the page holds, the summary line's
  QString instrument_text() const;
  song::songbook_words page_words() const;  // the page's own words in the window's language
  QString file_stem() const;  // UTF-8 name of the files written: the title, or "Песня"
  void enable_outputs();
  // Whether the progression's sound lasts no longer than the sound may; told when not.
  bool sound_fits() const;

  shape_shower show_shape_;
  instrument strings_;  // the main window's, as tuned, without its capo
  std::string preset_;  // its instrument preset's name: "guitar", "ukulele", ...
  int default_capo_ = 0;  // the main window's capo
  std::shared_ptr<const song::chordpro_song_text> song_;
  std::optional<song::song_voicing> voiced_;
  std::optional<request> source_;   // how the song on screen was asked for
  std::optional<request> pending_;  // the request under way
  std::shared_ptr<std::atomic<bool>> cancel_;  // set when pending_ is no longer wanted
  std::vector<QThread*> readers_;
  std::uint64_t request_number_ = 0;
  bool last_shown_ = false;

  QLineEdit* chords_edit_ = nullptr;
  QComboBox* capo_box_ = nullptr;
  QLabel* title_label_ = nullptr;
  QLabel* artist_label_ = nullptr;
  QLabel* page_capo_label_ = nullptr;
  QLabel* instrument_label_ = nullptr;  // the capo as the page says it, under the artist
  QLabel* summary_label_ = nullptr;
  QProgressBar* busy_bar_ = nullptr;  // runs while a song is read and voiced
  QScrollArea* page_area_ = nullptr;
  QWidget* page_ = nullptr;
  QGridLayout* grid_ = nullptr;
  std::vector<QAbstractButton*> boxes_;
  QPushButton* listen_button_ = nullptr;
  QPushButton* print_button_ = nullptr;
  QPushButton* export_button_ = nullptr;
  chord_player* player_ = nullptr;
  bool filling_ = false;  // the capo box is being set, not chosen
  // The sound of a long song takes a while to make: it is made beside the window, and only
  // the last one asked for is played.
  std::vector<QThread*> sound_makers_;
  std::uint64_t listen_number_ = 0;
  // The WAV files of Export being made and written, and the name of the last one.
  std::vector<QThread*> sound_writers_;
  QString written_name_;
};

}  // namespace zelkor
