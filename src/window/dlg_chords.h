// The main window: the chord box, the start fret, the fretboard picture and the buttons.
#pragma once

#include <QFont>
#include <QPoint>

#include "model/chord_state.h"
#include "dialog_kit/template_dialog.h"

class QMenu;
class QToolButton;

namespace zelkor {

class dlg_chords : public template_dialog {
  Q_OBJECT

 public:
  // The window with the start-up chord; its first paint lays out the controls and fills the
  // chord box.
  dlg_chords();

  const chord_state& state() const { return state_; }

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

  void layout_controls();
  // Builds from the chord box; a name that does not parse is told after the paint, when the
  // build runs from one.
  bool build_chord(exchange_report report);
  // Reads the controls once, then names the chord of the fingering (raw, with its final comma).
  void recognize();
  void make_window_menu();
  void show_window_menu();

  chord_state state_;
  QFont picture_font_;
  QToolButton* menu_button_ = nullptr;
  QMenu* window_menu_ = nullptr;
};

}  // namespace zelkor
