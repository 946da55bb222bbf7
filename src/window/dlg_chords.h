// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the chord box, the start fret, the fretboard picture and the buttons.
#pragma once

#include <QFont>
#include <QPoint>
#include <optional>
#include <string>
#include <vector>

#include "dialog_kit/template_dialog.h"
#include "model/chord.h"
#include "window/board/board_geometry.h"
#include "window/notation_settings.h"
#include "window/voicing_list.h"

class QAction;
class QPainter;
class QMenu;
class QToolButton;
class QValidator;

namespace zelkor {

class chord_outputs;
class board_view;

class dlg_chords : public template_dialog {
  Q_OBJECT

 public:
  // The window with the start-up chord; its first paint lays out the controls and fills the
  // chord box.
  dlg_chords();

  // The chord on screen, and the control values as last read.
  const built_chord& chord() const { return chord_; }
  int start_fret() const { return start_fret_; }
  bool show_incomplete() const { return show_incomplete_; }
  const std::string& chord_name() const { return chord_name_; }  // Windows-1251
  // True until the first paint has laid out the controls and drawn the board.
  bool need_layout() const { return need_layout_; }
  // True from a pick in the chord box until the paint that builds it.
  bool rebuild_pending() const { return rebuild_pending_; }
  // The choices of the window menu, as read from the settings file or made since.
  const window_settings& settings() const { return settings_; }
  // In the standard notation: the symbol shown, its voicings and which one is on screen.
  const standard_chord& standard() const { return standard_; }

  // A press of the left or right mouse button at a client position, as the mouse delivers it.
  void OnLButtonDown(QPoint point);
  void OnRButtonDown(QPoint point);

 protected:
  void DoDataExchange(data_exchange& exchange) override;
  bool OnInitDialog() override;
  void OnOK() override;      // Enter builds the chord
  void OnCancel() override;  // Escape does nothing here
  void OnClose() override;   // the close box leaves, as "Выход" does

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void OnShowChord();
  void OnLeave();
  void OnHelp();
  void OnAbout();
  void OnSaveChord();
  void OnShowIncompleteClicked();
  void OnChordSelChange();

  // The work a paint does before it draws: the first-paint layout, a build that a pick in the
  // chord box left for it, and reading the controls.
  void prepare_paint();
  void layout_controls();
  // Builds from the chord box; a name that does not parse is told after the paint, when the
  // build runs from one.
  bool build_from_controls(exchange_report report);
  void make_window_menu();
  void show_window_menu();
  void connect_board();

  // The standard notation and the left-handed board (dlg_chords_notation.cpp).
  void make_notation_actions();
  void add_notation_entries(QMenu* menu);
  bool standard_notation() const { return settings_.chords == notation::standard; }
  standard::spelling spelling() const { return spelling_of(settings_.roots); }
  bool build_standard_from_controls(exchange_report report);
  void OnNotationToggled(bool standard);
  void OnAccidentalsToggled();
  void OnLeftHandedToggled(bool left_handed);
  void OnNextVoicing();
  void OnPreviousVoicing();
  void step_voicing(int by);
  void apply_notation();
  void fill_chord_box();
  void store_choices();
  void press_or_mute(int string, int fret);
  board::hand board_hand() const {
    return settings_.left_handed ? board::hand::left : board::hand::right;
  }
  std::vector<std::string> chord_box_entries() const;  // Windows-1251
  void draw_picture(QPainter& painter);

  built_chord chord_ = startup_chord();
  bool need_layout_ = true;
  bool rebuild_pending_ = false;

  // The values the controls edit, as last read.
  int start_fret_ = 0;            // 0..9
  bool show_incomplete_ = false;  // "Показывать неполные аккорды" is ticked
  std::string chord_name_;        // Windows-1251, as typed or picked

  QFont picture_font_;
  board_view* board_ = nullptr;  // the picture's keyboard and screen-reader side
  QToolButton* menu_button_ = nullptr;
  QMenu* window_menu_ = nullptr;

  window_settings settings_;
  standard_chord standard_;
  // The chord as the program's own notation left it, while the standard notation is on.
  std::optional<built_chord> classic_chord_;
  struct notation_actions {
    QAction* standard = nullptr;
    QAction* sharps = nullptr;
    QAction* flats = nullptr;
    QAction* next = nullptr;
    QAction* previous = nullptr;
    QAction* left_handed = nullptr;
  } actions_;
  const QValidator* classic_validator_ = nullptr;
  QValidator* standard_validator_ = nullptr;
  chord_outputs* outputs_ = nullptr;  // export, print and listen
};

}  // namespace zelkor
