// SPDX-License-Identifier: GPL-3.0-or-later
// Measuring a control's text against its room.
#include "dialog_kit/text_room.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <climits>

namespace zelkor {
namespace {

// A caption as it is drawn: "&&" shows one "&", a single "&" marks the mnemonic and shows
// nothing.
QString drawn_caption(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

bool fits_in(const QFontMetrics& metrics, const QString& text, const QRect& room) {
  return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
}

bool button_fits(const QAbstractButton& button, QStyle::SubElement contents) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.iconSize = button.iconSize();
  const QRect room = button.style()->subElementRect(contents, &option, &button);
  return fits_in(button.fontMetrics(), drawn_caption(button.text()), room);
}

}  // namespace

bool text_fits(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed =
        label->fontMetrics().boundingRect(QRect(0, 0, room.width(), INT_MAX), flags, label->text());
    return needed.width() <= room.width() && needed.height() <= room.height();
  }
  if (const auto* box = qobject_cast<const QCheckBox*>(&control))
    return button_fits(*box, QStyle::SE_CheckBoxContents);
  if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
    return button_fits(*radio, QStyle::SE_RadioButtonContents);
  if (const auto* button = qobject_cast<const QPushButton*>(&control))
    return button_fits(*button, QStyle::SE_PushButtonContents);
  if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
    // The title stands in from both ends of the top edge by a character's width or so.
    const QFontMetrics& metrics = group->fontMetrics();
    return metrics.horizontalAdvance(drawn_caption(group->title())) +
               2 * metrics.averageCharWidth() <=
           group->width();
  }
  return true;
}

}  // namespace zelkor
