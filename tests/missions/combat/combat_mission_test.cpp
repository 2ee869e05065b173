// The whole mission: set-up, the status line, results, bloodless mode,
// attract mode, quitting, and a practice mission played to its tally.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "missions/combat/combat.h"
#include "missions/combat/combat_fixture.h"
#include "missions/mission_steps.h"
#include "platform/backend/headless.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "services/pause.h"
#include "shell/program_fixture.h"
#include "shell/shell.h"

using namespace combat;

// Each case runs a full Start and Finish, so the heap check also shows that one mission leaves
// nothing behind for the next.
TEST_F(CombatTest, DifficultySetsSnipersAndKillOdds) {
  struct Case {
    uint8_t difficulty, mission, maxSnipers, killOdds;
  };
  // Read across the rows: in mission 2, going from difficulty 0 to 1 only lowers the kill odds
  // from 6 to 4, and difficulty 2 allows a third sniper. In mission 20 at difficulty 3 both
  // figures are higher, 5 and 8.
  const Case cases[] = {{0, 2, 2, 6}, {1, 2, 2, 4}, {2, 2, 3, 6},
                        {3, 2, 3, 6}, {3, 20, 5, 8}, {1, 38, 4, 6}};
  for (const Case& c : cases) {
    Difficulty = c.difficulty;
    const uint32_t freeBefore = HeapFreeBytes();
    Start(c.mission);
    EXPECT_EQ(MaxSnipers, c.maxSnipers) << int(c.difficulty) << " " << int(c.mission);
    EXPECT_EQ(KillOdds, c.killOdds) << int(c.difficulty) << " " << int(c.mission);
    EXPECT_EQ(CampaignStatus, Playing);
    Finish();
    EXPECT_EQ(HeapFreeBytes(), freeBefore) << "every block freed";
  }
}

TEST_F(CombatTest, AshShaqayaShowsTheCampWithItsFoxhole) {
  Start(2);
  EXPECT_EQ(CombatLayout, 3);
  EXPECT_EQ(Weapon, 0);
  EXPECT_EQ(MidCoverKind, 5);
  EXPECT_EQ(MidCoverX, 80);
  ASSERT_EQ(TargetCount, 8);
  EXPECT_EQ(Targets[8].kind, TargetFoxhole);
  EXPECT_EQ(Targets[8].x, 63);
  EXPECT_EQ(Targets[8].y, 103);
  for (int t = 1; t <= 8; ++t) {
    EXPECT_EQ(Targets[t].state, 0);
    EXPECT_EQ(Targets[t].step, 0);
  }
  // A lane is empty at kLaneEmpty or any frame above it, so the test is for a range and not for
  // one value.
  for (int p = 1; p <= 3; ++p) EXPECT_GE(TroopLanes[p].frame, kLaneEmpty);
}

namespace {

struct StatusCase {
  const char* name;
  uint8_t mission;
  const char* weapon;
  int16_t iconX;
  // Byte offset of the icon within WeaponSprites.
  uint16_t icon;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StatusCase; failures then print the case in words instead of raw bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name << " in mission " << int(c.mission) << ": " << c.weapon; }


class StatusLine : public CombatTest, public ::testing::WithParamInterface<StatusCase> {};

}  // namespace

