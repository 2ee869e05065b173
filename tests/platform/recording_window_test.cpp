// A game played in the real window on a private X server, with a real
// pointer and real keys (xdotool), is kept in the player's state folder
// without being asked for, and that recording replays headless to the
// same frames, the same last frame and the same settings file.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/game_dir.h"
#include "support/x_server.h"

namespace fs = std::filesystem;

namespace {

// The length is given by hand because the literal starts with a zero byte: built from the pointer
// alone, the string would be empty.
const std::string kSettings("\0\0\0\0\1\1\2\1\7\10\0", 11);

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before a program is started to read it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs xdotool on the server; its standard output.
std::string Xdo(const BareXServer& server, const std::string& args) {
  // The shell takes this line apart, so a pattern such as '^Torvane$' needs its own quotes in
  // args. Error text is thrown away: a failed command looks like one that printed nothing, which
  // the loops waiting for a window count on.
  const std::string command = "DISPLAY=" + server.name() + " xdotool " + args + " 2>/dev/null";
  std::string text;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) text += buffer;
    // Waits for xdotool to finish, so one call's input is sent before the next call starts.
    pclose(p);
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The window is 640 x 480 at --scale=2: a game pixel (x, y) is at
// (2x, 2.4y) in it.
void ClickAt(const BareXServer& server, const std::string& window, int x, int y) {
  // The added 1 puts the pointer inside the enlarged game pixel after the division has rounded
  // down: (160, 92) becomes (321, 221), and row 92 covers 220.8 to 223.2 in the window.
  Xdo(server, "mousemove --window " + window + " " + std::to_string(2 * x + 1) + " " +
                  std::to_string(y * 12 / 5 + 1));
  // The game gets time to notice the move, or the click could count for the pointer's old place.
  Pause(150);
  Xdo(server, "click 1");
}

TEST(RecordingInTheWindow, AGamePlayedByHandReplaysHeadlessToTheSameEnd) {
  // Asked first because Xdo hides errors: without the tool, the test would fail much later as a
  // window that never showed.
  ASSERT_EQ(std::system("command -v xdotool >/dev/null 2>&1"), 0) << "xdotool is needed (tools/deps.sh)";
  BareXServer server;
  ASSERT_NE(server.display(), nullptr) << "no Xvfb: the window cannot be played";
  ScratchGameDir dir;
  WriteFile(dir.path() + "/TRV.SAV", kSettings);
  // The state folder lies inside the scratch directory, so that whatever turns up in it comes from
  // this run.
  const std::string state = dir.path() + "/state";
  const std::string windowFrames = dir.path() + "/window.frames";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // The child leaves only through execl or _exit. A plain return or exit would carry on with the
  // test program's own work in a second process.
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    setenv("DISPLAY", server.name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    const std::string frames = "--frame-log=" + windowFrames;
    const std::string data = "--data=" + dir.path(), files = "--files=" + dir.path();
    // execl takes a variable number of arguments, so the closing null must have a pointer's type.
    // The strings are named variables because their c_str() pointers must still be valid here.
    execl(TORVANE_BINARY, TORVANE_BINARY, data.c_str(), files.c_str(), "--sound=none", "--scale=2",
          "--renderer=software", frames.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string window;
  // Up to 100 searches with 200 ms between them, so a slow start has at least 20 seconds.
  for (int i = 0; i < 100 && window.empty(); ++i) {
    window = Xdo(server, "search --onlyvisible --name '^Torvane$'");
    if (window.empty()) Pause(200);
  }
  if (window.empty()) {
    // FAIL leaves the test at once, so the child is killed and reaped first; otherwise it would
    // outlive the test.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    FAIL() << "the game's window never showed";
  }
  // A search can print several ids, one to a line. Only the first is kept, since a line break
  // inside the later shell commands would cut them in two. With a single id, find gives npos and
  // the whole text stays.
  window = window.substr(0, window.find('\n'));
  // Past the title and the credits, into the help pages and back, then
  // Esc on the main menu, which ends the game.
  Pause(2000);
  ClickAt(server, window, 160, 100);
  Pause(1500);
  ClickAt(server, window, 160, 100);
  Pause(3000);
  ClickAt(server, window, 160, 92);
  Pause(2500);
  ClickAt(server, window, 200, 150);
  Pause(1500);
  Xdo(server, "key Escape");
  Pause(3000);
  Xdo(server, "key Escape");
  int status = 0;
  // Stays 0 while the game runs and becomes its pid once it has ended, which tells a normal end
  // from a loop that ran out.
  pid_t done = 0;
  // A slow machine may have taken a click for another screen: more Esc
  // find the main menu's way out all the same (whatever came, it is in
  // the recording).
  for (int i = 0; i < 300 && (done = waitpid(pid, &status, WNOHANG)) == 0; ++i) {
    Pause(100);
    // Rounds 39, 79, 119 and so on send the key, about every 4 seconds within the 30 or so that
    // the loop lasts.
    if (i % 40 == 39) Xdo(server, "key Escape");
  }
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the game did not end on Esc at the main menu";
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::vector<std::string> kept;
  for (const auto& e : fs::directory_iterator(state + "/torvane")) kept.push_back(e.path().string());
  // An assertion that stops the test, because kept[0] is read next.
  ASSERT_EQ(kept.size(), 1u) << "one recording for the one run";
  EXPECT_EQ(fs::path(kept[0]).extension(), ".trvrec");

  // A fresh directory, without the first run's settings file, so that the replay can take its
  // settings only from the recording.
  ScratchGameDir elsewhere;
  const std::string out = elsewhere.path() + "/out";
  fs::create_directory(out);
  const ProgramRun replayed = RunTorvaneExactly(
      {"--data=" + elsewhere.path(), "--files=" + elsewhere.path(), "--headless", "--replay=" + kept[0],
       "--replay-out=" + out, "--frame-log=" + elsewhere.path() + "/f"},
      elsewhere.path(), {}, 120);
  ASSERT_EQ(replayed.code, 0) << replayed.err;
  const std::string played = ReadWholeFile(windowFrames), again = ReadWholeFile(elsewhere.path() + "/f");
  // Also guards the comparisons below: two empty logs would be equal and prove nothing.
  ASSERT_GT(played.size(), 1000u) << "the window's frames were not logged";
  // The line before the closing one is the last frame.
  const auto lastFrame = [](const std::string& log) {
    const size_t end = log.rfind("all ");
    // The newline at end - 1 closes the last frame's own line, so the search starts one before it.
    // In "1 a\n2 b\nall 2", end is 8 and the search from 6 finds the newline at 3: the last frame
    // starts at 4.
    const size_t at = log.rfind('\n', end - 2);
    return log.substr(at == std::string::npos ? 0 : at + 1, end - at);
  };
  EXPECT_EQ(lastFrame(again), lastFrame(played)) << "another last frame";
  EXPECT_EQ(again, played) << "the frames on the way differ";
  EXPECT_EQ(ReadWholeFile(out + "/TRV.SAV"), ReadWholeFile(dir.path() + "/TRV.SAV"));
  // The replay's settings belong in the --replay-out folder, not in the player's files.
  EXPECT_FALSE(fs::exists(elsewhere.path() + "/TRV.SAV"));
}

// The window plays a recording at the pace it was played, to the same
// frames; a key ends it there.
TEST(RecordingInTheWindow, ARecordingPlaysInTheWindowAsItWasPlayedAndAKeyEndsIt) {
  BareXServer server;
  ASSERT_NE(server.display(), nullptr) << "no Xvfb: the window cannot be played";
  ScratchGameDir dir;
  WriteFile(dir.path() + "/TRV.SAV", kSettings);
  // The waits add up to 9300 ms, about 169 clock ticks, which sets how long the replay below
  // should take.
  WriteFile(dir.path() + "/short.script",
            "wait 1500\nclick left\nwait 1500\nclick left\nwait 2500\nmove 160 92\nwait 300\n"
            "click left\nwait 1500\nkey Esc\nwait 1500\nkey Esc\nwait 500\n");
  const std::string recording = dir.path() + "/short.trvrec";
  const ProgramRun recorded = RunTorvaneExactly({"--data=" + dir.path(), "--files=" + dir.path(),
                                                 "--script=" + dir.path() + "/short.script",
                                                 "--record=" + recording, "--frame-log=" + dir.path() + "/f"},
                                                dir.path(), {}, 60);
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  const std::string frames = ReadWholeFile(dir.path() + "/f");

  // The first round lets the recording run out and the second breaks in with a key. Both play the
  // same recording, each in its own directory.
  for (const bool stopped : {false, true}) {
    ScratchGameDir elsewhere;
    const std::string log = elsewhere.path() + "/f";
    // Taken before the fork, so the measured time includes the program's start as well as the
    // replay.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (chdir(elsewhere.path().c_str()) != 0) _exit(126);
      setenv("DISPLAY", server.name().c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      const std::string replay = "--replay=" + recording, frameLog = "--frame-log=" + log;
      const std::string data = "--data=" + elsewhere.path(), files = "--files=" + elsewhere.path();
      execl(TORVANE_BINARY, TORVANE_BINARY, data.c_str(), files.c_str(), replay.c_str(), frameLog.c_str(),
            "--scale=1", "--renderer=software", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (stopped) {
      std::string window;
      for (int i = 0; i < 100 && window.empty(); ++i) {
        window = Xdo(server, "search --onlyvisible --name '^Torvane$'");
        if (window.empty()) Pause(100);
      }
      Pause(1500);
      // The key is sent without naming a window, so the pointer is first put over the game's.
      Xdo(server, "mousemove --window " + window.substr(0, window.find('\n')) + " 100 100");
      Pause(200);
      Xdo(server, "key a");
    }
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 400 && (done = waitpid(pid, &status, WNOHANG)) == 0; ++i) Pause(100);
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "the replay did not end";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string played = ReadWholeFile(log);
    if (!stopped) {
      EXPECT_EQ(played, frames);
      // As long as it was played: the clock's ticks come 18.2 a second.
      const size_t at = frames.rfind('\n', frames.rfind("all ") - 2);
      // A frame's line starts with its tick, and stod stops reading after that number. A last
      // frame at tick 182 means 10 seconds, so the replay must take between 9.5 and 25.
      const double recorded = std::stod(frames.substr(at + 1)) / 18.2;
      // The lower bound catches a replay that runs as fast as it can; the wide upper one leaves
      // room for a slow start.
      EXPECT_GT(seconds, recorded * 0.95);
      EXPECT_LT(seconds, recorded + 15.0);
    } else {
      ASSERT_GT(played.size(), 100u);
      EXPECT_LT(played.size(), frames.size()) << "the key did not end it";
      // The closing line sums up its own run and differs in a shorter one, so only the text before
      // it must match the start of the full log.
      const size_t shown = played.rfind("all ");
      EXPECT_EQ(frames.compare(0, shown, played, 0, shown), 0) << "the frames before the key differ";
    }
  }
}

// --no-record, or "record = no" in the settings file, keeps nothing; a
// headless run is never kept by itself.
TEST(RecordingInTheWindow, NoRecordAndHeadlessRunsKeepNothing) {
  BareXServer server;
  ASSERT_NE(server.display(), nullptr) << "no Xvfb: the window cannot be played";
  for (const bool byFile : {false, true}) {
    ScratchGameDir dir;
    WriteFile(dir.path() + "/TRV.SAV", kSettings);
    const std::string state = dir.path() + "/state", config = dir.path() + "/config";
    if (byFile) {
      fs::create_directories(config + "/torvane");
      WriteFile(config + "/torvane/torvane.cfg", "record = no\n");
    }
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      setenv("DISPLAY", server.name().c_str(), 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("XDG_STATE_HOME", state.c_str(), 1);
      // Set in both rounds: without the file, the folder does not exist, and the settings of
      // whoever runs the tests stay out of it.
      setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      const std::string data = "--data=" + dir.path(), files = "--files=" + dir.path();
      // By file, --scale=1 fills the option's place, since a null there would end the list; the
      // command line then says nothing about recording.
      execl(TORVANE_BINARY, TORVANE_BINARY, data.c_str(), files.c_str(), "--sound=none",
            byFile ? "--scale=1" : "--no-record", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Well into its run (the window up and the game drawing) before the close.
    std::string window;
    for (int i = 0; i < 100 && window.empty(); ++i) {
      window = Xdo(server, "search --onlyvisible --name '^Torvane$'");
      if (window.empty()) Pause(200);
    }
    // Does not stop the test, so the child is still ended and reaped below.
    EXPECT_FALSE(window.empty()) << "the game's window never showed";
    Pause(1500);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(!fs::exists(state + "/torvane") || fs::is_empty(state + "/torvane")) << byFile;
    // The headless run is made once, after the --no-record round, and without that option: being
    // headless must be enough to keep nothing.
    if (byFile) continue;
    const ProgramRun headless =
        RunTorvaneExactly({"--data=" + dir.path(), "--files=" + dir.path(), "--headless", "--time-limit=3000"},
                          dir.path(), {{"XDG_STATE_HOME", state.c_str()}}, 60);
    // Nothing but the time limit ends this run, and that gives exit code 1.
    EXPECT_EQ(headless.code, 1) << headless.err;
    EXPECT_TRUE(!fs::exists(state + "/torvane") || fs::is_empty(state + "/torvane"));
  }
}

}  // namespace
