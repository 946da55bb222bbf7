// SPDX-License-Identifier: GPL-3.0-or-later
// The window program, the real one, started where no window can open: a display server that
// is missing, dead or silent, a platform Qt lacks, a Qt option without its value. Each ends
// in one line of ours and status 1 (no display) or 2 (bad option), within seconds: never a
// hang, never Qt's abort.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "faults/fault_places.h"
#include "faults/run_program.h"

namespace zelkor::faults {
namespace {

const std::string window_program = ZELKOR_WINDOW_PATH;

// An X display on this machine's loopback whose server takes the connection and never says a
// word: a listening socket on port 6000 + N that nobody reads. Its display name, "127.0.0.1:N".
class silent_x_server {
 public:
  silent_x_server() {
    for (int display = 40; display < 100 && fd_ < 0; ++display) {
      const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<std::uint16_t>(6000 + display));
      if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
          listen(fd, 8) == 0) {
        fd_ = fd;
        name_ = "127.0.0.1:" + std::to_string(display);
      } else {
        close(fd);
      }
    }
  }
  ~silent_x_server() {
    if (fd_ >= 0) close(fd_);
  }
  silent_x_server(const silent_x_server&) = delete;
  silent_x_server& operator=(const silent_x_server&) = delete;
  const std::string& name() const { return name_; }

 private:
  int fd_ = -1;
  std::string name_;
};

// A Unix socket file that nobody listens at any more, as a compositor that died leaves it.
std::string dead_socket(const scratch& dir) {
  const std::string path = dir / "wayland-dead";
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    throw std::runtime_error("cannot bind " + path);
  }
  close(fd);
  return path;
}

struct case_row {
  const char* what;
  std::vector<std::string> args;
  std::vector<std::string> environment;  // on top of no display of any kind
  int status;
  std::string message;  // the whole line, or its beginning when it ends in "..."
};

TEST(window_start_faults, no_window_can_open) {
  scratch dir;
  const silent_x_server silent;
  ASSERT_FALSE(silent.name().empty()) << "no free port for a display on the loopback";
  const std::string dead = dead_socket(dir);
  const std::string missing = dir / "wayland-never";
  const case_row rows[] = {
      {"no display at all", {}, {}, 1, "zelkor: cannot open the display: DISPLAY is not set"},
      {"an X server that never answers",
       {},
       {"DISPLAY=" + silent.name()},
       1,
       "zelkor: cannot open the display " + silent.name() +
           ": the X server there has not answered in 5 seconds"},
      {"an X server that never answers, by -display",
       {"-display", silent.name()},
       {},
       1,
       "zelkor: cannot open the display " + silent.name() + ": the X server there ..."},
      {"a Wayland display whose compositor died",
       {},
       {"WAYLAND_DISPLAY=" + dead},
       1,
       "zelkor: cannot open the display: no Wayland compositor answers at " + dead +
           " (Connection refused), and DISPLAY is not set"},
      {"a Wayland display named in a runtime folder, never made",
       {},
       {"WAYLAND_DISPLAY=wayland-never", "XDG_RUNTIME_DIR=" + dir.path()},
       1,
       "zelkor: cannot open the display: no Wayland compositor answers at " + missing +
           " (No such file or directory), and DISPLAY is not set"},
      {"a Wayland session without a runtime folder",
       {},
       {"XDG_SESSION_TYPE=wayland"},
       1,
       "zelkor: cannot open the display: the Wayland display wayland-0 is not found: "
       "XDG_RUNTIME_DIR is not set, and DISPLAY is not set"},
      {"a dead Wayland display and a silent X server",
       {},
       {"WAYLAND_DISPLAY=" + dead, "DISPLAY=" + silent.name()},
       1,
       "zelkor: cannot open the display: no Wayland compositor answers at " + dead +
           " (Connection refused), and the X server at " + silent.name() +
           " has not answered in 5 seconds"},
      {"-platform naming a platform Qt lacks",
       {"-platform", "nosuch"},
       {},
       2,
       "zelkor: unknown platform 'nosuch'; the platforms here are ..."},
      {"QT_QPA_PLATFORM naming platforms Qt lacks",
       {},
       {"QT_QPA_PLATFORM=nosuch;other:arg=1"},
       2,
       "zelkor: unknown platform 'nosuch;other:arg=1' in QT_QPA_PLATFORM; the platforms here "
       "are ..."},
      {"-platform with an empty value",
       {"-platform", ""},
       {},
       2,
       "zelkor: unknown platform ''; the platforms here are ..."},
      {"-platform without its value",
       {"-platform"},
       {},
       2,
       "zelkor: missing value after '-platform'; see zelkor --help"},
      {"-platform xcb with a dead X display",
       {"-platform", "xcb", "-display", "127.0.0.1:39"},
       {},
       1,
       "zelkor: cannot open the display 127.0.0.1:39: no X server answers there"},
  };
  for (const case_row& row : rows) {
    SCOPED_TRACE(row.what);
    program_call call;
    call.program = window_program;
    call.args = row.args;
    call.environment = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                        "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "QT_QPA_PLATFORM_PLUGIN_PATH"};
    call.environment.insert(call.environment.end(), row.environment.begin(),
                            row.environment.end());
    call.timeout_seconds = 30;
    const auto start = std::chrono::steady_clock::now();
    const program_run r = run_program(call);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(r.timed_out) << "the program hung";
    EXPECT_EQ(r.signal, 0) << "ended by a signal: " << r.err;
    EXPECT_EQ(r.status, row.status) << r.err;
    EXPECT_EQ(r.out, "");
    ASSERT_TRUE(r.err.ends_with('\n')) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "more than one line: " << r.err;
    const std::string line = r.err.substr(0, r.err.size() - 1);
    if (row.message.ends_with("...")) {
      EXPECT_TRUE(line.starts_with(row.message.substr(0, row.message.size() - 3))) << line;
    } else {
      EXPECT_EQ(line, row.message);
    }
    // Five seconds for each silent server, and no more.
    EXPECT_LT(took, std::chrono::seconds(8));
  }
}

