// SPDX-License-Identifier: GPL-3.0-or-later
// The fingered chord box, and its SVG rendered by Qt's SVG renderer for the PNG and the page.
#include "window/chord_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

#include "voicing/hand.h"

namespace zelkor {
namespace {

constexpr double svg_dpi = 96;
constexpr double inches_per_metre = 1 / 0.0254;

bool fingering_refused(const std::optional<refusal>& why) {
  return why &&
         (why->reason == refusal_reason::bad_finger || why->reason == refusal_reason::bad_barre);
}

}  // namespace

chord_box fingered_chord_box(std::string_view chord_text, const fingering& frets) {
  chord_box box = plain_chord_box(chord_text, frets);
  const std::optional<hand_fingering> hand = finger_frets(frets);
  if (!hand) return box;
  chord_box fingered = box;
  fingered.fingers = hand->fingers;
  if (hand->bar) fingered.bar = box_barre{hand->bar->fret, 1, hand->bar->strings, 1};
  // The hand's fingering is the finder's own; should the box ever read it otherwise, plain dots
  // are still right.
  return fingering_refused(check_chord_box(fingered)) ? box : fingered;
}

std::optional<std::string> png_of_svg(const std::string& svg) {
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  if (!renderer.isValid()) return std::nullopt;
  QImage image(renderer.defaultSize() * png_scale, QImage::Format_RGB32);
  image.fill(Qt::white);
  const int dots_per_metre = static_cast<int>(svg_dpi * png_scale * inches_per_metre + 0.5);
  image.setDotsPerMeterX(dots_per_metre);
  image.setDotsPerMeterY(dots_per_metre);
  {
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
  const double wanted = 2 * dpi / svg_dpi;
  const double scale = std::min(
      {wanted, paint_rect.width() / picture.width(), paint_rect.height() / picture.height()});
  const QSizeF size = picture * scale;
  return {QPointF(paint_rect.left() + (paint_rect.width() - size.width()) / 2, paint_rect.top()),
          size};
}

bool paint_svg(QPainter& painter, const std::string& svg, const QRectF& target) {
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  if (!renderer.isValid()) return false;
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  renderer.render(&painter, target);
  return true;
}

}  // namespace zelkor
