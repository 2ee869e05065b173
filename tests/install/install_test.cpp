// Torvane as a player gets it: installed into a tree of its own, and as the
// Debian package, checked by Debian's own tools, unpacked and started the
// way the desktop's menu starts it.
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/game_dir.h"
#include "support/scratch_home.h"
#include "support/x_server.h"

namespace fs = std::filesystem;

namespace {

// Past the first start's question, into the practice Scud mission, one
// screenshot, then the end of the script.
const char kOneShot[] =
    "wait 300\nkey n\nwait 1000\nkey Space\nwait 1000\nkey Space\n"
    "wait 1000\nkey Space\nwait 1000\nmove 100 64\nclick left\nwait 2000\n"
    "move 100 150\nclick left\nwait 2000\nclick left\nwait 3000\n"
    "key s\nwait 500\nkey Space\nwait 500\n";

// A command's standard output and its exit status through the shell.
int Shell(const std::string& command, std::string* out = nullptr) {
  FILE* pipe = popen(("(" + command + ") 2>&1").c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int status = pclose(pipe);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file under a folder with its size and time: what a run must not
// change in an installed tree.
std::map<std::string, std::string> TreeState(const std::string& root) {
  std::map<std::string, std::string> state;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    struct stat st {};
    lstat(it->path().c_str(), &st);
    state[it->path().string()] = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                                 std::to_string(st.st_mtim.tv_nsec);
  }
  return state;
}

// A HOME of the test's own, the process's scratch one back afterwards.
class FreshHome {
 public:
  FreshHome() : dir_(false) { PointHomeAt(dir_.path()); }
  ~FreshHome() { PointHomeAt(ScratchHome()); }
  const std::string& path() const { return dir_.path(); }
  std::string PlayerDir() const { return dir_.path() + "/.local/share/torvane"; }
  std::string ConfigFile() const { return dir_.path() + "/.config/torvane/torvane.cfg"; }

 private:
  ScratchGameDir dir_;
};

std::string DecodedPngSize(const std::string& png) {
  std::string out;
  Shell("identify -format '%wx%h' '" + png + "'", &out);
  return out;
}

std::vector<std::string> PngsIn(const std::string& dir) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.path().extension() == ".png") found.push_back(e.path().string());
  }
  return found;
}

// An installed executable run headless from an unrelated folder: the data
// set found beside it, the player's files in the player's folder, a
// screenshot as SCREEN.VGA and as a PNG an independent reader opens.
void ExpectPlaysFromAnywhere(const std::string& executable, const std::string& installRoot) {
  FreshHome home;
  ScratchGameDir elsewhere(false), scripts(false);
  std::ofstream(scripts.path() + "/shot.script") << kOneShot;
  const auto before = TreeState(installRoot);
  std::string out;
  EXPECT_EQ(RunProgram(executable, {"--headless", "--sound=none", "--script=" + scripts.path() + "/shot.script"},
                       elsewhere.path(), &out),
            0)
      << out;
  EXPECT_NE(out.find("One Time Installation"), std::string::npos) << out;
  EXPECT_EQ(ReadWholeFile(home.PlayerDir() + "/TRV.SAV").size(), 11u);
  EXPECT_EQ(ReadWholeFile(home.PlayerDir() + "/SCREEN.VGA").size(), 64774u);
  const std::vector<std::string> shots = PngsIn(home.PlayerDir() + "/screenshots");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(DecodedPngSize(shots[0]), "320x200");
  EXPECT_TRUE(fs::exists(home.ConfigFile()));
  EXPECT_TRUE(fs::is_empty(elsewhere.path())) << "the current directory was written";
  EXPECT_EQ(TreeState(installRoot), before) << "the installed tree was written";
}

