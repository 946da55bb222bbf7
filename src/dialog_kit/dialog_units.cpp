// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the dialog font and measuring its base units.
#include "dialog_kit/dialog_units.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace zelkor {
namespace {

// Picks the font a dialog is shown in and, separately, the base units that turn its layout into
// pixels. A font listed in the table keeps its designed units even when another family stands in
// for it; others are measured. Installed families are matched without regard to letter case.
bool installed(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

}  // namespace

QFont dialog_font(const font_template& font) {
  QString family = QString::fromLatin1(font.face.data(), static_cast<qsizetype>(font.face.size()));
  if (!installed(family)) {
    // When no fallback is installed either, the template's face stays and Qt finds a substitute.
    for (std::string_view face : fallback_faces) {
      const QString candidate =
          QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
      if (installed(candidate)) {
        family = candidate;
        break;
      }
    }
  }
  QFont chosen(family);
  // Set in pixels, so the screen's resolution does not change it: 8 points give 11.
  chosen.setPixelSize(mul_div(font.points, 96, 72));
  chosen.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
  return chosen;
}

base_units base_units_of(const QFont& font) {
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // 52 letters over 26 give twice the average, which is then halved and rounded: 390 gives 15,
  // then 8.
  return {(width / 26 + 1) / 2, metrics.height()};
}

base_units template_units(const font_template& font, const QFont& shown) {
  for (const designed_units& row : designed_font_units) {
    if (row.face == font.face && row.points == font.points && row.weight == font.weight)
      return row.units;
  }
  return base_units_of(shown);
}

QRect dialog_rect_to_pixels(int x, int y, int cx, int cy, base_units units) {
  return QRect(dialog_x_to_pixels(x, units), dialog_y_to_pixels(y, units),
               dialog_x_to_pixels(cx, units), dialog_y_to_pixels(cy, units));
}

}  // namespace zelkor
