// SPDX-License-Identifier: GPL-3.0-or-later
// Print jobs through the print module (see print/print_entry.h), which is loaded at the first
// print; without the module nothing prints.
#pragma once

#include <memory>

#include "dialog_kit/print_job.h"

namespace zelkor {

// A new job on a high-resolution printer, or nullptr when the print module is missing.
std::unique_ptr<print_job> open_print_job();

}  // namespace zelkor
