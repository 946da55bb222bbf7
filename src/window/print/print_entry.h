// SPDX-License-Identifier: GPL-3.0-or-later
// The print module libzelkor-print.so: a print job on a QPrinter with Qt's print dialog (see
// dialog_kit/print_job.h), loaded by window/printing at the first print.
#pragma once

#include "dialog_kit/print_job.h"

namespace zelkor {

// The module's one entry, "zelkor_open_print_job": a new job on a high-resolution printer.
using open_print_job_function = print_job* (*)();
inline constexpr const char* open_print_job_symbol = "zelkor_open_print_job";

}  // namespace zelkor
