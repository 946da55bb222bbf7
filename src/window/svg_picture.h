// SPDX-License-Identifier: GPL-3.0-or-later
// An SVG picture drawn through the SVG module (see svg/svg_document.h), which is loaded at the
// first picture; without the module no picture reads.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <memory>

#include "window/svg/svg_document.h"

class QPainter;

namespace zelkor {

class svg_picture {
 public:
  explicit svg_picture(const QByteArray& bytes);
  // False when the bytes are no SVG the renderer reads, or the module is missing.
  bool isValid() const { return document_ != nullptr; }
  QSize defaultSize() const { return document_ ? document_->default_size() : QSize(); }
  // Draws the picture into `bounds`; nothing when it is not valid.
  void render(QPainter* painter, const QRectF& bounds);

 private:
  std::unique_ptr<svg_document> document_;
};

}  // namespace zelkor
