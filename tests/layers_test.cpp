// The game's layers run one way: the machine at the bottom, then graphics
// and input/sound, then the services, then the front end and the missions,
// then the shell. These tests read every include under src/ so that the
// rule keeps itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A header's layer by its path under src/. The shared data tables and the
// global data area are below everything; the guarded allocation sits just
// above the machine, because every layer reserves its blocks through it.
int LayerOf(const std::string& path) {
  if (path == "globals.h" || path.rfind("data/", 0) == 0) return 0;
  if (path.rfind("platform/", 0) == 0) return 0;
  if (path.rfind("memory/", 0) == 0) return 1;
  if (path.rfind("graphics/", 0) == 0 || path.rfind("input_sound/", 0) == 0) return 2;
  if (path.rfind("services/", 0) == 0) return 3;
  if (path.rfind("frontend/", 0) == 0 || path.rfind("missions/", 0) == 0) return 4;
  if (path.rfind("shell/", 0) == 0) return 5;
  return 6;  // main.cpp
}

struct Include {
  std::string from, to;
};

std::vector<Include> GameIncludes() {
  const fs::path src = fs::path(TORVANE_SOURCE_DIR) / "src";
  const std::regex line(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> all;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string from = fs::relative(entry.path(), src).generic_string();
    std::ifstream in(entry.path());
    std::string text;
    std::smatch m;
    while (std::getline(in, text))
      if (std::regex_search(text, m, line)) all.push_back({from, m[1]});
  }
  return all;
}

// missions/scud/scud.h -> "scud"; anything not inside a kind's folder -> "".
std::string KindFolderOf(const std::string& path) {
  const std::regex kind(R"(^missions/([a-z]+)/)");
  std::smatch m;
  return std::regex_search(path, m, kind) ? std::string(m[1]) : std::string();
}

}  // namespace

TEST(Layers, NoFileIncludesAHigherLayer) {
  const std::vector<Include> includes = GameIncludes();
  ASSERT_GT(includes.size(), 100u) << "the sources were not found";
  for (const Include& i : includes)
    EXPECT_LE(LayerOf(i.to), LayerOf(i.from)) << i.from << " includes " << i.to;
}

// Outside a kind's own folder only its public header (the entry and what
// the briefing shows) and its data header (the numbers the data set
// shares) may be included; the rest is the mission's own business.
TEST(Layers, MissionsAreReachedOnlyThroughTheirPublicHeaders) {
  for (const Include& i : GameIncludes()) {
    const std::string kind = KindFolderOf(i.to);
    if (kind.empty() || KindFolderOf(i.from) == kind) continue;
    const bool open = i.to == "missions/" + kind + "/" + kind + ".h" ||
                      i.to == "missions/" + kind + "/" + kind + "_data.h";
    EXPECT_TRUE(open) << i.from << " reaches into " << i.to;
    if (open) {
      EXPECT_EQ(i.from.rfind("missions/", 0), 0u)
          << i.from << " names a mission kind: go through missions/mission_kind.h";
    }
  }
}
