// The whole mission: its parameters, the scoring over the screens, quitting,
// attract mode and a practice mission flown from the menu to its tally.
#include <algorithm>
#include <string>

#include "globals.h"
#include "input_sound/input.h"
#include "missions/mission_kind.h"
#include "missions/mission_steps.h"
#include "data/missions.h"
#include "missions/tomahawk/tomahawk.h"
#include "missions/tomahawk/tomahawk_fixture.h"
#include "platform/backend/headless.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "services/pause.h"

using namespace tomahawk;

// One row of expectations: mission and difficulty go in, the rest is what set-up must leave in the
// globals and, for flak, screens and hits, in the briefing as well.
struct ParameterCase {
  const char* name;
  uint8_t mission, difficulty;
  uint8_t screens, flak;
  int16_t speed, hits;
  uint8_t flakColour;
};

TEST_F(TomahawkTest, SetUpReadsTheMissionsRowAfterTheDifficultyChanges) {
  const ParameterCase cases[] = {
      {"5 at 0", 5, 0, 4, 25, 2, 12, 15},  {"5 at 1", 5, 1, 4, 25, 2, 9, 15},
      {"5 at 2", 5, 2, 4, 35, 2, 9, 15},   {"5 at 3", 5, 3, 4, 45, 2, 9, 15},
      {"10 on a bright sky", 10, 0, 6, 40, 2, 20, 16},
      {"15 on a bright sky", 15, 0, 3, 50, 2, 15, 16},
      {"21 under the smoke", 21, 0, 4, 50, 2, 12, 15},
      {"28, eight screens", 28, 0, 8, 40, 3, 20, 15},
      {"31 at 3", 31, 3, 3, 80, 2, 9, 16},
      {"36 at night, slow", 36, 0, 3, 60, 1, 15, 15},
      {"40 at 3", 40, 3, 3, 120, 2, 15, 15},
  };
  for (const ParameterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Start, because set-up adjusts the mission's row by it: mission 5 has 25 shells
    // and 12 hits at difficulty 0, but 45 and 9 at 3.
    Difficulty = c.difficulty;
    Start(c.mission);
    EXPECT_EQ(ScreenCount, c.screens);
    EXPECT_EQ(FlakCount, c.flak);
    EXPECT_EQ(TomahawkSpeed, c.speed);
    EXPECT_EQ(HitsSustainable, c.hits);
    EXPECT_EQ(FlakColour, c.flakColour);
    EXPECT_EQ(TargetTotal, CountTargets(c.screens));
    EXPECT_GE(TargetTotal, c.screens) << "missiles for every screen";
    const BriefingFigures b = TomahawkBriefingFigures(c.mission);
    EXPECT_EQ(b.value[0], c.flak);
    EXPECT_EQ(b.value[1], c.screens);
    EXPECT_EQ(b.value[2], c.hits);
    Finish();
  }
}

TEST_F(TomahawkTest, TheFirstScreenPutsTheMissileOnTheLaunchSiteAndTheShellsOnTheGuns) {
  Start(5);
  StartTomahawkRun();
  TomahawkFrameStep();
  EXPECT_EQ(CurrentScreen, 1);
  EXPECT_EQ(MissileX, kLaunchX + TomahawkSpeed);
  EXPECT_LT(MissileY, kLaunchY) << "climbing to the mouse at row 100";
  EXPECT_GE(GunCount, 1);
  // FlakTable and GunPositions both count from 1, hence the + 1 in the search range below. Row 151
  // is the one just above the ground strip, which begins at row 152.
  for (int i = 1; i <= FlakCount; ++i) {
    EXPECT_EQ(FlakTable[i].state, 1) << "fired in the first frame";
    EXPECT_EQ(FlakTable[i].y, 151);
    EXPECT_TRUE(std::count(GunPositions + 1, GunPositions + GunCount + 1, FlakTable[i].x)) << i;
  }
  // The launch site stands in the strip's corner, over the backdrop.
  int site = 0;
  // StripBackground holds only the strip, so its row 0 is screen row 152; pixels that differ
  // belong to something drawn over it.
  for (int y = 160; y < 200; ++y)
    for (int x = 0; x < 120; ++x) site += TomahawkFrame[y * 320 + x] != StripBackground[(y - 152) * 320 + x];
  EXPECT_GT(site, 2500);
}

// Healths in the layout and the tally they should give. The rows follow 1000 points a destroyed
// target and 250 a damaged one: healths 0, 99, 100, 1 make 1000 + 2 * 250 = 1500. The bonus in
// them is 50 for each percent above 50, so 75 gives 1250.
struct ScoreCase {
  const char* name;
  uint8_t health[5];  // targets on screens 1..5; the mission flies 4
  uint16_t missed, damaged, destroyed;
  int16_t performance;
  uint16_t points, bonus;
};

