// The whole program as a player runs it: settings that survive the next
// start, the warp that plays a campaign and ends the program, and the end
// of the input (a closed window) leaving through the normal exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/game_dir.h"
#include "support/case_names.h"

namespace fs = std::filesystem;

namespace {

// Mission 40 is a Tomahawk mission: a click as each missile leaves the
// launcher dives it, and twelve of them see all six missiles down.
std::string DiveEveryMissile() {
  std::string clicks;
  for (int i = 0; i < 12; ++i) clicks += "click left\nwait 900\n";
  return clicks;
}

// Answers the title's two waits and the credits, so the main loop starts.
constexpr const char* kPastTheTitle =
    "wait 1500\nclick left\nwait 1500\nclick left\nwait 1500\nclick left\nwait 2500\n";

void WriteSave(const std::string& dir, int score, uint8_t mission, uint8_t musicOn,
               uint8_t difficulty) {
  uint8_t b[11] = {0, 0, 0, 0, mission, musicOn, 0, difficulty, 7, 8, 0};
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(static_cast<uint32_t>(score) >> (8 * i));
  std::ofstream(dir + "/TRV.SAV", std::ios::binary).write(reinterpret_cast<char*>(b), 11);
}

TEST(ProgramRun, SettingsChangedInTheMenuAreThereAtTheNextStart) {
  ScratchGameDir dir;
  WriteSave(dir.path(), 555, 7, 1, 1);
  // Settings, EXTREME, music off, and then the input ends (the window is
  // closed) while the settings screen is still open.
  std::string script = std::string(kPastTheTitle) +
                       "move 120 106\nwait 100\nclick left\nwait 1500\n"
                       "move 117 146\nwait 100\nclick left\nwait 300\n"
                       "move 40 77\nwait 100\nclick left\nwait 300\n";
  EXPECT_EQ(RunTorvane({"--sound=adlib"}, script, nullptr, dir.path()), 0);
  std::string sav = ReadWholeFile(dir.path() + "/TRV.SAV");
  ASSERT_EQ(sav.size(), 11u);
  EXPECT_EQ(sav[7], 3) << "difficulty";
  EXPECT_EQ(sav[5], 0) << "music";
  EXPECT_EQ(sav[4], 7) << "the saved game stays";
  EXPECT_EQ(static_cast<uint8_t>(sav[0]) | static_cast<uint8_t>(sav[1]) << 8, 555);

  // Next start: straight out through Esc on the main menu; the settings
  // written back are the ones the game read.
  EXPECT_EQ(RunTorvane({"--sound=adlib"}, std::string(kPastTheTitle) + "key esc\nwait 2000\n",
                       nullptr, dir.path()),
            0);
  sav = ReadWholeFile(dir.path() + "/TRV.SAV");
  ASSERT_EQ(sav.size(), 11u);
  EXPECT_EQ(sav[7], 3);
  EXPECT_EQ(sav[5], 0);
}

TEST(ProgramRun, WarpPlaysItsCampaignIntoTheHallOfFame) {
  ScratchGameDir dir;
  WriteSave(dir.path(), 0, 1, 1, 0);
  // Briefing; every Tomahawk of mission 40 dives off the launcher (a key
  // would pause it); then Esc through the tallies and the Hall of Fame.
  std::string script = std::string(kPastTheTitle) + "key esc\nwait 1500\n" + DiveEveryMissile();
  for (int i = 0; i < 30; ++i) script += "key esc\nwait 1000\n";
  EXPECT_EQ(RunTorvane({"--sound=none", "/Sitka", "/40"}, script, nullptr, dir.path()), 0);
  const std::string scr = ReadWholeFile(dir.path() + "/TRV.SCR");
  ASSERT_EQ(scr.size(), 330u);
  // The campaign's row, wherever mission 40's score ranks it.
  size_t row = 0;
  while (row < 9 && scr[33 * row + 29] != 40) ++row;
  EXPECT_EQ(scr[33 * row + 29], 40) << "level";
  EXPECT_EQ(scr[33 * row + 31], 1) << "won";
  EXPECT_EQ(scr[33 * row + 32], 0) << "a warp is no unloaded campaign";
}

TEST(ProgramRun, WarpEndsTheProgramWithoutTheMainMenu) {
  ScratchGameDir dir;
  WriteSave(dir.path(), 0, 1, 1, 0);
  // A table no campaign can enter: no name entry, no Hall of Fame screen.
  std::string table;
  for (int i = 0; i < 10; ++i) {
    char row[33] = {3, 'T', 'o', 'p'};
    row[28] = 0x7f;
    row[29] = 40;
    table.append(row, 33);
  }
  std::ofstream(dir.path() + "/TRV.SCR", std::ios::binary) << table;
  // Briefing, the mission flown by diving every missile, its tally and the
  // victory screen; after that the main menu would still be waiting when
  // the shot is due.
  std::string script = std::string(kPastTheTitle) + "key esc\nwait 1500\n" + DiveEveryMissile() +
                       "key esc\nwait 1000\nkey esc\nwait 1000\nkey esc\n"
                       "wait 60000\nshot still-running.png\n";
  EXPECT_EQ(RunTorvane({"--sound=none", "/Sorrel", "/40"}, script, nullptr, dir.path()), 0);
  EXPECT_FALSE(fs::exists(dir.path() + "/still-running.png"));
  EXPECT_EQ(ReadWholeFile(dir.path() + "/TRV.SCR"), table);
}

}  // namespace

namespace {

struct ReportCase {
  std::vector<std::string> args;
  bool report;
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.args) << (c.report ? " reports" : ""); }

class MemoryReportRun : public ::testing::TestWithParam<ReportCase> {};

// Leaving from the main menu prints the three figures only when asked.
TEST_P(MemoryReportRun, PrintsOnlyWhenAsked) {
  ScratchGameDir dir;
  WriteSave(dir.path(), 0, 1, 1, 1);
  std::vector<std::string> args = {"--sound=none"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  std::string out;
  EXPECT_EQ(RunTorvane(args, std::string(kPastTheTitle) + "key esc\nwait 2000\n", &out, dir.path()), 0);
  const bool printed = out.find("Memory at start: ") != std::string::npos &&
                       out.find("Memory at finish: ") != std::string::npos &&
                       out.find("Lowest Memory: ") != std::string::npos;
  EXPECT_EQ(printed, GetParam().report) << out;
  if (!GetParam().report) {
    EXPECT_EQ(out.find("Memory"), std::string::npos) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, MemoryReportRun,
                         ::testing::Values(ReportCase{{"m"}, true}, ReportCase{{"M"}, true},
                                           ReportCase{{"Memory"}, true}, ReportCase{{"/m"}, false},
                                           ReportCase{{}, false}),
                         [](const auto& info) {
                           return CaseName(std::to_string(info.index) + " " +
                                           Joined(info.param.args));
                         });

}  // namespace