TEST(Install, ADestdirTreePlaysFromAnywhereAndIsNeverWritten) {
  ScratchGameDir stage(false);
  std::string out;
  ASSERT_EQ(Shell("DESTDIR='" + stage.path() + "' '" TORVANE_CMAKE "' --install '" TORVANE_BUILD_DIR "'", &out), 0)
      << out;
  const std::string prefix = stage.path() + "/usr/local";
  for (const char* part : {"bin/torvane", "bin/screen2png", "share/torvane/TRV.DAT", "share/torvane/TRVW.DAT",
                           "share/applications/torvane.desktop", "share/icons/hicolor/16x16/apps/torvane.png",
                           "share/icons/hicolor/256x256/apps/torvane.png",
                           "share/icons/hicolor/scalable/apps/torvane.svg",
                           "share/metainfo/io.github.torvane.Torvane.metainfo.xml", "share/man/man6/torvane.6.gz",
                           "share/man/man6/screen2png.6.gz", "share/doc/torvane/README"}) {
    EXPECT_TRUE(fs::exists(prefix + "/" + part)) << part;
  }
  ASSERT_EQ(Shell("'" + prefix + "/bin/torvane' --version", &out), 0);
  EXPECT_EQ(out, "torvane " TORVANE_VERSION "\n");
  ExpectPlaysFromAnywhere(prefix + "/bin/torvane", stage.path());

  // Moved elsewhere as a whole, the tree still finds its data set.
  const std::string moved = stage.path() + "/moved/tree";
  fs::create_directories(stage.path() + "/moved");
  fs::rename(prefix, moved);
  ExpectPlaysFromAnywhere(moved + "/bin/torvane", stage.path());

  // Without it, the program says so and where it looked, before anything.
  fs::remove_all(moved + "/share/torvane");
  FreshHome home;
  ScratchGameDir elsewhere(false);
  std::string err;
  EXPECT_EQ(RunProgram(moved + "/bin/torvane", {"--headless"}, elsewhere.path(), &out, 60, &err), 1);
  EXPECT_NE(err.find("no data set found"), std::string::npos) << err;
  EXPECT_NE(err.find(moved + "/bin/../share/torvane"), std::string::npos) << err;
  EXPECT_EQ(out, "");
}

// The package, built once for the tests that need it.
std::string BuiltPackage() {
  std::string out;
  const int code = Shell("JOBS=2 BUILD_DIR='" TORVANE_BUILD_DIR "/package' '" TORVANE_SOURCE_DIR "/tools/package.sh'", &out);
  if (code != 0) return "";
  const std::string deb = TORVANE_BUILD_DIR "/package/torvane_" TORVANE_VERSION "_amd64.deb";
  return fs::exists(deb) ? deb : "";
}

TEST(Package, PassesDebiansChecksAndPlaysFromItsFiles) {
  const std::string deb = BuiltPackage();
  ASSERT_FALSE(deb.empty()) << "tools/package.sh failed";
  std::string out;
  EXPECT_EQ(Shell("lintian --fail-on error --tag-display-limit 0 '" + deb + "'", &out), 0) << out;
  EXPECT_EQ(out.find("\nE: "), std::string::npos) << out;

  std::string control;
  ASSERT_EQ(Shell("dpkg-deb -f '" + deb + "'", &control), 0);
  EXPECT_NE(control.find("Section: games"), std::string::npos) << control;
  // Worked out from what it links, not written by hand.
  EXPECT_TRUE(std::regex_search(control, std::regex("Depends:.*libsdl2-2\\.0-0.*")) &&
              control.find("libadplug") != std::string::npos && control.find("libc6 (>=") != std::string::npos)
      << control;
  // No maintainer scripts: removing the package cannot touch a player's files.
  std::string members;
  ASSERT_EQ(Shell("dpkg-deb --ctrl-tarfile '" + deb + "' | tar -t", &members), 0);
  for (const char* script : {"preinst", "postinst", "prerm", "postrm"}) {
    EXPECT_EQ(members.find(script), std::string::npos) << members;
  }

  ScratchGameDir root(false);
  ASSERT_EQ(Shell("dpkg-deb -x '" + deb + "' '" + root.path() + "'"), 0);
  EXPECT_EQ(Shell("desktop-file-validate '" + root.path() + "/usr/share/applications/torvane.desktop'", &out), 0)
      << out;
  EXPECT_EQ(Shell("appstreamcli validate --no-net '" + root.path() +
                      "/usr/share/metainfo/io.github.torvane.Torvane.metainfo.xml'",
                  &out),
            0)
      << out;
  EXPECT_NE(out.find("successful"), std::string::npos) << out;
  // Built with Debian's hardening: full RELRO, position independent, stack protected.
  std::string elf;
  ASSERT_EQ(Shell("readelf -d -h -s --wide '" + root.path() + "/usr/games/torvane'", &elf), 0);
  EXPECT_NE(elf.find("BIND_NOW"), std::string::npos);
  EXPECT_NE(elf.find("DYN (Position-Independent Executable file)"), std::string::npos);
  EXPECT_NE(elf.find("__stack_chk_fail"), std::string::npos);
  EXPECT_NE(elf.find("_chk"), std::string::npos) << "fortified functions";
  ExpectPlaysFromAnywhere(root.path() + "/usr/games/torvane", root.path());
}

// The Exec line of the desktop entry, as a menu runs it: in HOME, with
// the games folder on the PATH.
pid_t StartFromTheMenu(const std::string& root, const std::string& display, const std::string& home) {
  std::ifstream entry(root + "/usr/share/applications/torvane.desktop");
  std::string line, exec;
  while (std::getline(entry, line)) {
    if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
  }
  if (exec.empty()) return -1;
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(home.c_str()) != 0) _exit(126);
  setenv("PATH", (root + "/usr/games:" + std::getenv("PATH")).c_str(), 1);
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  freopen("/dev/null", "w", stdout);
  freopen("/dev/null", "w", stderr);
  execl("/bin/sh", "sh", "-c", ("exec " + exec).c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

bool EndsWithin(pid_t pid, int seconds, int* status) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, status, 0);
  return false;
}