TEST_P(StatusLine, ShowsTheWeaponAndNoMenAcross) {
  const StatusCase& c = GetParam();
  Start(c.mission);
  // The expected screen starts as a copy of the backdrop, 320 by 200 bytes, and gets only the text
  // and icon that belong there. A stray pixel therefore fails the match as surely as a missing
  // one.
  std::vector<uint8_t> expected(BackgroundBuffer, BackgroundBuffer + 64000);
  DrawTextInto(expected, 205, 177, "Weapon:", false);
  DrawTextInto(expected, 180, 188, "Men Across:", false);
  DrawSpriteInto(expected, c.iconX, 176, WeaponSprites + c.icon);
  DrawTextInto(expected, 260, 177, c.weapon, false);
  DrawTextInto(expected, 260, 188, "0", false);
  EXPECT_TRUE(ScreenMatches(expected, 0, 176, 319, 199));
  EXPECT_TRUE(ScreenMatches(expected, 0, 116, 319, 175)) << "the field as drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, StatusLine,
    ::testing::Values(StatusCase{"Pistol", 2, "M-9", 58, 0}, StatusCase{"Rifle", 8, "M-1", 5, 589},
                      StatusCase{"AssaultRifle", 16, "M-16", 16, 1990},
                      StatusCase{"MachineGun", 29, "M-60", 10, 3166}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(CombatTest, ResultsCountMenAcrossOnlyAndShowTheSnipersHit) {
  struct Case {
    uint8_t mission, total, across, hit;
    int16_t performance;
    uint16_t points, bonus;
  };
  // Performance is the percentage of men across, rounded to the nearest whole: 9 of 16 is 56.25
  // and gives 56, 14 of 30 is 46.67 and gives 47. Points are 500 a man, so 9 across make 4500,
  // whatever the number of snipers hit.
  const Case cases[] = {
      {2, 20, 10, 5, 50, 5000, 0},     {20, 20, 11, 0, 55, 5500, 1000},
      {2, 16, 9, 30, 56, 4500, 300},   {38, 30, 30, 2, 100, 15000, 20000},
      {11, 24, 0, 9, 0, 0, 0},         {29, 30, 14, 0, 47, 7000, 0},
  };
  for (const Case& c : cases) {
    // SetCombatResults works from these three globals, so they are set by hand and no mission has
    // to be played.
    MenTotal = c.total;
    MenAcross = c.across;
    TargetsHit = c.hit;
    SetCombatResults(c.mission);
    EXPECT_EQ(Performance, c.performance) << int(c.across) << "/" << int(c.total);
    EXPECT_EQ(MissionPoints, c.points) << "no points for snipers";
    EXPECT_EQ(MissionBonusFor(Performance, c.mission), c.bonus) << int(c.mission);
    EXPECT_EQ(TallyCounters[0], c.across);
    EXPECT_EQ(TallyCounters[1], c.total);
    EXPECT_EQ(TallyCounters[2], c.hit);
  }
}

namespace {

// Plays mission m until the pause box's Esc; returns the palette it used.
std::vector<uint8_t> PaletteOfAQuitMission(CombatTest* test, uint8_t m) {
  (void)test;
  // Returns only once the script has quit the mission, so the caller must have loaded a script
  // with an Esc pair for each call.
  PlayCombatMission(m);
  EXPECT_EQ(CampaignStatus, Quit);
  // Copied out, 256 entries of three bytes, because the next mission played sets up the same
  // Palette again.
  return std::vector<uint8_t>(Palette, Palette + 768);
}

}  // namespace

TEST_F(CombatTest, BloodlessModeChangesPaletteEntries73And74Only) {
  // The first Esc opens the pause box and the second quits from it. The sequence is joined twice
  // below, once for each mission.
  const std::string quit = "wait 2000\nkey esc\nwait 500\nkey esc\nwait 1000\n";
  RestartWithScript(quit + quit + "wait 60000\n");
  BloodlessMode = false;
  const std::vector<uint8_t> normal = PaletteOfAQuitMission(this, 2);
  BloodlessMode = true;
  const std::vector<uint8_t> bloodless = PaletteOfAQuitMission(this, 2);
  for (int i = 0; i < 256; ++i) {
    if (i == 73 || i == 74) continue;
    EXPECT_TRUE(std::equal(&normal[i * 3], &normal[i * 3 + 3], &bloodless[i * 3])) << "entry " << i;
  }
  // Entries 73 and 74 are bytes 219 to 224; the end pointer at 75 * 3 is one past them.
  EXPECT_EQ(std::vector<uint8_t>(&bloodless[73 * 3], &bloodless[75 * 3]),
            (std::vector<uint8_t>{4, 10, 2, 6, 8, 0}));
  // Without this check the test would still pass if the ordinary palette already held the
  // bloodless colours.
  EXPECT_NE(std::vector<uint8_t>(&normal[73 * 3], &normal[75 * 3]),
            (std::vector<uint8_t>{4, 10, 2, 6, 8, 0}));
  // Set back because the flag is a global and would otherwise stay as this test left it.
  BloodlessMode = false;
}

TEST_F(CombatTest, QuittingFromThePauseBoxFreesEverythingAndShowsNoTally) {
  RestartWithScript("wait 3000\nkey esc\nwait 500\nkey esc\nwait 60000\n");
  MarkTally();
  // A score other than zero shows up both a reset and an addition.
  const int32_t score = Score = 1234;
  // Has to be read before the mission starts, as it is the level the heap must return to after
  // quitting.
  const uint32_t freeBefore = HeapFreeBytes();
  DemoFlag = true;
  PlayCombatMission(8);
  ExpectQuitLeavesNoTrace(freeBefore);
  EXPECT_EQ(Score, score);
}

TEST_F(CombatTest, AttractModeShowsItsCaptionAtTheTop) {
  AttractRunning = true;
  Start(4);
  std::vector<uint8_t> expected(BackgroundBuffer, BackgroundBuffer + 64000);
  DrawTextInto(expected, 160, 5, "Keep your men from getting sniped!", true);
  EXPECT_TRUE(ScreenMatches(expected, 0, 0, 319, 18));
  // Guards the match above: had DrawTextInto drawn nothing, a screen with no caption would have
  // matched too. The 19 rows are the same ones, 0 to 18.
  EXPECT_FALSE(std::equal(expected.begin(), expected.begin() + 19 * 320, BackgroundBuffer))
      << "a caption was drawn";
  AttractRunning = false;
}

namespace {

class AttractEnd : public CombatTest, public ::testing::WithParamInterface<AttractCase> {};

}  // namespace

TEST_P(AttractEnd, ByAButtonAKeyOrTheIdleTimeOut) {
  const AttractCase& c = GetParam();
  SetUpAttract(c.script);
  // The mission runs inside the lambda so that SecondsTaken can time it from start to end, and the
  // case's limits are then checked against that time.
  ExpectAttractEnded(c, SecondsTaken([] { PlayCombatMission(2); }));
  AttractRunning = false;
}

// The limits bracket the moment the script acts. A press at 3000 ms must end the mission between
// 2.9 and 3.6 seconds, and a second key at 4000 ms between 3.9 and 4.6. The last case has an empty
// script, so only the idle time-out can end it.
INSTANTIATE_TEST_SUITE_P(
    Ends, AttractEnd,
    ::testing::Values(
        AttractCase{"Button", "wait 3000\npress left\nwait 200\nrelease left\n", false, 2.9, 3.6, ' '},
        // Clicks quicker than a frame, falling anywhere in one.
        AttractCase{"QuickClick", "wait 3000\nclick left\n", false, 2.9, 3.6, ' '},
        AttractCase{"QuickClickLater", "wait 3025\nclick left\n", false, 2.9, 3.6, ' '},
        AttractCase{"QuickClickLatest", "wait 3070\nclick left\n", false, 2.9, 3.6, ' '},
        // The pause box holds the demonstration until the second key.
        AttractCase{"KeyThenThePauseBox", "wait 3000\nkey a\nwait 1000\nkey b\n", false, 3.9, 4.6, 'a'},
        AttractCase{"IdleTimeOut", "", true, 11.5, 14.5, ' '}),
    [](const ::testing::TestParamInfo<AttractCase>& info) { return std::string(info.param.name); });

// ---- A practice mission played through -------------------------------------

namespace {

// The middle of each of the camp's hit boxes, where a player aims.
std::vector<std::pair<int, int>> CampAimPoints() {
  std::vector<std::pair<int, int>> points;
  const LayoutRecord& l = Layouts[3];
  // The places in the layout count from 0, whereas the running mission's Targets count from 1.
  for (int i = 0; i < l.targetCount; ++i) {
    const TargetPlace& p = l.targets[i];
    // The box is held relative to the target's place, so its middle is added to x and y. For the
    // foxhole at (63, 103), with its box from (65, 105) to (77, 113) on the screen, this gives
    // (71, 109).
    points.push_back({p.x + (p.boxX1 + p.boxX2) / 2, p.y + (p.boxY1 + p.boxY2) / 2});
  }
  return points;
}

}  // namespace

TEST_F(ProgramTest, PracticeCombatShootsSnipersAndTalliesTheMenAcross) {
  // The practice menu's Combat quadrant, the briefing, then forty aimed
  // shots round the camp's targets, one every half second.
  std::string script = "wait 300\nmove 66 63\nwait 50\nclick left\nwait 2000\nclick left\nwait 4000\n";
  const auto aims = CampAimPoints();
  constexpr int kShots = 40;
  for (int i = 0; i < kShots; ++i) {
    // Halving i gives two shots running to each point, and the remainder starts the round again.
    // With the camp's eight targets a round is 16 shots, so forty make two and a half rounds.
    const auto [x, y] = aims[size_t(i / 2) % aims.size()];
    script += "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 100\nclick left\nwait 350\n";
  }
  // Long enough for the whole troop, then clicks through the tally.
  script += "wait 200000\n";
  for (int i = 0; i < 20; ++i) script += "click left\nwait 700\n";
  Start(script);
  ASSERT_FALSE(Halted(RunPractice));
  const std::vector<int> effects = EffectsPlayed();
  // Mission 2 gives the pistol, which fires one shot a pull, so shots and clicks can be compared
  // directly. The clicks through the tally must add none.
  const int shots = int(std::count(effects.begin(), effects.end(), int(EffectPistol)));
  EXPECT_EQ(shots, kShots) << "one pistol shot a click";
  EXPECT_GE(std::count(effects.begin(), effects.end(), int(EffectRifle)), 1) << "snipers fired";
  EXPECT_EQ(TallyCounters[1], 16);
  EXPECT_GE(TallyCounters[2], 1) << "snipers hit";
  EXPECT_LE(TallyCounters[2], kShots);
  // How many men get across depends on the play, so performance and score are worked out from the
  // count shown. With 9 of 16 across, performance is 56 and the score 4500 plus a bonus of 300, or
  // 4800.
  const int across = TallyCounters[0];
  EXPECT_GT(across, 0);
  const int16_t performance = PercentOf(across, 16);
  EXPECT_EQ(Performance, performance);
  EXPECT_EQ(Score, 500 * across + MissionBonusFor(performance, 2)) << across << " across";
}
