// SPDX-License-Identifier: GPL-3.0-or-later
// Making a dialog's controls from its template, and the keyboard and close-box commands.
#include "dialog_kit/template_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "dialog_kit/cp1251.h"
#include "dialog_kit/data_exchange.h"
#include "dialog_kit/text_room.h"
#include "dialog_kit/translation.h"

namespace zelkor {
namespace {

// A drop-down combo box whose list, when it opens, shows the first entry that begins with the
// typed text (letter case ignored) as the current one, so that the list opens where the typing
// points; the typed text itself stays as it is until an entry is picked, and text that begins
// no entry opens the list with none current.
class drop_down_combo : public QComboBox {
 public:
  using QComboBox::QComboBox;

  void showPopup() override {
    const QString typed = currentText();
    const int match = typed.isEmpty() ? -1 : findText(typed, Qt::MatchStartsWith);
    if (match >= 0 && match != currentIndex()) {
      setCurrentIndex(match);
      setEditText(typed);
    }
    QComboBox::showPopup();
    // Text that begins no entry opens the list with none current.
    if (match < 0) view()->setCurrentIndex(QModelIndex());
  }
};

QWidget* make_control(const control_template& row, const char* context, QWidget* parent) {
  const QString text = translated(context, row.text);
  switch (row.kind) {
    case control_kind::push_button: {
      auto* button = new QPushButton(text, parent);
      // Enter is the dialog's to route (see keyPressEvent), not Qt's auto-default buttons'.
      button->setAutoDefault(false);
      button->setDefault((row.styles & default_button) != 0);
      return button;
    }
    case control_kind::edit: {
      auto* edit = new QLineEdit(text, parent);
      if ((row.styles & number) != 0) {
        // Digits only, typed or pasted; an empty edit stays possible.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
      }
      return edit;
    }
    case control_kind::check_box:
      return new QCheckBox(text, parent);
    case control_kind::combo_box: {
      auto* combo = new drop_down_combo(parent);
      combo->setEditable(true);
      // The list holds only what the program puts in it: it never grows from what is typed,
      // Enter never picks an entry, and nothing completes the typed text.
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setDuplicatesEnabled(true);
      combo->setCompleter(nullptr);
      // Only a pick from the list is a choice: Qt would also pick the entry that the typed
      // text equals whenever typing ends (Enter, or the focus moving on), which would build a
      // chord nobody asked for.
      QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
      combo->setMaxVisibleItems(30);
      combo->setValidator(new cp1251_validator(combo));
      combo->setEditText(text);
      return combo;
    }
    case control_kind::radio_button:
      return new QRadioButton(text, parent);
    case control_kind::group_box: {
      auto* box = new QGroupBox(text, parent);
      // A frame drawn around other controls: clicks go through to them.
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      return box;
    }
    case control_kind::text: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      label->setText(text);
      label->setWordWrap(true);
      label->setAlignment(((row.styles & centred) != 0 ? Qt::AlignHCenter : Qt::AlignLeft) |
                          Qt::AlignTop);
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      return label;
    }
  }
  return nullptr;
}

// A text whose letters a speech synthesizer would misread gets a name that it reads right.
void name_for_speech(QWidget* control, const QString& text) {
  const QString spoken = spoken_form(text);
  if (spoken != text) control->setAccessibleName(spoken);
}

Qt::FocusPolicy focus_policy_of(const control_template& row) {
  if (row.kind == control_kind::group_box || row.kind == control_kind::text) return Qt::NoFocus;
  return (row.styles & tab_stop) != 0 ? Qt::StrongFocus : Qt::ClickFocus;
}

}  // namespace

