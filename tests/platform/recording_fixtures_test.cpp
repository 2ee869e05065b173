// The replay fixtures (tests/platform/recordings): games kept as
// recordings, with every frame's hash, the final shot and the files they
// ended with. A change that alters play shows here; when it does so on
// purpose, tools/record_fixtures.sh records them afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(TORVANE_SOURCE_DIR) + "/tests/platform/recordings";

struct Fixture {
  std::string scene, closing;  // closing: the frame log's last line
};

// Each line that is neither empty nor a # comment is split at its first space: the scene's name
// before it, the closing line after it, with whatever further spaces that one holds. A missing
// file gives an empty list, which the test of the scene names below then reports.
std::vector<Fixture> Fixtures() {
  std::vector<Fixture> all;
  std::ifstream in(kFixtures + "/expected.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    all.push_back({line.substr(0, space), line.substr(space + 1)});
  }
  return all;
}

// Keyed by name, so that two folders compare equal whatever order the file system lists them in. A
// folder that does not exist counts as an empty one.
std::map<std::string, std::string> FilesIn(const std::string& dir) {
  std::map<std::string, std::string> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = ReadWholeFile(e.path());
  return files;
}

// The scene's waits and shots without its input (a click holds 50 ms).
std::string WatchingScript(const std::string& scene) {
  std::string watch;
  std::istringstream lines(ReadWholeFile(kFixtures + "/" + scene + ".script"));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("wait", 0) == 0 || line.rfind("shot", 0) == 0) watch += line + "\n";
    if (line.rfind("click", 0) == 0) watch += "wait 50\n";
  }
  return watch;
}

// The order counts as well: the list must stand in expected.txt as it stands here.
TEST(ReplayFixtures, ThereIsOneForEachKindTheMenusAndACampaign) {
  std::vector<std::string> scenes;
  for (const Fixture& f : Fixtures()) scenes.push_back(f.scene);
  EXPECT_EQ(scenes, (std::vector<std::string>{"campaign", "menus", "practice_combat", "practice_scuds",
                                              "practice_tanks", "practice_tomahawk"}));
}

class ReplayFixture : public ::testing::TestWithParam<Fixture> {};

TEST_P(ReplayFixture, PlaysTheSameFramesToTheSameShotAndFiles) {
  const Fixture& f = GetParam();
  ScratchGameDir dir;
  const std::string out = dir.path() + "/out";
  fs::create_directory(out);
  // The stream is a temporary, closed at the end of this statement, so the script is on disk
  // before the program starts.
  std::ofstream(dir.path() + "/watch.script") << WatchingScript(f.scene);
  const ProgramRun run = RunTorvaneExactly(
      {"--data=" + dir.path(), "--files=" + dir.path(), "--replay=" + kFixtures + "/" + f.scene + ".trvrec",
       "--script=" + dir.path() + "/watch.script", "--replay-out=" + out, "--frame-log=" + dir.path() + "/frames"},
      dir.path(), {}, 120);
  ASSERT_EQ(run.code, 0) << run.err << "\n(after a change of play or of the data set on purpose: "
                         << "tools/record_fixtures.sh, then look at what changed)";
  const std::string frames = ReadWholeFile(dir.path() + "/frames");
  // The closing line is the last to begin with "all ". Below, the length leaves out one character
  // more, the newline that ends the log, since getline took it off the expected line too.
  const size_t last = frames.rfind("all ");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(frames.substr(last, frames.size() - last - 1), f.closing) << "the game played differently";
  const std::string shot = ReadWholeFile(dir.path() + "/final.png");
  ASSERT_FALSE(shot.empty()) << "no final shot";
  // Compared inside EXPECT_TRUE, so that a failure does not print two PNG files.
  EXPECT_TRUE(shot == ReadWholeFile(kFixtures + "/" + f.scene + ".final.png")) << "another final picture";
  EXPECT_EQ(FilesIn(out), FilesIn(kFixtures + "/" + f.scene + ".end")) << "other end files";
}

// The scene's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kept, ReplayFixture, ::testing::ValuesIn(Fixtures()),
                         [](const auto& info) { return info.param.scene; });

}  // namespace