std::pair<int, int> SizeOf(Display* d, Window w) {
  XWindowAttributes a{};
  XGetWindowAttributes(d, w, &a);
  return {a.width, a.height};
}

// Keys to the game's window through the X server's test extension, as a
// player's keyboard sends them (the pointer over the window gives it the
// keys without a window manager).
void Keys(const std::string& display, Window w, const std::string& keys) {
  Shell("DISPLAY=" + display + " xdotool mousemove --window " + std::to_string(w) + " 100 100 key --delay 300 " + keys);
}

// Ends a started game however the test ends.
class Started {
 public:
  explicit Started(pid_t pid) : pid_(pid) {}
  ~Started() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The close a window manager asks for; the exit code (-1: not in time).
  int Close() {
    kill(pid_, SIGTERM);
    int status = 0;
    const bool ended = EndsWithin(pid_, 30, &status);
    pid_ = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_;
};

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// Waits until the window has the size (the game sees it a little later).
bool Becomes(Display* d, Window w, std::pair<int, int> size, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (SizeOf(d, w) == size) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

TEST(Package, StartsFromItsMenuEntryAndRemembersTheWindow) {
  ASSERT_EQ(Shell("command -v xdotool >/dev/null && command -v Xvfb >/dev/null"), 0) << "xdotool and Xvfb are needed";
  const std::string deb = BuiltPackage();
  ASSERT_FALSE(deb.empty()) << "tools/package.sh failed";
  ScratchGameDir root(false);
  ASSERT_EQ(Shell("dpkg-deb -x '" + deb + "' '" + root.path() + "'"), 0);
  BareXServer server;
  ASSERT_NE(server.display(), nullptr) << "no Xvfb";
  Display* d = server.display();
  XSetErrorHandler(IgnoreXErrors);
  FreshHome home;

  // First start: the default window; the first start's questions answered
  // (N, then any key for each warning), then the window made larger.
  {
    Started game(StartFromTheMenu(root.path(), server.name(), home.path()));
    const Window w = FindShownWindow(d, 320, 60);
    ASSERT_NE(w, 0u) << "no window from the menu entry";
    EXPECT_EQ(SizeOf(d, w), std::make_pair(960, 720));
    for (int i = 0; i < 60 && !fs::exists(home.PlayerDir() + "/TRV.SAV"); ++i) Keys(server.name(), w, "n Return");
    ASSERT_TRUE(fs::exists(home.PlayerDir() + "/TRV.SAV")) << "the player's files in their folder";
    XResizeWindow(d, w, 1280, 960);
    XSync(d, False);
    ASSERT_TRUE(Becomes(d, w, {1280, 960}, 20));
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_EQ(game.Close(), 0);
  }
  EXPECT_EQ(ReadWholeFile(home.PlayerDir() + "/TRV.SAV").size(), 11u);
  const std::string config = ReadWholeFile(home.ConfigFile());
  EXPECT_NE(config.find("\nwindow = 1280x960\n"), std::string::npos) << config;
  EXPECT_NE(config.find("# window = 960x720\n"), std::string::npos) << "the file's own lines kept";

  // Second start: that size again; Alt+Enter takes it to full screen.
  std::string after;
  {
    Started game(StartFromTheMenu(root.path(), server.name(), home.path()));
    const Window w = FindShownWindow(d, 320, 60);
    ASSERT_NE(w, 0u);
    EXPECT_TRUE(Becomes(d, w, {1280, 960}, 10));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Keys(server.name(), w, "alt+Return");
    EXPECT_TRUE(Becomes(d, w, {1280, 1024}, 20)) << "full screen covers the display";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(game.Close(), 0);
    after = ReadWholeFile(home.ConfigFile());
    EXPECT_NE(after.find("\nfullscreen = yes\n"), std::string::npos) << after;
    EXPECT_NE(after.find("\nwindow = 1280x960\n"), std::string::npos) << "the window's own size, not the display's";
  }

  // Third start: in full screen from the start; nothing changed, nothing written.
  {
    Started game(StartFromTheMenu(root.path(), server.name(), home.path()));
    const Window w = FindShownWindow(d, 320, 60);
    ASSERT_NE(w, 0u);
    EXPECT_TRUE(Becomes(d, w, {1280, 1024}, 20));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(game.Close(), 0);
  }
  EXPECT_EQ(ReadWholeFile(home.ConfigFile()), after);
}

}  // namespace
