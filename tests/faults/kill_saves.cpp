// SPDX-License-Identifier: GPL-3.0-or-later
// The kill loop: timed saves, SIGKILL at a random moment, and a look at the folder after each.
#include "faults/kill_saves.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <vector>

#include "faults/fault_places.h"

namespace zelkor::faults {
namespace {

long long now_ns() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void sleep_ns(long long ns) {
  timespec ts{static_cast<time_t>(ns / 1000000000LL), static_cast<long>(ns % 1000000000LL)};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

// Waits for the save; true when it ended by itself. One that hangs is killed after a while.
bool reap(pid_t child) {
  const long long deadline = now_ns() + 30 * 1000000000LL;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 && errno != EINTR) return false;
    if (now_ns() > deadline) kill(child, SIGKILL);
    sleep_ns(100000);
  }
}

}  // namespace

std::string kill_figures::text() const {
  std::string out = "kills " + std::to_string(kills) + ": old " + std::to_string(old) + ", new " +
                    std::to_string(fresh) + ", mixed " + std::to_string(mixed);
  if (restorable != 0) out += " (restorable " + std::to_string(restorable) + ")";
  out += ", stray " + std::to_string(stray);
  if (backups != 0) out += " (old content kept beside " + std::to_string(backups) + ")";
  if (stray_after_next >= 0)
    out += ", stray after the next save " + std::to_string(stray_after_next);
  return out;
}

namespace {

// Reaps the saver's own children, which come to this process (their subreaper meanwhile) when
// the saver died: the helper that links the new file into place finishes its work even when
// the saver is killed, and the folder is looked at only after it has. Killed with the group,
// it has no work left to finish.
void reap_orphans() {
  const long long deadline = now_ns() + 2 * 1000000000LL;
  for (;;) {
    const pid_t done = waitpid(-1, nullptr, WNOHANG);
    if (done > 0 || (done < 0 && errno == EINTR)) continue;
    if (done < 0 || now_ns() > deadline) return;  // none left, or one that is none of the save's
    sleep_ns(100000);
  }
}

std::vector<std::string> extra_entries(const std::string& folder, const std::string& name,
                                       const std::vector<std::string>& kept) {
  std::vector<std::string> extra;
  for (const std::string& entry : folder_entries(folder)) {
    if (entry != name && std::find(kept.begin(), kept.end(), entry) == kept.end()) {
      extra.push_back(entry);
    }
  }
  return extra;
}

}  // namespace

kill_figures kill_saves(const std::string& folder, const std::string& target,
                        const std::string& old_bytes, const std::string& new_bytes,
                        const std::function<pid_t()>& start_save, int rounds,
                        const kill_options& options) {
  // How long an uninterrupted save takes, start of the process to its end: the middle of three.
  std::vector<long long> times;
  for (int i = 0; i < 3; ++i) {
    write_file(target, old_bytes);
    const long long start = now_ns();
    if (!reap(start_save())) throw std::runtime_error("an uninterrupted save failed");
    times.push_back(now_ns() - start);
    if (file_bytes(target) != new_bytes) throw std::runtime_error("the save wrote something else");
  }
  std::sort(times.begin(), times.end());
  long long span = times[1];

  std::mt19937 random(20240611);
  kill_figures figures;
  int subreaper = 0;
  prctl(PR_GET_CHILD_SUBREAPER, &subreaper);
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  if (!options.next_save) figures.stray_after_next = -1;
  const std::string name = target.substr(target.rfind('/') + 1);
  for (int round = 0; round < rounds; ++round) {
    write_file(target, old_bytes);
    const pid_t child = start_save();
    if (options.whole_group) setpgid(child, child);  // as the child does, whoever runs first
    sleep_ns(std::uniform_int_distribution<long long>(0, span)(random));
    kill(options.whole_group ? -child : child, SIGKILL);
    const bool ended = reap(child);
    reap_orphans();
    if (ended) {
      // Done before the kill arrived: the saves run quicker than when they were timed (a busy
      // machine then), so the kills come sooner.
      span = span * 3 / 4;
      continue;
    }
    ++figures.kills;
    const auto left = file_bytes(target);
    std::vector<std::string> extra = extra_entries(folder, name, options.kept);
    const bool backup = std::any_of(extra.begin(), extra.end(), [&](const std::string& entry) {
      return file_bytes(folder + '/' + entry) == old_bytes;
    });
    if (left == old_bytes) {
      ++figures.old;
    } else if (left == new_bytes) {
      ++figures.fresh;
    } else {
      ++figures.mixed;
      if (backup) ++figures.restorable;
    }
    if (!extra.empty()) ++figures.stray;
    if (backup) ++figures.backups;
    if (options.next_save) {
      options.next_save();
      extra = extra_entries(folder, name, options.kept);
      if (!extra.empty()) ++figures.stray_after_next;
    }
    // Cleared, so that each kill is counted on its own.
    for (const std::string& entry : extra) std::remove((folder + '/' + entry).c_str());
  }
  prctl(PR_SET_CHILD_SUBREAPER, subreaper);
  return figures;
}

}  // namespace zelkor::faults
