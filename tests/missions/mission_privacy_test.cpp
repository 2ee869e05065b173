// A mission kind's own state and routines (missions/<kind>/<kind>_internal.h)
// belong to the kind and to its own tests: a test anywhere else that reads
// them would keep passing on the kind's inner workings, not on what it
// shows. These tests read every include under tests/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The includes of a kind's internal header that a test file at `path`
// (relative to tests/) may not make, as "line N: header".
std::vector<std::string> ForeignInternals(const std::string& path, const std::string& text) {
  const std::regex include(R"re(^\s*#\s*include\s*["<]([^">]+)[">])re");
  const std::regex byPath(R"((?:^|/)missions/([a-z]+)/\1_internal\.h$)");
  const std::regex byName(R"(([a-z]+)_internal\.h)");
  const fs::path kinds = fs::path(TORVANE_SOURCE_DIR) / "src" / "missions";
  std::vector<std::string> found;
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::smatch m, k;
    if (!std::regex_search(line, m, include)) continue;
    const std::string header = m[1];
    std::string kind;
    if (std::regex_search(header, k, byPath))
      kind = k[1];
    else if (std::regex_match(header, k, byName) && fs::is_directory(kinds / std::string(k[1])))
      kind = k[1];  // a bare name, found beside the file
    else
      continue;  // not a mission kind's (the machine has its own)
    if (path.rfind("missions/" + kind + "/", 0) == 0) continue;
    found.push_back("line " + std::to_string(n) + ": " + header);
  }
  return found;
}

}  // namespace

TEST(MissionPrivacy, OnlyAKindsOwnTestsIncludeItsInternals) {
  const fs::path tests = fs::path(TORVANE_SOURCE_DIR) / "tests";
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(tests)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string path = fs::relative(entry.path(), tests).generic_string();
    for (const std::string& offence : ForeignInternals(path, text.str()))
      ADD_FAILURE() << "tests/" << path << " " << offence;
  }
  EXPECT_GT(files, 50) << "the tests were not found under " << tests;
}

TEST(MissionPrivacy, TellsAForeignIncludeFromAKindsOwn) {
  struct Case {
    const char* path;
    const char* text;
    size_t offences;
  };
  const Case cases[] = {
      {"shell/player.cpp", "#include \"missions/tank/tank_internal.h\"\n", 1},
      {"shell/player.cpp", "  #  include <missions/scud/scud_internal.h>\n", 1},
      {"missions/scud/other.cpp", "#include \"missions/tank/tank_internal.h\"\n", 1},
      {"support/fixture.h", "#include \"tank_internal.h\"\n", 1},
      {"missions/tank/tank_test.cpp", "#include \"missions/tank/tank_internal.h\"\n", 0},
      {"missions/tank/tank_test.cpp", "#include \"tank_internal.h\"\n", 0},
      {"shell/player.cpp", "#include \"missions/tank/tank_data.h\"\n#include \"missions/tank/tank.h\"\n", 0},
      {"platform/clock_test.cpp", "#include \"platform/machine_internal.h\"\n", 0},
      {"shell/player.cpp", "// #include \"missions/tank/tank_internal.h\" is not for here\n", 0},
      {"shell/player.cpp",
       "#include \"a.h\"\n#include \"missions/combat/combat_internal.h\"\n"
       "#include \"missions/tomahawk/tomahawk_internal.h\"\n",
       2},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> found = ForeignInternals(c.path, c.text);
    EXPECT_EQ(found.size(), c.offences) << c.path << ": " << c.text;
  }
  EXPECT_EQ(ForeignInternals("shell/p.cpp", "\n\n#include \"missions/tank/tank_internal.h\"\n"),
            std::vector<std::string>{"line 3: missions/tank/tank_internal.h"});
}
