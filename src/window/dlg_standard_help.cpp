// SPDX-License-Identifier: GPL-3.0-or-later
// The standard notation's Help page: a title and a paragraph per part, wrapped to one width.
#include "window/dlg_standard_help.h"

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
    {texts::standard_help_voicings_title, texts::standard_help_voicings},
    {texts::standard_help_board_title, texts::standard_help_board},
    {texts::standard_help_outputs_title, texts::standard_help_outputs},
    {texts::standard_help_menu_title, texts::standard_help_menu},
};

// The paragraphs' width in average characters: a line that reads at a glance.
constexpr int line_characters = 64;

}  // namespace

dlg_standard_help::dlg_standard_help(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg_standard_help"));
  setWindowTitle(translated(texts::standard_help_caption));
  auto* layout = new QVBoxLayout(this);
  const int width = fontMetrics().averageCharWidth() * line_characters;
  int k = 0;
  for (const help_part& part : help_parts) {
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
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addSpacing(fontMetrics().height() / 2);
  }
  // "OK", as the program's own Help closes.
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("help_ok"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace zelkor
