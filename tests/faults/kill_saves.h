// SPDX-License-Identifier: GPL-3.0-or-later
// Killing saves in the middle, many times over, and counting what each kill left behind.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace zelkor::faults {

struct kill_figures {
  int kills = 0;             // saves killed before they ended
  int old = 0;               // the target held the old content whole afterwards
  int fresh = 0;             // ... the new content whole
  int mixed = 0;             // ... anything else, or nothing
  int stray = 0;             // kills after which the folder held a file beside the target
  std::string text() const;  // "kills 300: old 120, new 180, mixed 0, stray 0"
};

// `start_save` starts a process that saves `new_bytes` over `target` (in `folder`, which holds
// nothing else) and returns its id. Each round puts `old_bytes` back, starts a save and kills it
// at a random moment within the time an uninterrupted save takes (a time that shrinks when saves
// end before their kill); `rounds` rounds in all.
kill_figures kill_saves(const std::string& folder, const std::string& target,
                        const std::string& old_bytes, const std::string& new_bytes,
                        const std::function<pid_t()>& start_save, int rounds);

}  // namespace zelkor::faults
