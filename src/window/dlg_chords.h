// The main window: the chord box, the start fret, the fretboard picture and the buttons.
#pragma once

#include <QFont>
#include <QPoint>
#include <string>

#include "dialog_kit/template_dialog.h"
#include "model/chord.h"

class QMenu;
class QToolButton;

namespace zelkor {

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
};

}  // namespace zelkor
