// The game's own arguments: warps, the unlock words and the memory report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globals.h"
#include "platform/machine.h"
#include "platform/dos/video.h"
#include "shell/shell.h"
#include "support/game_dir.h"
#include "support/case_names.h"

namespace {

// Flattens the 80 by 25 text screen into one string. Each row ends in a newline, so a search finds
// a message only if it lies whole on one row.
std::string TextScreen() {
  std::string all;
  for (int row = 0; row < 25; ++row) {
    // The low byte of a cell is its character; the high byte holds the colours and is masked off.
    for (int col = 0; col < 80; ++col) all += static_cast<char>(TextCell(col, row) & 0xFF);
    all += '\n';
  }
  return all;
}

struct CommandLineCase {
  std::vector<std::string> args;
  int16_t warp;       // WarpLevel afterwards
  bool memoryReport;
  // When set, the test returns before it compares warp and memoryReport, so their values in such a
  // case are not checked.
  bool refused;       // ends with the warp message
};
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.args) << " warp " << c.warp; }

class CommandLineTest : public GameDirTest,
                        public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineTest, FollowsTheRules) {
  const CommandLineCase& c = GetParam();
  // Both globals outlive a case, so a warp of 12 left by one would otherwise show up in the next.
  WarpLevel = 0;
  MemoryReport = false;
  // A refusal halts with code 0, so -1 is free to mean that ReadCommandLine returned normally.
  int exitCode = -1;
  try {
    ReadCommandLine(c.args);
  } catch (const MachineHalt& halt) {
    exitCode = halt.code;
  }
  const bool warned =
      TextScreen().find("Error: Warping only allowed on levels 1-35!") != std::string::npos;
  if (c.refused) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(warned) << TextScreen();
    return;
  }
  EXPECT_EQ(exitCode, -1) << "the program ended";
  EXPECT_FALSE(warned);
  EXPECT_EQ(WarpLevel, c.warp);
  EXPECT_EQ(MemoryReport, c.memoryReport);
}

// Unlocked, /36 and /40 warp, while /41 and /0 leave WarpLevel at 0 without the message. Of two
// valid warps the last one counts, so /12 /20 gives 20.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        CommandLineCase{{"/12"}, 12, false, false},
        CommandLineCase{{"/35"}, 35, false, false},
        CommandLineCase{{"/36"}, 0, false, true},
        CommandLineCase{{"/Sorrel", "/36"}, 36, false, false},
        CommandLineCase{{"/Sitka", "/40"}, 40, false, false},
        // The unlock only lifts warps read after it.
        CommandLineCase{{"/36", "/Sorrel"}, 0, false, true},
        CommandLineCase{{"/Sitka", "/41"}, 0, false, false},
        CommandLineCase{{"/Sitka", "/0"}, 0, false, false},
        CommandLineCase{{"/5x"}, 0, false, false},
        CommandLineCase{{"/12", "/20"}, 20, false, false},
        CommandLineCase{{"/sorrel", "/36"}, 0, false, true},
        CommandLineCase{{"/SORREL", "/36"}, 0, false, true},
        CommandLineCase{{"/Sitkaa", "/36"}, 0, false, true},
        CommandLineCase{{"m"}, 0, true, false},
        CommandLineCase{{"M"}, 0, true, false},
        CommandLineCase{{"Memory"}, 0, true, false},
        CommandLineCase{{"/m"}, 0, false, false},
        CommandLineCase{{"", "x", "/", "S"}, 0, false, false},
        CommandLineCase{{"/7", "memory"}, 7, true, false}),
    [](const auto& info) {
      // The index keeps the names unique, as gtest requires, even where two argument lists would
      // read alike.
      return CaseName(std::to_string(info.index) + " " + Joined(info.param.args));
    });

}  // namespace
