// The steps the mission kinds share, where a kind's own tests cannot show
// them: the pace of the frame clock and a status bar's edges.
#include "missions/mission_steps.h"

#include <gtest/gtest.h>

#include <cstring>

#include "input_sound/input.h"
#include "platform/dos/video.h"
#include "support/game_dir.h"

namespace {

class MissionStepsTest : public GameDirTest {};

// The Tank's and the Tomahawk's pictures alternate on the readings 0, 5, 10
// and 15 of the clock (0..19 in a second), the Scud mission's on every
// reading; a frame never runs twice on one reading.
TEST_F(MissionStepsTest, ThePhaseTurnsOnItsReadingsAndEachWaitSeesANewOne) {
  struct Case {
    uint8_t every;
    int minTurns;  // in 100 frames, about 5.5 seconds
  };
  for (const Case c : {Case{1, 100}, Case{5, 18}}) {
    SCOPED_TRACE(int(c.every));
    uint8_t last = ClockTwentieths();
    bool phase = false;
    int turns = 0;
    for (int frame = 0; frame < 100; ++frame) {
      const uint8_t before = last;
      const bool was = phase;
      const uint8_t now = WaitNextTwentieth(last, phase, c.every);
      ASSERT_NE(now, before) << "a frame without a new reading";
      ASSERT_EQ(last, now);
      ASSERT_LE(now, 19);
      const bool onItsReading = c.every == 1 || now == 0 || now == 5 || now == 10 || now == 15;
      ASSERT_EQ(phase != was, onItsReading) << "reading " << int(now);
      turns += phase != was;
    }
    EXPECT_GE(turns, c.minTurns);
  }
}

TEST_F(MissionStepsTest, AStatusBarStaysInsideItsBoxAndLeavesAnUndrawnFrameAlone) {
  struct Case {
    const char* name;
    int16_t length;
    uint8_t frame;
    int16_t lastLit;  // the last column of fill; below x1 for none
  };
  const StatusBarBox box = {10, 20, 30, 25};  // inside 11..29, rows 21..24
  const Case cases[] = {
      {"empty", 0, bar_colour::kSteelLight, 10},
      {"below empty", -7, bar_colour::kSteelLight, 10},
      {"one column more than its length", 4, bar_colour::kSteel, 15},
      {"one short of full", 17, bar_colour::kNoFrame, 28},
      {"full", 18, bar_colour::kNoFrame, 29},
      {"past full", 400, bar_colour::kNoFrame, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(VideoMemory(), 9, 64000);
    DrawStatusBar(box, c.length, {bar_colour::kRed, bar_colour::kSteelDark, c.frame});
    const uint8_t* v = VideoMemory();
    for (int y = 18; y <= 27; ++y)
      for (int x = 8; x <= 32; ++x) {
        uint8_t want = 9;
        const bool inside = x >= 11 && x <= 29 && y >= 21 && y <= 24;
        const bool onFrame = !inside && x >= 10 && x <= 30 && y >= 20 && y <= 25;
        if (inside) want = x <= c.lastLit ? bar_colour::kRed : bar_colour::kSteelDark;
        if (onFrame && c.frame != bar_colour::kNoFrame) want = c.frame;
        ASSERT_EQ(v[y * 320 + x], want) << "at " << x << "," << y;
      }
  }
}

}  // namespace
