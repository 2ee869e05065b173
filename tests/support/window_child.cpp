/*
 * Forks a child, gives it its folder, environment and outputs, and then replaces it with the
 * program.
 */
#include "support/window_child.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

void EnterWindowChild(const WindowChild& how) {
  if (chdir(how.dir.c_str()) != 0) _exit(126);
  setenv("DISPLAY", how.display.c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!how.leakChecks) setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  for (const auto& [name, value] : how.env) setenv(name.c_str(), value.c_str(), 1);
  freopen("/dev/null", "w", stdout);
  if (!how.keepStderr) freopen("/dev/null", "w", stderr);
}

pid_t StartInWindow(const WindowChild& how, std::vector<std::string> argv) {
  const pid_t pid = fork();
  // The parent leaves here, with -1 when the fork failed; only the child goes on.
  if (pid != 0) return pid;
  EnterWindowChild(how);
  std::vector<char*> words;
  for (std::string& w : argv) words.push_back(w.data());
  words.push_back(nullptr);
  execv(words[0], words.data());
  // Reached only when execv fails; _exit skips the exit handlers inherited from the test process.
  _exit(127);
}
