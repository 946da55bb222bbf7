// SPDX-License-Identifier: GPL-3.0-or-later
// The window's modules of its own (sound, SVG pictures, printing), each loaded at its first
// use, so that the window starts without the Qt libraries behind them.
#pragma once

#include <QFunctionPointer>
#include <QString>

namespace zelkor {

// The function `symbol` of the module `file_name` ("libzelkor-svg.so"), loaded for the rest of
// the run: from the program's module folder when installed, else from modules/ beside the
// program or beside its folder (the build tree, the tests). nullptr when no module is found or
// none has the symbol.
QFunctionPointer module_entry(const QString& file_name, const char* symbol);

}  // namespace zelkor
