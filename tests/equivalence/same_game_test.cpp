// The walk of same_game.sh, which compares the game before and after a
// change: it must reach every screen it names and play the same twice, or
// a comparison of two folders proves nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_dir.h"

namespace {

const std::string kWalk = TORVANE_SOURCE_DIR "/tests/equivalence/same_game.sh";

// The shots the script asks for, in order.
std::vector<std::string> ShotsOfTheWalk() {
  std::ifstream script(TORVANE_SOURCE_DIR "/tests/equivalence/same_game.script");
  std::vector<std::string> shots;
  std::string line;
  while (std::getline(script, line)) {
    std::istringstream words(line);
    std::string command, name;
    if (words >> command >> name && command == "shot") shots.push_back(name);
  }
  return shots;
}

// same_game.sh's exit code, its output in out.
int Walk(const std::string& out) {
  const std::string command = "'" + kWalk + "' '" TORVANE_BINARY "' '" TORVANE_GAME_DIR "' '" +
                              out + "' >/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SameGame, TheWalkShowsEveryScreenAndPlaysTheSameTwice) {
  const std::vector<std::string> shots = ShotsOfTheWalk();
  ASSERT_GE(shots.size(), 10u) << "the script was not read";
  ScratchGameDir scratch(false);
  const std::string first = scratch.path() + "/first", second = scratch.path() + "/second";
  ASSERT_EQ(Walk(first), 0) << "the game did not end cleanly";
  ASSERT_EQ(Walk(second), 0);

  std::string before;
  for (const std::string& shot : shots) {
    SCOPED_TRACE(shot);
    const std::string a = ReadWholeFile(first + "/" + shot);
    ASSERT_FALSE(a.empty()) << "not written";
    // Compared as booleans: a failure names the shot, not its bytes.
    EXPECT_TRUE(a == ReadWholeFile(second + "/" + shot)) << "a second run showed something else";
    EXPECT_FALSE(a == before) << "the same screen as the shot before: the walk is stuck";
    before = a;
  }
  for (const char* file : {"TRV.SAV", "TRV.SCR"}) {
    const std::string a = ReadWholeFile(first + "/" + file);
    EXPECT_FALSE(a.empty()) << file << " not written";
    EXPECT_TRUE(a == ReadWholeFile(second + "/" + file)) << file;
  }
  // The name typed at the end of the campaign heads the Hall of Fame.
  EXPECT_EQ(ReadWholeFile(first + "/TRV.SCR").substr(0, 7), "\x06TESTER");
}

}  // namespace
