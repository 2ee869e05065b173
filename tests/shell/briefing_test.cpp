// The briefing map: its panel of figures for every kind and difficulty,
// the flags of the missions before, and a wait nothing but the player ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globals.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "data/missions.h"
#include "platform/backend/headless.h"
#include "platform/dos/video.h"
#include "shell/program_fixture.h"
#include "shell/shell.h"
#include "support/case_names.h"

namespace {

// Runs ShowBriefing on the headless machine and compares the finished screen with a frame built in
// memory: Picture(4) as the backdrop, with the expected texts and sprites drawn over it. Start
// must come first, as its script supplies all the input. Halted then tells whether the script ran
// out before the briefing returned, so most tests require false. Three tests split the 320 by 200
// screen between them: the panel below row 168, the map left of column 224 and the prompt column
// right of it. The remaining tests check when the wait ends, by clock and by leftover input.
constexpr const char* kClickSoon = "wait 500\nclick left\nwait 2000\n";

struct PanelLine {
  int16_t x, y;
  std::string text;
};

// The figures are written out as text, not worked out from MissionTable, so a change in the table
// or in the scaling by difficulty shows up as a failure.
struct PanelCase {
  uint8_t mission;
  uint8_t difficulty;
  std::vector<PanelLine> lines;  // the title line comes first
};
// googletest finds this by argument lookup when it prints a parameter. The casts matter because a
// uint8_t would be streamed as a character.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << "mission " << int(c.mission) << " difficulty " << int(c.difficulty); }

class BriefingPanelTest : public ProgramTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(BriefingPanelTest, ShowsTheFiguresOfTheKind) {
  const PanelCase& c = GetParam();
  Start(kClickSoon);
  Difficulty = c.difficulty;
  const uint8_t mission = c.mission;
  ASSERT_FALSE(Halted([&] { ShowBriefing(mission); }));
  std::vector<uint8_t> expected = Picture(4);
  for (const PanelLine& line : c.lines) DrawTextInto(expected, line.x, line.y, line.text, false);
  // The whole strip is compared, so a stray or missing line fails as well as a wrong figure.
  EXPECT_TRUE(ScreenMatches(expected, 0, 168, 319, 199));
}

// The title belongs to mission 2, so this fits only cases of that mission; the density alone
// changes with difficulty.
std::vector<PanelLine> Combat(const char* density) {
  return {{2, 168, "2. Ash Shaqaya, Kuwait"},
          {2, 178, "Mission Type: Combat"},
          {2, 188, std::string("Target Density: ") + density},
          {182, 178, "Troop Size: 16"}};
}
std::vector<PanelLine> Scud(const char* scuds, const char* density) {
  return {{2, 168, "3. Dharan, Saudi Arabia"},
          {2, 178, "Mission Type: Scuds"},
          {2, 188, "Patriot Density: 5"},
          {182, 178, std::string("Scuds: ") + scuds},
          {182, 188, std::string("Scud Density: ") + density}};
}
std::vector<PanelLine> Tomahawk(const char* fire, const char* hits) {
  return {{2, 168, "5. Basra, Iraq"},
          {2, 178, "Mission Type: Tomahawk"},
          {2, 188, std::string("AA Fire Density: ") + fire},
          {182, 178, "Screens: 4"},
          {182, 188, std::string("Hits Sustainable: ") + hits}};
}
// The right column starts at x 172 here, not at 182 as for the other kinds.
std::vector<PanelLine> Tank(const char* yours, const char* theirs) {
  return {{2, 168, "1. North of Nisab, Saudi Arabia"},
          {2, 178, "Mission Type: Tanks"},
          {2, 188, "Enemy Trucks: 3"},
          {172, 178, std::string("Your Fire Density: ") + yours},
          {172, 188, std::string("Enemy Fire Density: ") + theirs}};
}

// Mission 39 at difficulty 3 expects 150 + 75 = 225 Scuds, which fits an unsigned byte but would
// read as -31 in a signed one.
INSTANTIATE_TEST_SUITE_P(
    KindsAndDifficulties, BriefingPanelTest,
    ::testing::Values(
        PanelCase{2, 0, Combat("2")}, PanelCase{2, 1, Combat("2")}, PanelCase{2, 2, Combat("3")},
        PanelCase{2, 3, Combat("4")},
        PanelCase{3, 0, Scud("30", "1")}, PanelCase{3, 1, Scud("30", "2")},
        PanelCase{3, 2, Scud("30", "3")}, PanelCase{3, 3, Scud("45", "3")},
        PanelCase{5, 0, Tomahawk("25", "12")}, PanelCase{5, 1, Tomahawk("25", "9")},
        PanelCase{5, 2, Tomahawk("35", "9")}, PanelCase{5, 3, Tomahawk("45", "9")},
        PanelCase{1, 0, Tank("5", "6")}, PanelCase{1, 1, Tank("4", "6")},
        PanelCase{1, 2, Tank("4", "7")}, PanelCase{1, 3, Tank("4", "9")},
        // Unsigned bytes worked in 16 bits: 150 Scuds and a half more.
        PanelCase{39, 3, {{2, 168, "39. Kuwait City, Kuwait"}, {2, 178, "Mission Type: Scuds"},
                          {2, 188, "Patriot Density: 6"}, {182, 178, "Scuds: 225"},
                          {182, 188, "Scud Density: 5"}}},
        PanelCase{14, 0, {{2, 168, "14. Al Mish`ab, Saudi Arabia"}, {2, 178, "Mission Type: Scuds"},
                          {2, 188, "Patriot Density: 1"}, {182, 178, "Scuds: 24"},
                          {182, 188, "Scud Density: 1"}}}),
    [](const auto& info) {
      // Test names must be unique within the suite, so each pair of mission and difficulty can be
      // listed only once.
      return "mission" + std::to_string(info.param.mission) + "_difficulty" +
             std::to_string(info.param.difficulty);
    });

class BriefingFlagsTest : public ProgramTest, public ::testing::WithParamInterface<uint8_t> {};

// One flag on every mission before this one; the mark's square is left out
// of the comparison because it blinks.
TEST_P(BriefingFlagsTest, FlagsEveryEarlierMission) {
  const uint8_t m = GetParam();
  Start(kClickSoon);
  ASSERT_FALSE(Halted([&] { ShowBriefing(m); }));
  std::vector<uint8_t> expected = Picture(4);
  // Mission 1 gets no flag and mission 40 gets thirty-nine. They are drawn in ascending order,
  // which decides what shows where two overlap.
  for (uint8_t k = 1; k < m; ++k)
    DrawSpriteInto(expected, MissionTable[k].mapX, MissionTable[k].mapY - 4, FlagSprite);
  const MissionRecord& row = MissionTable[m];
  // Copies the screen's own pixels into the expected frame, 18 columns by 15 rows around the mark,
  // so this box matches in either blink phase. The box has to lie inside the frame, as nothing
  // clips it.
  for (int y = row.mapY - 7; y <= row.mapY + 7; ++y)
    for (int x = row.mapX - 9; x <= row.mapX + 8; ++x) expected[y * 320 + x] = Pixel(x, y);
  EXPECT_TRUE(ScreenMatches(expected, 0, 0, 223, 167));
}

INSTANTIATE_TEST_SUITE_P(Missions, BriefingFlagsTest, ::testing::Values(1, 2, 23, 40),
                         [](const auto& info) { return "mission" + std::to_string(info.param); });

// The prompt column, and for a Tomahawk mission its four targets.
TEST_F(ProgramTest, BriefingPromptAndTomahawkTargets) {
  // Mission 3 is the counterpart: its column must hold the prompt and nothing below it.
  for (uint8_t m : {3, 5}) {
    Start(kClickSoon);
    ASSERT_FALSE(Halted([&] { ShowBriefing(m); }));
    std::vector<uint8_t> expected = Picture(4);
    DrawTextInto(expected, 268, 18, "Click", true);
    DrawTextInto(expected, 268, 28, "Mouse", true);
    DrawTextInto(expected, 268, 38, "to", true);
    DrawTextInto(expected, 268, 48, "Begin!", true);
    if (m == 5) {
      DrawTextInto(expected, 268, 68, "Targets:", true);
      DrawSpriteInto(expected, 232, 80, SpriteBank1 + 4659);
      DrawSpriteInto(expected, 278, 87, SpriteBank1 + 9436);
      DrawSpriteInto(expected, 242, 108, SpriteBank1 + 10258);
      DrawSpriteInto(expected, 260, 146, SpriteBank1 + 14532);
    }
    EXPECT_TRUE(ScreenMatches(expected, 224, 0, 319, 167)) << "mission " << int(m);
  }
}

// A button still held from the screen before must not start the mission.
TEST_F(ProgramTest, BriefingWaitsForAHeldButtonToBeReleased) {
  Start("press left\nwait 2000\nrelease left\nwait 2000\nclick left\nwait 2000\n");
  ASSERT_FALSE(Halted([] { ShowBriefing(7); }));
  // The second press comes at 2000 + 2000 = 4000 ms. Ending earlier would mean that the held
  // button or its release had counted as the click.
  EXPECT_GE(HeadlessNowMs() - kSetUpMs, 4000u);
}

// However short the click, it starts the mission; a long one is let go
// before the mission sees it.
TEST_F(ProgramTest, BriefingEndsOnAClickOfAnyLength) {
  // Zero puts press and release at the same moment, so a briefing that only sampled the button now
  // and then could miss it.
  for (int held : {0, 5, 20, 50, 150}) {
    for (int at : {700, 2003}) {
      Start("wait " + std::to_string(at) + "\npress left\nwait " + std::to_string(held) +
            "\nrelease left\nwait 60000\n");
      ASSERT_FALSE(Halted([] { ShowBriefing(9); }));
      // A 150 ms click at 700 ms must end the briefing before 700 + 150 + 400 = 1250 ms, so the
      // long wait at the script's end cannot hide a slow response.
      EXPECT_LT(HeadlessNowMs() - kSetUpMs, uint64_t(at + held + 400))
          << held << " ms click at " << at << " ms";
      int16_t x, y;
      // No button may still be down on return.
      EXPECT_EQ(MouseRead(x, y), 0);
    }
  }
}

TEST_F(ProgramTest, BriefingNeverEndsByItselfButAKeyEndsIt) {
  Start("wait 100000\n");
  // Here true is the wanted result: the script's 100 seconds ran out with the briefing still
  // waiting.
  EXPECT_TRUE(Halted([] { ShowBriefing(9); })) << "ended without the player";
  Start("wait 500\nkey space\nwait 2000\n");
  ASSERT_FALSE(Halted([] { ShowBriefing(9); }));
  EXPECT_FALSE(KeyPressed()) << "the key must not reach the mission";
}

}  // namespace
