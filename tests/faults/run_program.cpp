// SPDX-License-Identifier: GPL-3.0-or-later
// fork, exec and three pipes served with poll, so a big standard input cannot jam the output.
#include "faults/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "faults/fault_places.h"

namespace zelkor::faults {
namespace {

// Runs one child process to its end and collects what it wrote and how it ended. save_call turns a
// fault place into a program_call; run_program builds the argument and environment arrays, forks,
// and lets the child rearrange its descriptors, folder and account before execve. The parent
// meanwhile feeds input and drains both outputs until they close or the deadline passes, then
// reaps the child. Failures in the child before execve come back as status 127 with a line on
// standard error.
double now_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Our environment with the call's changes, for execve.
std::vector<std::string> environment_of(const program_call& call) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
  // "LANG=C" gives the name "LANG": old LANG entries go, and since 6 > 4 the change is added. A
  // bare "LANG" has no '=', so name and change are equally long and it is only removed. "LANG="
  // sets an empty value.
  for (const std::string& change : call.environment) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(entries, [&](const std::string& e) { return e.starts_with(name + '='); });
    if (change.size() > name.size()) entries.push_back(change);
  }
  return entries;
}

[[noreturn]] void child_fails(const char* what) {
  const std::string line = std::string("run_program: ") + what + '\n';
  (void)!write(2, line.data(), line.size());
  // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
  // otherwise run or be flushed twice.
  _exit(127);
}

}  // namespace

program_run run_program(const program_call& call) {
  // A program that stops reading its input early must not take the test down with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  int in_pipe[2], out_pipe[2], err_pipe[2];
  // Close-on-exec drops the original pipe ends at execve; the copies dup2 makes on 0, 1 and 2 lack
  // the flag and stay open.
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0 ||
      pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("no pipes");
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(call.program.c_str()));
  for (const std::string& a : call.args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment = environment_of(call);
  std::vector<char*> envp;
  // These pointers reach into the strings of `environment`, so it must not change or go away
  // before execve.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    dup2(in_pipe[0], 0);
    if (call.stdin_closed) close(0);
    if (call.stdout_closed) {
      close(1);
    } else if (call.stdout_file.empty()) {
      dup2(out_pipe[1], 1);
    } else {
      // No O_CREAT: the file must already exist. It is opened before the folder and account
      // change, so a relative path starts from our folder and our own rights apply.
      const int fd =
          open(call.stdout_file.c_str(), O_WRONLY | (call.stdout_append ? O_APPEND : O_TRUNC));
      if (fd < 0) child_fails("cannot open the file for standard output");
      dup2(fd, 1);
    }
    dup2(err_pipe[1], 2);
    if (!call.folder.empty() && chdir(call.folder.c_str()) != 0) child_fails("no such folder");
    if (call.folder_removed && rmdir(call.folder.c_str()) != 0) child_fails("cannot remove");
    if (call.unprivileged && geteuid() == 0) {
      const gid_t member = member_group_id;
      // Groups first, user id last: once root is given up, the process may no longer change its
      // groups.
      if (setgroups(1, &member) != 0 ||
          setresgid(unprivileged_id, unprivileged_id, unprivileged_id) != 0 ||
          setresuid(unprivileged_id, unprivileged_id, unprivileged_id) != 0) {
        child_fails("cannot take the unprivileged account");
      }
    }
    // An ignored signal stays ignored across execve, so the program would otherwise inherit our
    // SIG_IGN.
    signal(SIGPIPE, SIG_DFL);
    execve(call.program.c_str(), argv.data(), envp.data());
    child_fails("cannot run the program");
  }
  // Had we kept the write ends of the output pipes, our reads would never see end of file.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);

  program_run result;
  std::size_t written = 0;
  int in_fd = in_pipe[1];
  if (call.in.empty()) {
    close(in_fd);
    in_fd = -1;
  } else {
    // A blocking write larger than the room in the pipe would stall here while the program waits
    // for us to read its output.
    fcntl(in_fd, F_SETFL, O_NONBLOCK);
  }
  int out_fd = out_pipe[0];
  int err_fd = err_pipe[0];
  const double deadline = now_seconds() + call.timeout_seconds;
  char buffer[65536];
  while (out_fd >= 0 || err_fd >= 0) {
    // poll skips negative descriptors and leaves their revents at 0, so a closed stream simply
    // drops out.
    pollfd fds[3] = {{in_fd, POLLOUT, 0}, {out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    const double left = deadline - now_seconds();
    if (left <= 0) {
      result.timed_out = true;
      kill(child, SIGKILL);
      break;
    }
    // The added millisecond keeps a remainder such as 0.0004 s from becoming a timeout of 0 and a
    // busy loop.
    if (poll(fds, 3, static_cast<int>(left * 1000) + 1) < 0 && errno != EINTR) break;
    if (in_fd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(in_fd, call.in.data() + written, call.in.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // The program may stop reading early (a bad line): that ends the input too.
      if (written == call.in.size() || (n < 0 && errno != EAGAIN)) {
        close(in_fd);
        in_fd = -1;
      }
    }
    for (int i = 1; i <= 2; ++i) {
      int& fd = i == 1 ? out_fd : err_fd;
      // POLLHUP can arrive with data still in the pipe, so reading goes on until read returns 0.
      if (fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 1 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fd);
        fd = -1;
      }
    }
  }
  for (int fd : {in_fd, out_fd, err_fd}) {
    if (fd >= 0) close(fd);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // After a timeout kill, status keeps its -1 and signal is SIGKILL.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

program_call save_call(const std::string& program, std::vector<std::string> args,
                       const fault_place& place, const scratch& dir) {
  program_call call;
  call.program = program;
  if (place.unprivileged) {
    call.program = dir / std::filesystem::path(program).filename().string();
    // copy_file throws when the destination exists, so one `dir` takes a program of a given file
    // name only once.
    std::filesystem::copy_file(program, call.program);
    std::filesystem::permissions(call.program, std::filesystem::perms(0755));
  }
  call.args = std::move(args);
  call.unprivileged = place.unprivileged;
  call.folder = place.folder;
  call.folder_removed = place.folder_removed;
  if (place.standard_output == output::file || place.standard_output == output::appending_file) {
    call.stdout_file = place.output_file;
    call.stdout_append = place.standard_output == output::appending_file;
  }
  return call;
}

}  // namespace zelkor::faults
