// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG module, found and loaded at the first picture.
#include "window/svg_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace zelkor {
namespace {

open_svg_function svg_module() {
  static const open_svg_function entry = []() -> open_svg_function {
    // Installed: beside the program's library folder; built: in modules/ next to the program,
    // or next to the folder of a test.
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& folder :
         {here + QStringLiteral("/" ZELKOR_MODULE_DIR), here + QStringLiteral("/modules"),
          here + QStringLiteral("/../modules")}) {
      QLibrary library(QDir(folder).filePath(QStringLiteral("libzelkor-svg.so")));
      if (!library.load()) continue;
      // Loaded for the rest of the run: the documents it makes live on.
      if (auto found = reinterpret_cast<open_svg_function>(library.resolve(open_svg_symbol)))
        return found;
      library.unload();
    }
    return nullptr;
  }();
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
