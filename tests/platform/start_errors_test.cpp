// An error that ends the program before its window opens reaches a player
// who started it from the desktop's menu, with no terminal: in a box of its
// own as well as on standard error.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/game_dir.h"
#include "support/x_server.h"

namespace {

// The program with stderr going to a file (no terminal), on the display.
pid_t StartWithoutTerminal(const std::string& display, const std::vector<std::string>& args, const std::string& err) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (display.empty()) unsetenv("DISPLAY");
  else setenv("DISPLAY", display.c_str(), 1);
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, 2);
  freopen("/dev/null", "w", stdout);
  std::vector<char*> argv{const_cast<char*>(TORVANE_BINARY)};
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(TORVANE_BINARY, argv.data());
  _exit(127);
}

int WaitFor(pid_t pid, int seconds) {
  int status = 0;
  for (int i = 0; i < seconds * 10; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

TEST(StartErrors, ShowABoxAsWellAsTheLineOnStandardError) {
  BareXServer server;
  ASSERT_NE(server.display(), nullptr) << "no Xvfb";
  ScratchGameDir dir(false);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* line;
  };
  const Case kCases[] = {
      {"a bad option", {"--bogus"}, 2, "unknown option --bogus"},
      {"no data set", {"--data=/no/such/folder"}, 1, "is not a folder"},
  };
  for (const Case& c : kCases) {
    const std::string err = dir.path() + "/err.txt";
    const pid_t pid = StartWithoutTerminal(server.name(), c.args, err);
    const Window box = FindShownWindow(server.display(), 50, 15);
    ASSERT_NE(box, 0u) << c.name << ": no box";
    std::string title;
    if (FILE* p = popen(("DISPLAY=" + server.name() + " xdotool getwindowname " + std::to_string(box)).c_str(), "r")) {
      char line[256] = {};
      if (fgets(line, sizeof line, p)) title = line;
      pclose(p);
    }
    EXPECT_EQ(title, "Torvane\n") << c.name;
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << c.name << ": ended before the box was read";
    // The player reads it and clicks it away.
    std::system(("DISPLAY=" + server.name() + " xdotool mousemove --window " + std::to_string(box) +
                 " 10 10 key Return")
                    .c_str());
    EXPECT_EQ(WaitFor(pid, 10), c.code) << c.name;
    EXPECT_NE(ReadWholeFile(err).find(c.line), std::string::npos) << c.name << ": " << ReadWholeFile(err);
  }
}

// Headless runs (the tests') and runs without a display end at once.
TEST(StartErrors, NoBoxHeadlessOrWithoutADisplay) {
  ScratchGameDir dir(false);
  const std::string err = dir.path() + "/err.txt";
  EXPECT_EQ(WaitFor(StartWithoutTerminal("", {"--headless", "--bogus"}, err), 10), 2);
  EXPECT_EQ(WaitFor(StartWithoutTerminal("", {"--bogus"}, err), 10), 2);
  EXPECT_EQ(WaitFor(StartWithoutTerminal("", {"--data=" + dir.path()}, err), 20), 1) << ReadWholeFile(err);
  EXPECT_NE(ReadWholeFile(err).find("no window"), std::string::npos) << ReadWholeFile(err);
}

}  // namespace
