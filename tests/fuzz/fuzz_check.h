// SPDX-License-Identifier: GPL-3.0-or-later
// A broken property in a fuzz target: say which one and stop, so libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace zelkor::fuzzing {

// abort() rather than an exception: libFuzzer records the input that reached it as a crash.
inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "broken property: %s\n", property);
  std::abort();
}

}  // namespace zelkor::fuzzing
