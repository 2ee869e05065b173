// The window back end, run for real on SDL's off-screen video driver: it
// starts, shows frames while the game waits for input, and a termination
// request ends the game the way closing the window does.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/game_dir.h"
#include "support/x_server.h"

namespace {

// With no display at all SDL would fall back on a driver that shows
// nothing; the player must hear of it at once instead.
TEST(Window, NoDisplayIsNoWindowUnlessAnInvisibleDriverIsAskedFor) {
  ScratchGameDir dir;
  const ProgramRun run = RunTorvaneExactly(
      {"--sound=none"}, dir.path(),
      {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr},
       {"ASAN_OPTIONS", "detect_leaks=0"}},
      30);
  EXPECT_EQ(run.code, 1) << "still running after 30 s: it played unseen";
  EXPECT_NE(run.err.find("no window (no display); try --headless"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/TRV.SAV")) << "the game started";
}

TEST(Window, RunsOffscreenAndEndsCleanlyWhenAskedToClose) {
  ScratchGameDir dir;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The system's video libraries keep a few allocations to the end; they
    // are not ours to free.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    freopen("/dev/null", "w", stdout);
    execl(TORVANE_BINARY, TORVANE_BINARY, "--sound=none", "--scale=1", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended before it was asked to";
  kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "did not end after the close request";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}


// The first run's questions, answered headless beforehand.
void Install(const ScratchGameDir& dir) {
  RunTorvane({"--sound=none"}, "wait 500\nkey n\nwait 500\nkey Enter\nwait 500\nkey Enter\nwait 500\n",
             nullptr, dir.path());
}

// The game in its window on the server, silent, in the game directory;
// the child's pid (-1 when it could not start).
pid_t StartWindowed(const BareXServer& server, const ScratchGameDir& dir,
                    std::vector<std::string> options) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(dir.path().c_str()) != 0) _exit(126);
  setenv("DISPLAY", server.name().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  freopen("/dev/null", "w", stdout);
  freopen("/dev/null", "w", stderr);
  options.insert(options.begin(), "--sound=none");
  std::vector<char*> argv{const_cast<char*>(TORVANE_BINARY)};
  for (std::string& o : options) argv.push_back(o.data());
  argv.push_back(nullptr);
  execv(TORVANE_BINARY, argv.data());
  _exit(127);
}

struct Box {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
};

// Where the screen shows anything but black.
Box LitArea(Display* display) {
  Box box;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes a;
  XGetWindowAttributes(display, root, &a);
  XImage* image = XGetImage(display, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!image) return box;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      if ((p & 0xFF) > 4 || ((p >> 8) & 0xFF) > 4 || ((p >> 16) & 0xFF) > 4) {
        box.x1 = std::min(box.x1, x);
        box.y1 = std::min(box.y1, y);
        box.x2 = std::max(box.x2, x);
        box.y2 = std::max(box.y2, y);
      }
    }
  }
  XDestroyImage(image);
  return box;
}

// Full screen without a window manager: the whole 4:3 picture, as large
// as the 1280 x 1024 display allows (1280 x 960) and centred on it, by
// either way of presenting.
TEST(Window, FullScreenWithoutAWindowManagerShowsTheWholePictureCentred) {
  BareXServer server;
  ASSERT_NE(server.display(), nullptr) << server.error();
  for (const char* renderer : {"--renderer=software", "--renderer=gpu"}) {
    ScratchGameDir dir;
    Install(dir);
    const pid_t pid = StartWindowed(server, dir, {"--fullscreen", renderer});
    ASSERT_GE(pid, 0);
    // The title and the credits fade in and out: look until a picture is
    // fully up (a fade's darkest steps read as black).
    Box lit;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      lit = LitArea(server.display());
    } while (!(lit.x1 <= 1 && lit.x2 >= 1278 && std::abs(lit.y1 - 32) <= 2 && std::abs(lit.y2 - 991) <= 2) &&
             std::chrono::steady_clock::now() < deadline);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    EXPECT_LE(lit.x1, 1) << renderer;
    EXPECT_GE(lit.x2, 1278) << renderer;
    EXPECT_NEAR(lit.y1, 32, 2) << renderer;
    EXPECT_NEAR(lit.y2, 991, 2) << renderer;
  }
}

