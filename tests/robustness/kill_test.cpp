// The game killed (kill -9, a power cut) at any point of writing one of its
// files: afterwards each file is absent, the old one or the complete new
// one, never a mix; what the killed writes left beside it is ours by name
// and goes at the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "globals.h"
#include "graphics/display.h"
#include "platform/dos/dosfile.h"
#include "platform/dos/video.h"
#include "services/fixture.h"
#include "services/halloffame.h"
#include "services/pause.h"
#include "services/saved_game.h"
#include "support/game_dir.h"

namespace fs = std::filesystem;

namespace {

struct KillCase {
  const char* name;  // the file
  // Writes version 0 or 1 of the file through the game's own writer.
  std::function<void(int version)> write;
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }


const KillCase kKillCases[] = {
    {"TRV.SAV",
     [](int v) {
       SaveRecord.savedScore = v ? 0x01020304 : 777;
       SaveRecord.savedMission = static_cast<uint8_t>(v ? 30 : 2);
       WriteSaveFile();
     }},
    {"TRV.SCR",
     [](int v) {
       for (int row = 1; row <= 10; ++row)
         HallOfFame[row] = {v ? "Second" : "First", (v ? 90000 : 5000) - row, 1, 0, 0, 0};
       SaveHallOfFame();
     }},
    {"SCREEN.VGA",
     [](int v) {
       std::memset(VideoMemory(), v ? 0x22 : 0x11, 64000);
       SaveScreenshot();
     }},
};

class KilledWhileWriting : public ServicesTest, public ::testing::WithParamInterface<KillCase> {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    SetGraphicsMode();
  }
  // A child that writes the versions one after the other for ever, and
  // the time one write takes.
  // Returns once the child is about to write, so that the time a fork
  // takes is not taken for time spent writing.
  pid_t StartWriter(int first) {
    std::fflush(stdout);
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
      alarm(20);  // never outlives a test that lost it
      close(ready[0]);
      const char go = 1;
      if (::write(ready[1], &go, 1) != 1) _exit(1);
      for (int v = first;; v ^= 1) GetParam().write(v);
    }
    close(ready[1]);
    char go = 0;
    if (pid > 0 && read(ready[0], &go, 1) != 1) go = 0;
    close(ready[0]);
    return go == 1 ? pid : -1;
  }
  std::string Version(int v) {
    GetParam().write(v);
    std::string bytes = ReadWholeFile(GetParam().name);
    fs::remove(GetParam().name);
    return bytes;
  }
};

int TempFilesOf(const std::string& name) {
  int n = 0;
  for (const auto& e : fs::directory_iterator("."))
    n += e.path().filename().string().rfind(name + ".torvane-tmp-", 0) == 0;
  return n;
}

TEST_P(KilledWhileWriting, LeavesTheOldFileOrTheNewOneNeverAMix) {
  const std::string name = GetParam().name;
  const std::string versions[2] = {Version(0), Version(1)};
  ASSERT_FALSE(versions[0].empty());
  ASSERT_NE(versions[0], versions[1]);

  // How long a write lasts here, so that the kills spread over it.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) GetParam().write(i & 1);
  const auto perWrite = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count() / 10 + 1;

  std::mt19937 random(20260101);
  int midWrite = 0;
  constexpr int kKills = 120;
  for (int kill = 0; kill < kKills; ++kill) {
    // A third of the runs start where there is no file yet.
    if (kill % 3 == 0) fs::remove(name);
    else GetParam().write(kill & 1);
    const bool hadFile = fs::exists(name);
    const pid_t writer = StartWriter(kill & 1);
    ASSERT_GT(writer, 0);
    usleep(static_cast<useconds_t>(random() % (3 * perWrite + 1)));
    ::kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";

    if (!fs::exists(name)) {
      EXPECT_FALSE(hadFile) << "kill " << kill << " lost the old " << name;
    } else {
      const std::string now = ReadWholeFile(name);
      EXPECT_TRUE(now == versions[0] || now == versions[1])
          << "kill " << kill << " left a mixed " << name << " of " << now.size() << " bytes";
    }
    // What the killed writer left is recognised as stale and removed.
    if (TempFilesOf(name) > 0) ++midWrite;
    FilesRemoveStale(name);
    EXPECT_EQ(TempFilesOf(name), 0) << "kill " << kill;
  }
  // The kills must have fallen inside writes, or they proved nothing.
  EXPECT_GT(midWrite, kKills / 10) << "of " << kKills << " kills";
  std::printf("%d of %d kills fell inside a write of %s\n", midWrite, kKills, name.c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, KilledWhileWriting, ::testing::ValuesIn(kKillCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           n.erase(n.find('.'), 1);
                           return n;
                         });

}  // namespace

namespace {

// The next start of the game clears what killed writers left beside each
// of its files, and nothing else.
TEST(KilledRun, ItsTemporaryFilesGoAtTheNextStart) {
  ScratchGameDir dir;
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string stale = ".torvane-tmp-" + std::to_string(gone) + "-q1W2e3";
  for (const char* name : {"TRV.SAV", "TRV.SCR", "SCREEN.VGA"})
    std::ofstream(dir.path() + "/" + name + stale) << "unfinished";
  std::ofstream(dir.path() + "/TRV.SAV.keep") << "the player's";
  EXPECT_EQ(RunTorvane({"--sound=none"}, "wait 500\n", nullptr, dir.path()), 0);
  for (const char* name : {"TRV.SAV", "TRV.SCR", "SCREEN.VGA"})
    EXPECT_FALSE(fs::exists(dir.path() + "/" + name + stale)) << name;
  EXPECT_TRUE(fs::exists(dir.path() + "/TRV.SAV.keep"));
}

}  // namespace
