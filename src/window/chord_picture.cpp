// SPDX-License-Identifier: GPL-3.0-or-later
// The chord box's SVG rendered by Qt's SVG renderer for the PNG and the page.
#include "window/chord_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "window/svg_picture.h"

namespace zelkor {
namespace {

// Draws a chord box's SVG for a file and for paper, taking 96 SVG units to the inch. png_of_svg
// paints it into an image and encodes that in memory; for a page, print_area works out the
// rectangle that paint_svg then fills. An SVG the renderer finds invalid is reported by the
// result, before anything is drawn.
constexpr double svg_dpi = 96;
constexpr double inches_per_metre = 1 / 0.0254;

}  // namespace

std::optional<std::string> png_of_svg(const std::string& svg) {
  svg_picture renderer(QByteArray::fromStdString(svg));
  if (!renderer.isValid()) return std::nullopt;
  QImage image(renderer.defaultSize() * png_scale, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Adding 0.5 before the cast rounds to the nearest: a png_scale of 2 would make 7559.06 dots
  // into 7559.
  const int dots_per_metre = static_cast<int>(svg_dpi * png_scale * inches_per_metre + 0.5);
  image.setDotsPerMeterX(dots_per_metre);
  image.setDotsPerMeterY(dots_per_metre);
  {
    // The block ends the painter before the image is saved.
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  return bytes.toStdString();
}

QRectF print_area(const QSizeF& picture, const QRectF& paint_rect, double dpi) {
  if (picture.isEmpty() || paint_rect.isEmpty()) return {};
  // Twice the SVG's own size where the page has room: at 300 dpi 6.25 pixels a unit, so 200 units
  // take 1250 pixels, while a page 1000 pixels wide brings the scale down to 5.
  const double wanted = 2 * dpi / svg_dpi;
  const double scale = std::min(
      {wanted, paint_rect.width() / picture.width(), paint_rect.height() / picture.height()});
  const QSizeF size = picture * scale;
  return {QPointF(paint_rect.left() + (paint_rect.width() - size.width()) / 2, paint_rect.top()),
          size};
}

bool paint_svg(QPainter& painter, const std::string& svg, const QRectF& target) {
  svg_picture renderer(QByteArray::fromStdString(svg));
  if (!renderer.isValid()) return false;
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  renderer.render(&painter, target);
  return true;
}

}  // namespace zelkor
