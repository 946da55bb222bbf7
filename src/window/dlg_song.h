// SPDX-License-Identifier: GPL-3.0-or-later
// "Песня…": a whole song in one window. It takes a ChordPro file or a progression typed on one
// line, voices it with one shape per chord at the capo chosen (none, a fret, or the easiest),
// and shows the songbook page: the title, the capo and a chord box per chord in the order of
// first use. A click on a box (or Space on it) puts that shape on the main window's board;
// "Прослушать" plays the progression while the window goes on; "Печать…" prints the page and
// "Экспорт…" writes the song as ChordPro, the page as SVG or PNG, or the progression as WAV.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/export_formats.h"
#include "model/chord.h"
#include "model/instrument.h"
#include "song/song_voicing.h"

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QThread;
class QWidget;

namespace zelkor {

class chord_player;

// The capo box's entries: none, frets 1..7, then the easiest.
inline constexpr int capo_entry_easiest = song::highest_capo + 1;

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
  // Puts a shape on the main window's board, its frets as the box shows them (from the capo).
  using shape_shower = std::function<void(const fingering&)>;

  // The window over `owner`, for the instrument the standard notation plays. Boxes of a
  // six-string instrument show on the board; others only on the page.
  dlg_song(QWidget* owner, shape_shower show_shape, const instrument& strings = standard_guitar);
  ~dlg_song() override;

  // Reads the progression typed or the song in the file and shows it; on a fault one message
  // tells where it lies, and the song on screen stays as it was. False then.
  bool show_progression(const QString& typed);
  bool open_song(const QString& path);

  // The song on screen and its voicing at the capo chosen; empty before the first.
  const std::optional<song::chordpro_song_text>& song_text() const { return song_; }
  const std::optional<song::song_voicing>& voiced() const { return voiced_; }
  // The chord boxes of the page, one per distinct chord, in the order of first use.
  const std::vector<QAbstractButton*>& boxes() const { return boxes_; }
  QComboBox* capo_box() const { return capo_box_; }
  QLineEdit* chords_edit() const { return chords_edit_; }
  chord_player& player() { return *player_; }
  // True while the sound of a progression is being made for "Прослушать".
  bool making_sound() const { return !sound_makers_.empty(); }

  // The file of `format` for the song on screen, or why it cannot be written (empty bytes and
  // no refusal: the page could not be drawn, or the progression cannot sound).
  rendered_file song_file(export_format format) const;

 private:
  void OnShow();
  void OnOpen();
  void OnCapoChanged();
  void OnBoxClicked(int chord);
  void OnListen();
  void OnPrint();
  void OnExport();

 protected:
  // Closing the window stops its sound.
  void hideEvent(QHideEvent* event) override;

 private:

  // Takes a song read, voices it and shows it; false (and nothing changes) when a chord has
  // no shape or the song holds none.
  bool take_song(song::chordpro_song_text song);
  std::optional<song::song_voicing> voice(const song::chordpro_song_text& song) const;
  song::capo_choice chosen_capo() const;
  void fill_page();
  QString instrument_text() const;
  QString file_stem() const;  // UTF-8 name of the files written: the title, or "Песня"
  void enable_outputs();
  // Whether the progression's sound lasts no longer than the sound may; told when not.
  bool sound_fits() const;

  shape_shower show_shape_;
  instrument strings_;
  std::optional<song::chordpro_song_text> song_;
  std::optional<song::song_voicing> voiced_;

  QLineEdit* chords_edit_ = nullptr;
  QComboBox* capo_box_ = nullptr;
  QLabel* title_label_ = nullptr;
  QLabel* artist_label_ = nullptr;
  QLabel* page_capo_label_ = nullptr;  // the capo as the page says it, under the artist
  QLabel* summary_label_ = nullptr;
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
};

}  // namespace zelkor
