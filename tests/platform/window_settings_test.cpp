// Options on the command line hold for their run only: the window opens as
// they say, and the settings file keeps what the player chose for good.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/game_dir.h"
#include "support/scratch_home.h"
#include "support/x_server.h"

namespace fs = std::filesystem;

namespace {

// Xlib's default handler ends the whole process on an error, such as asking about a window that
// has just gone.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

TEST(WindowSettings, OptionsHoldForOneRunAndAreNeverWrittenBack) {
  BareXServer server;
  ASSERT_NE(server.display(), nullptr) << "no Xvfb";
  XSetErrorHandler(IgnoreXErrors);
  ScratchGameDir dir;
  // Past the first start's questions, so that the window goes to the title.
  RunTorvane({"--sound=none"}, "wait 500\nkey n\nwait 500\n", nullptr, dir.path());
  // Shows that the first start is over and its answers are saved.
  ASSERT_TRUE(fs::exists(dir.path() + "/TRV.SAV"));
  const std::string config = ScratchHome() + "/.config/torvane/torvane.cfg";
  fs::create_directories(fs::path(config).parent_path());
  // The size differs from what either option gives, and the remark would be lost if the file were
  // written anew from its values.
  const std::string kept = "# mine\nwindow = 1280x960\nfullscreen = no\n";
  struct Case {
    const char* option;
    int width, height;
  };
  // Full screen must give the whole 1280 x 1024 screen, not the 1280 x 960 in the file.
  for (const Case& c : {Case{"--scale=1", 320, 240}, Case{"--fullscreen", 1280, 1024}}) {
    // Written afresh for each option, so one round cannot spoil the next.
    std::ofstream(config) << kept;
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      setenv("DISPLAY", server.name().c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execl(TORVANE_BINARY, TORVANE_BINARY, "--sound=none", c.option, static_cast<char*>(nullptr));
      _exit(127);
    }
    const Window w = FindShownWindow(server.display(), 300, 60);
    // Zeroed, so that without a window the size checks fail on 0 instead of reading leftovers.
    XWindowAttributes a{};
    // The window can be shown before it has its final size, so it gets about 10 seconds to reach
    // it.
    for (int i = 0; i < 100 && w; ++i) {
      XGetWindowAttributes(server.display(), w, &a);
      if (a.width == c.width && a.height == c.height) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // A request to close, not SIGKILL: the game must get its chance to write settings, or the last
    // check would prove nothing.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // Checked only after the child is reaped, so a failure leaves no game running.
    EXPECT_NE(w, 0u) << c.option;
    EXPECT_EQ(a.width, c.width) << c.option;
    EXPECT_EQ(a.height, c.height) << c.option;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.option;
    EXPECT_EQ(ReadWholeFile(config), kept) << c.option << ": written back";
  }
}

}  // namespace
