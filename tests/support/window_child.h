// A program that a test starts in a real window on its private X server:
// the server's display, whatever video driver the tests' own environment
// names, silent audio, a folder of its own and nothing on the test's
// terminal.
#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

struct WindowChild {
  WindowChild(std::string display_, std::string dir_,
              std::vector<std::pair<std::string, std::string>> env_ = {})
      : display(std::move(display_)), dir(std::move(dir_)), env(std::move(env_)) {}
  std::string display;
  std::string dir;  // its working folder
  // More of its environment, set last.
  std::vector<std::pair<std::string, std::string>> env;
  // The game's leaks on the way out are the run time's video libraries'.
  bool leakChecks = false;
  // Standard error left on the test's, where its complaints belong.
  bool keepStderr = false;
};

// The child's side, right after fork(); _exit(126) when dir cannot be entered.
void EnterWindowChild(const WindowChild& how);

// Forks, and the child runs argv (argv[0] the program's path); the child's
// pid, -1 when there is none.
pid_t StartInWindow(const WindowChild& how, std::vector<std::string> argv);
