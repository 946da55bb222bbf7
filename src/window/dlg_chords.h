// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the chord box, the start fret, the fretboard picture and the buttons.
#pragma once

#include <QFont>
#include <functional>
#include <memory>
#include <string>

#include "dialog_kit/template_dialog.h"
#include "model/chord.h"
#include "session/chord_session.h"
#include "session/standard_session.h"
#include "window/board/board_geometry.h"
#include "window/notation_settings.h"

class QAbstractItemDelegate;
class QAction;
class QCompleter;
class QMenu;
class QToolButton;
class QValidator;

namespace zelkor {

// The frets the board shows, and so the frets of every voicing the window lists.
inline constexpr fret_range board_frets{0, board::drawn_frets};

class chord_outputs;
class board_view;
class dlg_song;
class voicing_row;

class dlg_chords : public template_dialog {
  Q_OBJECT

 public:
  // The window with the start-up chord; its first paint lays out the controls and fills the
  // chord box.
  dlg_chords();

  // The chord on screen, and the control values as last read.
  const built_chord& chord() const { return session_->chord(); }
  int start_fret() const { return start_fret_; }
  bool show_incomplete() const { return show_incomplete_; }
  const std::string& chord_name() const { return chord_name_; }  // Windows-1251
  // True until the first paint has laid out the controls and drawn the board.
  bool need_layout() const { return need_layout_; }
  // True from a pick in the chord box until the paint that builds it.
  bool rebuild_pending() const { return rebuild_pending_; }
  // The choices of the window menu, as read from the settings file or made since.
  const window_settings& settings() const { return settings_; }
  // The chord being edited, in the notation chosen.
  const chord_session& session() const { return *session_; }
  // In the standard notation: the symbol shown, its voicings and which one is on screen.
  const standard_session& standard() const {
    return static_cast<const standard_session&>(*session_);
  }
  // " (вариант 2 из 11)" in the window's language while a voicing of a list is on screen.
  QString chord_line_note() const;
  // The song window, once "Песня…" has opened it.
  dlg_song* song_window() const { return song_window_; }
  // "Песня…": opens the song window, or brings it forward.
  void OnSong();
  // The guitar the standard notation plays, as kept in the settings file or chosen since.
  const guitar_setup& guitar() const { return guitar_; }
  // "Инструмент и строй…": the instrument window; what it chooses is played from then on.
  void OnInstrument();
  // Plays the standard notation on `setup` (switching to it where another tuning or a capo is
  // chosen), keeps it in the settings file and shows the chord anew on it.
  void choose_guitar(const guitar_setup& setup);
  // A box of the song window on the board: the shape `frets`, named `name` on the page (as
  // read from the page's capo, UTF-8). In the standard notation the row of boxes lists that
  // chord's voicings, this one marked.
  void show_song_shape(const std::string& name, const string_frets& frets);

 protected:
  void DoDataExchange(data_exchange& exchange) override;
  bool OnInitDialog() override;
  void OnOK() override;      // Enter builds the chord
  void OnCancel() override;  // Escape does nothing here
  void OnClose() override;   // the close box leaves, as "Выход" does

  // A paint first runs the work that the program ties to it (before_paint).
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnShowChord();
  void OnLeave();
  void OnHelp();
  void OnAbout();
  void OnSaveChord();
  void OnShowIncompleteClicked();
  void OnChordSelChange();
  // The board's requests, from its clicks and its keys.
  void OnPress(int string, int fret);
  void OnMute(int string);
  void OnCycle(int string);
  void OnBoardMissed(Qt::MouseButton button);
  // A box of the row of voicings picked by a click or Enter.
  void OnShowVoicing(std::size_t index);

  // What the program does at every paint before the board draws: the first-paint layout, a
  // build that a pick in the chord box left for it, reading the controls, and handing the
  // board what it is to show.
  void before_paint();
  void layout_controls();
  void limit_start_fret();
  // Builds from the chord box; what went wrong is told after the paint when a paint builds.
  bool build_from_controls(exchange_report report);
  // Runs `tell` once the paint under way is over: a box opened during a paint would let the
  // same paint run again beneath it.
  void tell_after_paint(std::function<void()> tell);
  // The controls read now, as an edit asks for them.
  control_reader controls_reader();
  void make_window_menu();
  void show_window_menu();
  void connect_board();

  // The notations and the left-handed board (dlg_chords_notation.cpp).
  void make_notation_actions();
  void add_notation_entries(QMenu* menu);
  standard::spelling spelling() const { return spelling_of(settings_.roots); }
  void OnNotationToggled(bool standard);
  void OnAccidentalsToggled();
  void OnLeftHandedToggled(bool left_handed);
  void OnWholeListToggled(bool whole);
  void OnNextVoicing();
  void OnPreviousVoicing();
  void step_voicing(int by);
  void apply_notation();
  // The session of the notation chosen after `before` (none at the start).
  std::unique_ptr<chord_session> session_after(const chord_session* before);
  void fill_chord_box();
  // The chord box's completion and the grouping of its list, as the session has them.
  void fit_chord_box_aids();
  void fit_chord_box_to_session();
  // The row of voicings and the window's size as the session has them: the program's own
  // window keeps its size; with a list of voicings the window grows by the row and may be
  // resized.
  void fit_window_to_session();
  void place_voicing_row();
  void show_voicing_row();
  void store_choices();
  // The buttons under the board moved to where the board of the session's strings ends.
  void place_under_board();
  int shift_of_strings() const;
  void tell_settings_problem(const std::optional<settings_problem>& problem);
  board::hand board_hand() const {
    return settings_.left_handed ? board::hand::left : board::hand::right;
  }
  void show_picture();

  std::unique_ptr<chord_session> session_;
  bool need_layout_ = true;
  bool rebuild_pending_ = false;

  // The values the controls edit, as last read.
  int start_fret_ = 0;            // 0..9
  bool show_incomplete_ = false;  // "Показывать неполные аккорды" is ticked
  std::string chord_name_;        // Windows-1251, as typed or picked

  QFont picture_font_;
  board_view* board_ = nullptr;  // the picture, its clicks and keys, and its screen-reader side
  voicing_row* row_ = nullptr;   // the voicings as chord boxes, where the session lists them
  QSize own_size_;               // the window's size in the program's own notation
  // How far the buttons under the board stand below their own place: a board of more strings
  // than the guitar's six is taller, one of fewer shorter.
  int board_shift_ = 0;
  int row_shift_ = 0;  // the shift the window's height was last fitted to
  bool laid_out_ = false;  // the controls stand in their own places
  QToolButton* menu_button_ = nullptr;
  QMenu* window_menu_ = nullptr;

  window_settings settings_;
  guitar_setup guitar_;
  struct notation_actions {
    QAction* standard = nullptr;
    QAction* sharps = nullptr;
    QAction* flats = nullptr;
    QAction* next = nullptr;
    QAction* previous = nullptr;
    QAction* whole_list = nullptr;  // every voicing, fragments of others too (all_voicings)
    QAction* left_handed = nullptr;
  } actions_;
  QAbstractItemDelegate* plain_delegate_ = nullptr;
  QAbstractItemDelegate* grouped_delegate_ = nullptr;
  QCompleter* completer_ = nullptr;
  QObject* completion_keys_ = nullptr;
  const QValidator* classic_validator_ = nullptr;
  QValidator* standard_validator_ = nullptr;
  chord_outputs* outputs_ = nullptr;  // export, print and listen
  dlg_song* song_window_ = nullptr;
};

}  // namespace zelkor
