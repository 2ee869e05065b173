/*
 * Starts Xvfb as a child, learns its display number through a pipe and connects to it; the
 * destructor disconnects before it stops and reaps the server.
 */
#include "support/x_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

BareXServer::BareXServer() {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    dup2(fds[1], 3);
    freopen("/dev/null", "w", stderr);
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // With this copy of the write end closed, read returns 0 when the child dies without writing,
  // rather than blocking.
  close(fds[1]);
  char number[16] = {};
  const ssize_t n = read(fds[0], number, sizeof number - 1);
  close(fds[0]);
  // "99\n" becomes ":99"; with no number the name stays empty and the loop is skipped.
  if (n > 0) name_ = ":" + std::string(number, number + std::strcspn(number, "\n"));
  for (int tries = 0; tries < 50 && !name_.empty() && !display_; ++tries) {
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

BareXServer::~BareXServer() {
  if (display_) XCloseDisplay(display_);
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}