// An Xvfb of the test's own, with no client of its own: an X server of the kind that resets
// itself each time its last client leaves. Its display name, ":N", or empty with `why`.
class private_x_server {
 public:
  private_x_server() {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
      why_ = "no pipe";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(ready[1], 3);  // without O_CLOEXEC: Xvfb writes its display number there
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "800x600x24",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    std::string number;
    pollfd answer{ready[0], POLLIN, 0};
    char c = 0;
    while (poll(&answer, 1, 10000) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (number.empty()) {
      why_ = "Xvfb did not start: tools/deps.sh installs it with the package xvfb";
    } else {
      name_ = ":" + number;
    }
  }
  ~private_x_server() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  private_x_server(const private_x_server&) = delete;
  private_x_server& operator=(const private_x_server&) = delete;
  const std::string& name() const { return name_; }
  const std::string& why() const { return why_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string why_;
};

// The display check's own connection must not be the server's last client when Qt connects:
// the server would be resetting, refuse Qt, and Qt abort (3 starts in 40 before).
TEST(window_start_faults, the_window_opens_at_every_start_on_a_server_without_clients) {
  const private_x_server server;
  ASSERT_FALSE(server.name().empty()) << server.why();
  scratch dir;
  constexpr int starts = 20;
  int opened = 0;
  for (int k = 0; k < starts; ++k) {
    program_call call;
    call.program = window_program;
    call.environment = {"DISPLAY=" + server.name(), "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                        "QT_QPA_PLATFORM=xcb", "QT_QPA_PLATFORMTHEME=",
                        "XDG_CONFIG_HOME=" + dir / "config", "HOME=" + dir.path()};
    // Still running after a second: the window is open (a refused connection aborts at once).
    call.timeout_seconds = 1;
    const program_run r = run_program(call);
    if (r.timed_out) {
      ++opened;
    } else {
      ADD_FAILURE() << "start " << k + 1 << " ended with status " << r.status << ", signal "
                    << r.signal << ": " << r.err;
    }
  }
  EXPECT_EQ(opened, starts);
}

}  // namespace
}  // namespace zelkor::faults
