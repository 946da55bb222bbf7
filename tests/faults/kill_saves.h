// SPDX-License-Identifier: GPL-3.0-or-later
// Killing saves in the middle, many times over, and counting what each kill left behind.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace zelkor::faults {

struct kill_figures {
  int kills = 0;       // saves killed before they ended
  int old = 0;         // the target held the old content whole afterwards
  int fresh = 0;       // ... the new content whole
  int mixed = 0;       // ... anything else, or nothing
  int restorable = 0;  // of the mixed ones: a file beside the target held the old content whole
  int stray = 0;       // kills after which the folder held a file beside the target
  int backups = 0;     // of those: kills that left the old content whole beside the target
  // With kill_options::next_save: kills after which a file beside the target outlived the
  // next save into the folder.
  int stray_after_next = 0;
  // "kills 300: old 120, new 180, mixed 0, stray 0", and the other figures where they count.
  std::string text() const;
  // Kills after which the old content was gone and the new one incomplete.
  int lost() const { return mixed - restorable; }
};

struct kill_options {
  // The saver is the leader of a process group of its own, and the whole group is killed, as
  // a terminal's Ctrl+C or a desktop's logout kills it.
  bool whole_group = false;
  // Run after each kill and its count: a complete save into the same folder (of another file,
  // which it removes again).
  std::function<void()> next_save;
  // Names beside the target that belong in the folder (another name of a hard-linked target).
  std::vector<std::string> kept;
};

// `start_save` starts a process that saves `new_bytes` over `target` (in `folder`, which holds
// nothing else) and returns its id. Each round puts `old_bytes` back, starts a save and kills it
// at a random moment within the time an uninterrupted save takes (a time that shrinks when saves
// end before their kill); `rounds` rounds in all.
kill_figures kill_saves(const std::string& folder, const std::string& target,
                        const std::string& old_bytes, const std::string& new_bytes,
                        const std::function<pid_t()>& start_save, int rounds,
                        const kill_options& options = {});

}  // namespace zelkor::faults