TEST_F(TomahawkTest, ScoringCountsEveryTargetOfTheFlownScreens) {
  const ScoreCase cases[] = {
      {"all destroyed", {0, 0, 0, 0, 100}, 0, 0, 4, 100, 4000, 2500},
      {"none touched", {100, 100, 100, 100, 0}, 4, 0, 0, 0, 0, 0},
      {"99 is damaged, 100 is not", {99, 100, 100, 100, 0}, 3, 1, 0, 0, 250, 0},
      {"mixed", {0, 99, 100, 1, 0}, 1, 2, 1, 50, 1500, 0},
      {"unreached screen 4 counts as missed", {0, 0, 0, 100, 0}, 1, 0, 3, 75, 3000, 1250},
      // Average damage 49.5 % rounds up to 50, 48.5 % to 49, 50.5 % to 51.
      {"a half rounded up to 50", {0, 0, 100, 98, 0}, 1, 1, 2, 50, 2250, 0},
      {"a half rounded up to 51", {0, 0, 100, 94, 0}, 1, 1, 2, 51, 2250, 50},
      {"just under half", {2, 0, 100, 100, 0}, 2, 1, 1, 49, 1250, 0},
      // A damaged layout's health above 100 counts as untouched, never as
      // less than no success.
      {"health past whole", {255, 200, 101, 0, 0}, 3, 0, 1, 25, 1000, 0},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(5);
    // Each screen gets exactly one target. The gun and the kind 2 building, the latter at health
    // 0, must not be counted, and neither must screen 5, which this four-screen mission does not
    // fly.
    for (int s = 1; s <= 5; ++s)
      PrepareScreen(s, {{kGunKind, 100, 40, 35}, {kSmallHeadquartersKind, c.health[s - 1], 150, 28}, {2, 0, 200, 25}});
    SetTomahawkResults(5);
    EXPECT_EQ(TallyCounters[0], c.missed);
    EXPECT_EQ(TallyCounters[1], c.damaged);
    EXPECT_EQ(TallyCounters[2], c.destroyed);
    EXPECT_EQ(Performance, c.performance);
    EXPECT_EQ(MissionPoints, c.points);
    EXPECT_EQ(MissionBonusFor(Performance, 5), c.bonus);
    Finish();
  }
}

TEST_F(TomahawkTest, MissionPointsWrapAt16Bits) {
  Start(5);
  // 66 destroyed targets: 66000 points, which 16 bits hold as 464.
  for (int s = 1; s <= 2; ++s) {
    for (int i = 1; i <= kObjects; ++i) TomahawkLayout[s][i] = GroundObject{kScudLauncherKind, 0, 0, 30};
  }
  // Mission 5 flies screens 3 and 4 too, so their own targets have to go or they would change the
  // count.
  for (int s = 3; s <= 4; ++s) PrepareScreen(s, {});
  // Clears entries 17 to 50 of screen 2, leaving 16 there beside the 50 of screen 1: 66 targets,
  // and 66000 - 65536 = 464.
  for (int i = 67; i <= 100; ++i) TomahawkLayout[2][i - 50] = GroundObject{0, 0, 0, 0};
  SetTomahawkResults(5);
  EXPECT_EQ(TallyCounters[2], 66);
  EXPECT_EQ(MissionPoints, 464);
  EXPECT_EQ(Performance, 100);
}

TEST_F(TomahawkTest, QuittingFromThePauseBoxInTheThirdMissileFreesEverything) {
  // Three dives straight off the launcher, then Esc twice in the third.
  RestartWithScript(
      "wait 1500\nclick left\nwait 2500\nclick left\nwait 2500\nclick left\nwait 100\n"
      "key esc\nwait 500\nkey esc\nwait 60000\n");
  MarkTally();
  // Measured before the mission runs, so that the check after it can compare the heap.
  const uint32_t freeBefore = HeapFreeBytes();
  DemoFlag = true;
  // A marker value: quitting must leave the score alone.
  Score = 5;
  PlayTomahawkMission(5);
  ExpectQuitLeavesNoTrace(freeBefore);
  EXPECT_GE(RunNumber, 3);
  EXPECT_LE(RunNumber, TargetTotal) << "quit before the last missile ended";
  EXPECT_EQ(Score, 5);
}

struct LevelFlightCase {
  const char* name;
  const char* script;
  bool demoFlagAfter;
  uint8_t pauseKey;  // what the pause check read, space for nothing
};

TEST_F(TomahawkTest, AttractModeFliesLevelWithTheCaptionUntilAKeyOrTheTimeOut) {
  const LevelFlightCase cases[] = {
      {"a key, then the pause box", "wait 6000\nkey a\nwait 1000\nkey b\n", false, 'a'},
      {"idle time-out", "", true, ' '},
  };
  for (const LevelFlightCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpAttract(c.script, 10);
    const uint64_t start = HeadlessNowMs();
    PlayTomahawkMission(10);
    EXPECT_EQ(CampaignStatus, Quit);
    EXPECT_EQ(DemoFlag, c.demoFlagAfter);
    EXPECT_EQ(TallyCounters[0], -7);
    EXPECT_EQ(PauseKey, c.pauseKey);
    // RunNumber is already one ahead while a missile is in flight, so 2 here means the first.
    EXPECT_EQ(RunNumber, 2) << "the first missile was still flying";
    // A missile no more than 5 rows off the mouse flies level, so the climb towards row 100 stops
    // at 105.
    EXPECT_EQ(MissileY, 105) << "up from the launcher to within 5 rows of the mouse's row 100";
    EXPECT_EQ(TomahawkState, kLevelFlight);
    // Only the idle case is timed: its script presses nothing, so the end must come from the
    // time-out.
    if (c.demoFlagAfter) {
      EXPECT_GE(HeadlessNowMs() - start, 9000u);
      EXPECT_LE(HeadlessNowMs() - start, 12500u);
    }
    // The caption stays in video memory after the fade: white letters over
    // the blue sky at rows 32..52.
    int letters = 0;
    for (int y = 32; y <= 52; ++y)
      for (int x = 4; x < 200; ++x) letters += VideoMemory()[y * 320 + x] == 15;
    EXPECT_GT(letters, 150);
    // Cleared here so that the flag does not carry over into the next case.
    AttractRunning = false;
  }
}
