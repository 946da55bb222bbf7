// SPDX-License-Identifier: GPL-3.0-or-later
// An SVG picture as the window draws it, behind a plain interface, so that Qt's SVG library
// loads only when a picture is first drawn (the PNG export, the printed page, the row of chord
// boxes, the song's boxes): the implementation is the module libzelkor-svg.so.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSize>

class QPainter;

namespace zelkor {

// One read SVG document.
class svg_document {
 public:
  virtual ~svg_document() = default;
  // Its size in SVG pixels (96 dpi).
  virtual QSize default_size() const = 0;
  virtual void render(QPainter& painter, const QRectF& bounds) = 0;
};

// The module's one entry, "zelkor_open_svg": the document the bytes hold, or nullptr when Qt's
// SVG renderer cannot read them.
using open_svg_function = svg_document* (*)(const QByteArray& bytes);
inline constexpr const char* open_svg_symbol = "zelkor_open_svg";

}  // namespace zelkor