// A window destroyed from outside (no close asked for) still leaves the
// way a closed window does: the settings are written and the program ends
// with code 0, not with an X error.
TEST(Window, DestroyedFromOutsideTheGameStillSavesAndEndsCleanly) {
  BareXServer server;
  ASSERT_NE(server.display(), nullptr) << server.error();
  ScratchGameDir dir;
  Install(dir);
  const std::string save = dir.path() + "/TRV.SAV";
  ASSERT_EQ(ReadWholeFile(save).size(), 11u);
  // Long ago: the way out writes it anew.
  struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, save.c_str(), old, 0), 0);
  const pid_t pid = StartWindowed(server, dir, {});
  ASSERT_GE(pid, 0);
  // Wait for the game's window, then destroy it behind the game's back.
  Display* d = server.display();
  Window target = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!target && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width >= 320)
          target = children[i];
      }
      if (children) XFree(children);
    }
  }
  ASSERT_NE(target, 0u) << "the game's window never showed";
  std::this_thread::sleep_for(std::chrono::seconds(3));  // on to the title
  XDestroyWindow(d, target);
  XSync(d, False);
  int status = 0;
  for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the game went on without its window";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  struct stat st {};
  ASSERT_EQ(stat(save.c_str(), &st), 0);
  EXPECT_GT(st.st_mtime, 1000000000) << "the settings were not written on the way out";
  EXPECT_EQ(ReadWholeFile(save).size(), 11u);
}


// The game's window on the server and where it sits on the screen.
struct Placed {
  Window window = 0;
  int x = 0, y = 0, w = 0, h = 0;
};

Placed FindGameWindow(Display* d) {
  Placed p;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!p.window && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) continue;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width >= 320) {
        p = {children[i], a.x, a.y, a.width, a.height};
      }
    }
    if (children) XFree(children);
  }
  return p;
}

// A square of the screen, as pixels.
std::vector<unsigned long> Grab(Display* d, int x, int y, int size) {
  std::vector<unsigned long> pixels;
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, size, size, AllPlanes, ZPixmap);
  if (!image) return pixels;
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) pixels.push_back(XGetPixel(image, i, j) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

// Milliseconds until the square no longer looks as before (-1: not in 2 s).
int MsUntilChanged(Display* d, int x, int y, int size, const std::vector<unsigned long>& before) {
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(2)) {
    if (Grab(d, x, y, size) != before)
      return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return -1;
}

// The game's own pointer follows the host's pointer within a few frames:
// moved onto a still part of the main menu, it shows there, and moved
// away, it is gone from there. Prints the times it took.
TEST(Window, PointerFollowsTheHostPointerWithinAFewFrames) {
  BareXServer server;
  ASSERT_TRUE(server.display()) << "no Xvfb (display \"" << server.name() << "\")";
  ASSERT_EQ(std::system("command -v xdotool >/dev/null 2>&1"), 0) << "xdotool is needed to type";
  ScratchGameDir dir;
  Install(dir);
  const pid_t pid = StartWindowed(server, dir, {"--renderer=software"});
  ASSERT_GE(pid, 0);
  Display* d = server.display();
  const Placed game = FindGameWindow(d);
  ASSERT_NE(game.window, 0u) << "the game's window never showed";
  // Picture pixels to the screen (the picture fills the 4:3 window).
  auto sx = [&](int px) { return game.x + px * game.w / 320; };
  auto sy = [&](int py) { return game.y + py * game.h / 200; };
  // Through the title's pages and the credits to the main menu.
  const std::string typing = "DISPLAY=" + server.name() + " xdotool mousemove " + std::to_string(sx(300)) + " " +
                             std::to_string(sy(190)) + " sleep 3 key space sleep 2.5 key space sleep 2.5 key space";
  ASSERT_EQ(std::system(typing.c_str()), 0);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  // The left margin of the menu's box, where the pointer may go: still,
  // whatever else moves on the menu.
  const int size = 18, x = sx(73), y = sy(100);
  const std::vector<unsigned long> still = Grab(d, x, y, size);
  ASSERT_FALSE(still.empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(Grab(d, x, y, size), still) << "that part of the menu does not stand still";
  std::vector<int> arrive, leave;
  for (int round = 0; round < 3; ++round) {
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, x + 2, y + 2);
    XFlush(d);
    arrive.push_back(MsUntilChanged(d, x, y, size, still));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::vector<unsigned long> with = Grab(d, x, y, size);
    XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, sx(160), sy(60));
    XFlush(d);
    leave.push_back(MsUntilChanged(d, x, y, size, with));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(Grab(d, x, y, size), still) << "the pointer left a trace";
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  for (int round = 0; round < 3; ++round) {
    // A frame is 1/18.2 s; a refresh 1/60 s: a few of either, on a busy machine.
    EXPECT_GE(arrive[round], 0) << "the pointer never arrived, round " << round;
    EXPECT_LE(arrive[round], 150) << "round " << round;
    EXPECT_GE(leave[round], 0) << "the pointer never left, round " << round;
    EXPECT_LE(leave[round], 150) << "round " << round;
  }
  std::printf("pointer: arrives in %d, %d, %d ms; leaves in %d, %d, %d ms\n", arrive[0], arrive[1], arrive[2],
              leave[0], leave[1], leave[2]);
}

}  // namespace