template_dialog::template_dialog(const dialog_template& dialog, QWidget* parent) : QDialog(parent) {
  setObjectName(
      QString::fromLatin1(dialog.name.data(), static_cast<qsizetype>(dialog.name.size())));
  // Texts are translated under the dialog's name.
  const QByteArray context = objectName().toLatin1();
  setWindowTitle(translated(context.constData(), dialog.caption));
  Qt::WindowFlags flags = (dialog.app_window ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (dialog.app_window) flags |= Qt::WindowMinimizeButtonHint;
  setWindowFlags(flags);

  const QFont font = dialog_font(dialog.font);
  setFont(font);
  units_ = template_units(dialog.font, font);
  setFixedSize(dialog_x_to_pixels(dialog.cx, units_), dialog_y_to_pixels(dialog.cy, units_));

  for (const control_template& row : dialog.controls) {
    QWidget* widget = make_control(row, context.constData(), this);
    widget->setObjectName(
        QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size())));
    widget->setFocusPolicy(focus_policy_of(row));
    QRect rect = dialog_rect_to_pixels(row.x, row.y, row.cx, row.cy, units_);
    // A combo box's template height counts its drop-down list; on screen it is one line high.
    if (row.kind == control_kind::combo_box) rect.setHeight(widget->sizeHint().height());
    widget->setGeometry(rect);
    controls_.push_back({widget, &row});
    if (!row.text.empty()) name_for_speech(widget, translated(context.constData(), row.text));
  }
  fit_texts();
  // The first control of the window order lies on top of all the others.
  for (const control& c : controls_) c.widget->lower();
  chain_tab_order();
}

void template_dialog::fit_texts() {
  // The face that stands in for a template's font when that one is not installed is larger at
  // the same size, so a text may need more room than its control gives. The dialog's texts
  // then take the largest pixel size, down from the template's, at which every one fits; the
  // controls keep the places and sizes that the template's units gave them.
  const auto all_fit = [this] {
    return std::all_of(controls_.begin(), controls_.end(),
                       [](const control& c) { return text_fits(*c.widget); });
  };
  QFont smaller = font();
  const int smallest = smaller.pixelSize() * 3 / 4;
  while (!all_fit() && smaller.pixelSize() > smallest) {
    smaller.setPixelSize(smaller.pixelSize() - 1);
    setFont(smaller);
  }
}

QWidget* template_dialog::item(int id) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [id](const control& c) { return c.row->id == id; });
  return found == controls_.end() ? nullptr : found->widget;
}

const control_template* template_dialog::row_of(const QWidget* widget) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [widget](const control& c) { return c.widget == widget; });
  return found == controls_.end() ? nullptr : found->row;
}

std::vector<QWidget*> template_dialog::window_order() const {
  std::vector<QWidget*> order;
  for (const control& c : controls_) order.push_back(c.widget);
  return order;
}

void template_dialog::move_to_bottom(int id, QPoint position) {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [id](const control& c) { return c.row->id == id; });
  if (found == controls_.end()) return;
  found->widget->move(position);
  found->widget->lower();
  std::rotate(found, found + 1, controls_.end());
  chain_tab_order();
}

void template_dialog::chain_tab_order() {
  QWidget* previous = nullptr;
  for (const control& c : controls_) {
    if ((c.row->styles & tab_stop) == 0) continue;
    if (previous != nullptr) setTabOrder(previous, c.widget);
    previous = c.widget;
  }
}

bool template_dialog::update_data(bool save_and_validate, exchange_report report) {
  data_exchange exchange(*this, save_and_validate, report);
  DoDataExchange(exchange);
  return !exchange.failed();
}

bool template_dialog::OnInitDialog() {
  update_data(false);
  return true;
}

void template_dialog::OnOK() {
  if (update_data(true)) accept();
}

void template_dialog::OnCancel() { reject(); }

void template_dialog::OnClose() { OnCancel(); }

void template_dialog::showEvent(QShowEvent* event) {
  if (!initialised_) {
    initialised_ = true;
    if (OnInitDialog()) {
      for (const control& c : controls_) {
        if ((c.row->styles & tab_stop) != 0 && c.widget->isEnabled()) {
          c.widget->setFocus(Qt::TabFocusReason);
          break;
        }
      }
    }
  }
  QDialog::showEvent(event);
}

void template_dialog::keyPressEvent(QKeyEvent* event) {
  const bool plain = event->modifiers() == Qt::NoModifier ||
                     (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    // Enter presses the push button that has the focus, else the default button, else OK.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
      focused->click();
      return;
    }
    for (const control& c : controls_) {
      if ((c.row->styles & default_button) != 0 && c.widget->isEnabled()) {
        static_cast<QPushButton*>(c.widget)->click();
        return;
      }
    }
    OnOK();
    return;
  }
  if (plain && event->key() == Qt::Key_Escape) {
    OnCancel();
    return;
  }
  QDialog::keyPressEvent(event);
}

void template_dialog::closeEvent(QCloseEvent* event) {
  // The dialog decides for itself whether it ends; ending hides it, which is all closing does.
  event->ignore();
  OnClose();
}

}  // namespace zelkor
