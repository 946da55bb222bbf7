// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/module_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace zelkor {

QFunctionPointer module_entry(const QString& file_name, const char* symbol) {
  // Installed: beside the program's library folder; built: in modules/ next to the program,
  // or next to the folder of a test.
  const QString here = QCoreApplication::applicationDirPath();
  for (const QString& folder :
       {here + QStringLiteral("/" ZELKOR_MODULE_DIR), here + QStringLiteral("/modules"),
        here + QStringLiteral("/../modules")}) {
    QLibrary library(QDir(folder).filePath(file_name));
    if (!library.load()) continue;
    // Never unloaded: what the module makes lives on after the QLibrary is gone.
    if (const QFunctionPointer found = library.resolve(symbol)) return found;
    library.unload();
  }
  return nullptr;
}

}  // namespace zelkor
