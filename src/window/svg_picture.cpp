// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG module, found and loaded at the first picture.
#include "window/svg_picture.h"

#include "window/module_entry.h"

namespace zelkor {
namespace {

open_svg_function svg_module() {
  static const auto entry = reinterpret_cast<open_svg_function>(
      module_entry(QStringLiteral("libzelkor-svg.so"), open_svg_symbol));
  return entry;
}

}  // namespace

svg_picture::svg_picture(const QByteArray& bytes) {
  if (const open_svg_function open = svg_module()) document_.reset(open(bytes));
}

void svg_picture::render(QPainter* painter, const QRectF& bounds) {
  if (document_ && painter != nullptr) document_->render(*painter, bounds);
}

}  // namespace zelkor
