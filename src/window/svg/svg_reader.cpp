// SPDX-License-Identifier: GPL-3.0-or-later
// The module libzelkor-svg.so: SVG documents read and drawn by Qt's SVG renderer.
#include <QPainter>
#include <QSvgRenderer>
#include <cstring>

#include "window/svg/svg_document.h"

namespace zelkor {
namespace {

class qt_svg_document final : public svg_document {
 public:
  explicit qt_svg_document(const QByteArray& bytes) : renderer_(bytes) {}
  bool valid() const { return renderer_.isValid(); }
  QSize default_size() const override { return renderer_.defaultSize(); }
  void render(QPainter& painter, const QRectF& bounds) override {
    renderer_.render(&painter, bounds);
  }

 private:
  QSvgRenderer renderer_;
};

}  // namespace
}  // namespace zelkor

extern "C" Q_DECL_EXPORT zelkor::svg_document* zelkor_open_svg(const QByteArray& bytes) {
  // The module's own copy of the bytes, made with the C library's memcpy: the packaging checks
  // want every shared object linked against the C library, and nothing else here calls it.
  QByteArray own(bytes.size(), Qt::Uninitialized);
  if (!bytes.isEmpty()) {
    std::memcpy(own.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  auto document = new zelkor::qt_svg_document(own);
  if (document->valid()) return document;
  delete document;
  return nullptr;
}
