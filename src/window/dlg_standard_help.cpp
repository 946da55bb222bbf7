// SPDX-License-Identifier: GPL-3.0-or-later
// The standard notation's Help page: a title and a paragraph per part, wrapped to one width,
// in two columns.
#include "window/dlg_standard_help.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_kit/translation.h"
#include "window/window_texts.h"

namespace zelkor {
namespace {

struct help_part {
  const ui_text& title;
  const ui_text& text;
};
// Row format: the part's title, its paragraph. In the page's order.
const help_part help_parts[] = {
    {texts::standard_help_symbols_title, texts::standard_help_symbols},
    {texts::standard_help_typing_title, texts::standard_help_typing},
    {texts::standard_help_voicings_title, texts::standard_help_voicings},
    {texts::standard_help_row_title, texts::standard_help_row},
    {texts::standard_help_board_title, texts::standard_help_board},
    {texts::standard_help_outputs_title, texts::standard_help_outputs},
    {texts::standard_help_menu_title, texts::standard_help_menu},
};

// The paragraphs' width in average characters: a line that reads at a glance.
constexpr int line_characters = 60;
// The parts stand in two columns, the first three on the left, so that the page fits a small
// screen.
constexpr int left_column_parts = 3;

}  // namespace

dlg_standard_help::dlg_standard_help(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg_standard_help"));
  setWindowTitle(translated(texts::standard_help_caption));
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  auto* column = new QVBoxLayout;
  columns->addLayout(column);
  const int width = fontMetrics().averageCharWidth() * line_characters;
  int k = 0;
  for (const help_part& part : help_parts) {
    if (k == left_column_parts) {
      column->addStretch();
      column = new QVBoxLayout;
      columns->addSpacing(fontMetrics().averageCharWidth() * 2);
      columns->addLayout(column);
    }
    auto* title = new QLabel(translated(part.title), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setObjectName(QStringLiteral("help_title_%1").arg(++k));
    // Rich text only so that the command stands whole on a line of its own.
    QString paragraph = translated(part.text).toHtmlEscaped();
    paragraph.replace(QStringLiteral(" zelkor --standard"), QStringLiteral("<br>zelkor --standard"));
    auto* text = new QLabel(paragraph, this);
    text->setTextFormat(Qt::RichText);
    text->setObjectName(QStringLiteral("help_part_%1").arg(k));
    text->setWordWrap(true);
    text->setFixedWidth(width);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(title);
    column->addWidget(text);
    column->addSpacing(fontMetrics().height() / 2);
  }
  column->addStretch();
  // "OK", as the program's own Help closes.
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("help_ok"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace zelkor
