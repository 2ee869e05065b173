// Start-up as the player meets it: the data-file check, its two messages,
// and the order in which the text-mode lines appear.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/game_dir.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kDataFiles = {"TRV.DAT",  "TRV1.DAT", "TRV2.DAT", "TRV3.DAT",
                                             "TRV4.DAT", "TRVB.DAT", "TRVI.DAT", "TRVM.DAT",
                                             "TRVP.DAT", "TRVS.DAT", "TRVW.DAT"};

// The data set with some files left out and others one byte too long or short.
struct DamagedSet {
  std::vector<std::string> missing;
  std::vector<std::string> longer;
  std::vector<std::string> shorter;
  std::string expectedLine;
};
void PrintTo(const DamagedSet& c, std::ostream* os) { *os << "missing " << c.missing.size() << ", longer " << c.longer.size() << ", shorter " << c.shorter.size() << ": " << c.expectedLine; }

void BuildSet(const std::string& dir, const DamagedSet& set) {
  auto in = [](const std::vector<std::string>& v, const std::string& n) {
    return std::find(v.begin(), v.end(), n) != v.end();
  };
  for (const std::string& name : kDataFiles) {
    if (in(set.missing, name)) continue;
    const fs::path from = fs::path(TORVANE_GAME_DIR) / name, to = fs::path(dir) / name;
    if (in(set.longer, name) || in(set.shorter, name)) {
      std::string bytes = ReadWholeFile(from.string());
      if (in(set.longer, name)) bytes += '\0';
      else bytes.pop_back();
      std::ofstream(to, std::ios::binary) << bytes;
    } else {
      fs::create_symlink(from, to);
    }
  }
}

class DataFileCheckTest : public ::testing::TestWithParam<DamagedSet> {};

TEST_P(DataFileCheckTest, NamesTheFirstBadFileAndStops) {
  ScratchGameDir dir(false);
  BuildSet(dir.path(), GetParam());
  std::string out;
  EXPECT_EQ(RunTorvane({}, "", &out, dir.path()), 0);
  EXPECT_EQ(out, GetParam().expectedLine + "\n");
  // Nothing else ran: no sound line, no installation.
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "TRV.SAV"));
}

INSTANTIATE_TEST_SUITE_P(
    Sets, DataFileCheckTest,
    ::testing::Values(
        DamagedSet{{}, {"TRV.DAT"}, {}, "Error - Incorrect file version (TRV.DAT)"},
        DamagedSet{{"TRVW.DAT"}, {}, {}, "Error - File not found (TRVW.DAT)"},
        // The table is checked in order: a bad TRVS.DAT is found before the missing TRVW.DAT.
        DamagedSet{{"TRVW.DAT"}, {}, {"TRVS.DAT"}, "Error - Incorrect file version (TRVS.DAT)"},
        DamagedSet{{"TRVP.DAT", "TRVW.DAT"}, {}, {}, "Error - File not found (TRVP.DAT)"},
        DamagedSet{kDataFiles, {}, {}, "Error - File not found (TRV.DAT)"}),
    [](const auto& info) {
      return CaseName(std::to_string(info.index) + " " + info.param.expectedLine);
    });

// A data file that is there but cannot be read keeps the game's message,
// and the terminal tells the player why in plain words.
TEST(DataFileCause, IsToldBesideTheGamesMessage) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> spoil;
    std::string message, cause;
  } cases[] = {
      {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0644); },
       "Error - File not found (TRV4.DAT)", "TRV4.DAT: a FIFO, not a regular file"},
      {"directory", [](const std::string& p) { fs::create_directory(p); },
       "Error - File not found (TRV4.DAT)", "TRV4.DAT: a directory, not a regular file"},
      {"truncated",
       [](const std::string& p) {
         std::ofstream(p, std::ios::binary) << ReadWholeFile(std::string(TORVANE_GAME_DIR) + "/TRV4.DAT").substr(0, 1000);
       },
       "Error - Incorrect file version (TRV4.DAT)", "TRV4.DAT: 1000 bytes where 119833 are expected"},
      {"unreadable",
       [](const std::string& p) {
         std::ofstream(p, std::ios::binary) << ReadWholeFile(std::string(TORVANE_GAME_DIR) + "/TRV4.DAT");
         chmod(p.c_str(), 0);
       },
       "Error - File not found (TRV4.DAT)", "TRV4.DAT: permission denied"},
  };
  for (const Case& c : cases) {
    ScratchGameDir dir;
    const std::string path = dir.path() + "/TRV4.DAT";
    fs::remove(path);
    c.spoil(path);
    // Root reads a file of mode 000 all the same: the run gives that up.
    EXPECT_EQ(RunUnprivileged([&] {
                const ProgramRun run = RunTorvaneExactly({"--headless"}, dir.path(), {}, 30);
                EXPECT_EQ(run.code, 0) << c.name;
                EXPECT_EQ(run.out, c.message + "\n") << c.name;
                EXPECT_NE(run.err.find(c.cause), std::string::npos) << c.name << ": " << run.err;
              }),
              0)
        << c.name;
  }
}

size_t Find(const std::string& text, const std::string& what) {
  size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << "missing: " << what << "\nin:\n" << text;
  return at;
}

// The sound line comes before the command line is read, and the warp check
// before the installation: a refused warp creates no TRV.SAV.
TEST(StartUpOrder, SoundLineThenWarpCheckBeforeInstallation) {
  ScratchGameDir dir;
  std::string out;
  EXPECT_EQ(RunTorvane({"--sound=none", "/36"}, "", &out, dir.path()), 0);
  size_t sound = Find(out, "No sound cards detected!");
  size_t warp = Find(out, "Error: Warping only allowed on levels 1-35!");
  EXPECT_LT(sound, warp);
  EXPECT_EQ(out.find("One Time Installation"), std::string::npos);
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "TRV.SAV"));
}

TEST(StartUpOrder, FirstRunAsksBeforeGraphicsAndEndsCleanWithTheScript) {
  ScratchGameDir dir;
  std::string out;
  // Answer the bloodless question, then let the script run out on the title.
  EXPECT_EQ(RunTorvane({"--sound=none", "m"}, "key y\nwait 500\n", &out, dir.path()), 0);
  size_t sound = Find(out, "No sound cards detected!");
  size_t install = Find(out, "Torvane - One Time Installation");
  EXPECT_LT(sound, install);
  const std::string sav = ReadWholeFile(dir.path() + "/TRV.SAV");
  ASSERT_EQ(sav.size(), 11u);
  EXPECT_EQ(sav[10], 1) << "bloodless answer kept";
  // The end of the script leaves through the normal exit: the memory report.
  size_t start = Find(out, "Memory at start: ");
  Find(out, "Memory at finish: ");
  Find(out, "Lowest Memory: ");
  EXPECT_LT(install, start);
}

}  // namespace

namespace {

// Closing the window at the installation question leaves no TRV.SAV
// behind, so the next start asks again.
TEST(StartUpOrder, ClosedAtTheInstallationQuestionAsksAgainNextTime) {
  ScratchGameDir dir;
  std::string out;
  EXPECT_EQ(RunTorvane({"--sound=none"}, "wait 500\n", &out, dir.path()), 0);
  EXPECT_NE(out.find("Run in bloodless mode? [Y/N]"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "TRV.SAV"));
  EXPECT_EQ(RunTorvane({"--sound=none"}, "wait 500\n", &out, dir.path()), 0);
  EXPECT_NE(out.find("Run in bloodless mode? [Y/N]"), std::string::npos) << out;
}

}  // namespace
