// SPDX-License-Identifier: GPL-3.0-or-later
// A modal dialog made from a template: child controls placed in dialog units, the window order
// that sets both stacking and Tab order, and the commands OK, Cancel and Close.
#pragma once

#include <QDialog>
#include <QPoint>
#include <vector>

#include "dialog_kit/dialog_template.h"
#include "dialog_kit/dialog_units.h"

namespace zelkor {

class data_exchange;

// How a failed read of the controls is told.
enum class exchange_report {
  message_box,  // a message box, then the focus in the failing control with its text selected
  quiet,        // nothing: for refreshes that run while the window paints
};

class template_dialog : public QDialog {
  Q_OBJECT

 public:
  explicit template_dialog(const dialog_template& dialog, QWidget* parent = nullptr);

  // The control with this id (the first of several with no_id); nullptr when there is none.
  QWidget* item(int id) const;
  template <typename Widget>
  Widget* item_as(int id) const {
    return qobject_cast<Widget*>(item(id));
  }
  // The template row a control was made from; nullptr for a widget of no template row.
  const control_template* row_of(const QWidget* control) const;
  // The controls in window order: the first is on top and first in the Tab order.
  std::vector<QWidget*> window_order() const;

  // Moves a control to a pixel position of the client area, keeps its size, and puts it at the
  // bottom of the window order: under every other control and last in the Tab order.
  void move_to_bottom(int id, QPoint position);

  // Reads the controls into the members (true) or writes the members into them (false).
  // Returns false when a control held something that could not be read.
  bool update_data(bool save_and_validate = true,
                   exchange_report report = exchange_report::message_box);

  base_units units() const { return units_; }

 protected:
  virtual void DoDataExchange(data_exchange&) {}
  // Writes the members into the controls; true puts the focus on the first Tab stop.
  virtual bool OnInitDialog();
  // Enter away from the push buttons: reads the controls and ends the dialog when they read.
  virtual void OnOK();
  // Escape: ends the dialog.
  virtual void OnCancel();
  // The window's close box: as Escape unless a dialog says otherwise.
  virtual void OnClose();

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct control {
    QWidget* widget;
    const control_template* row;
  };

  void chain_tab_order();
  void fit_texts();

  std::vector<control> controls_;  // window order
  base_units units_;
  bool initialised_ = false;
};

}  // namespace zelkor
