// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/printing.h"

#include "window/module_entry.h"
#include "window/print/print_entry.h"

namespace zelkor {

// Opens jobs through the module's entry, looked up once: a null result is kept too, so later calls
// also return nullptr.
std::unique_ptr<print_job> open_print_job() {
  static const auto open = reinterpret_cast<open_print_job_function>(
      module_entry(QStringLiteral("libzelkor-print.so"), open_print_job_symbol));
  if (open == nullptr) return nullptr;
  return std::unique_ptr<print_job>(open());
}

}  // namespace zelkor
