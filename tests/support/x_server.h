// A private X server (Xvfb) with no window manager, as on a bare kiosk
// display, for the tests that open the game's real window.
#pragma once
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

// A server that is slow to come up is waited for; one that cannot start
// says why (error()), and a test that needs it fails on it.
class BareXServer {
 public:
  BareXServer() {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
      error_ = "Xvfb is not installed (tools/deps.sh installs it)";
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      error_ = std::string("no pipe: ") + std::strerror(errno);
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      dup2(fds[1], 3);
      freopen("/dev/null", "w", stderr);
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      error_ = std::string("no fork: ") + std::strerror(errno);
      return;
    }
    // Xvfb writes its display number once it listens; on a loaded machine
    // that can take seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string number;
    while (number.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd p{fds[0], POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) == 0) {
        error_ = "Xvfb gave no display number within 60 s";
        break;
      }
      char chunk[16];
      const ssize_t n = read(fds[0], chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        int status = 0;
        error_ = "Xvfb ended before it gave a display number";
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          pid_ = -1;
          if (WIFEXITED(status)) error_ += " (exit code " + std::to_string(WEXITSTATUS(status)) + ")";
        }
        break;
      }
      number.append(chunk, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (!error_.empty()) return;
    name_ = ':' + number.substr(0, number.find('\n'));
    while (!(display_ = XOpenDisplay(name_.c_str()))) {
      if (std::chrono::steady_clock::now() >= deadline) {
        error_ = "Xvfb on " + name_ + " took no connection within 60 s";
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ~BareXServer() {
    if (display_) XCloseDisplay(display_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  Display* display() const { return display_; }
  const std::string& name() const { return name_; }
  // Why there is no display, when there is none.
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string name_, error_;
  Display* display_ = nullptr;
};

// The first top-level window that is mapped and at least minWidth wide,
// looked for until timeoutSeconds pass (0 when none showed).
inline Window FindShownWindow(Display* d, int minWidth, int timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    Window root, parent, *children = nullptr, found = 0;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width >= minWidth)
          found = children[i];
      }
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return 0;
}
