// Attract mode: it plays by itself until the player touches something.
#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <set>

#include "globals.h"
#include "input_sound/input.h"
#include "missions/mission_kind.h"
#include "missions/missions.h"
#include "input_sound/sound_driver.h"
#include "platform/headless.h"
#include "shell/program_fixture.h"
#include "shell/shell.h"

namespace {

TEST_F(ProgramTest, AClickEndsAttractModeAndItsMissionsLeaveTheScoreAlone) {
  // The first demonstration is a Combat mission; a click ends it and with
  // it the whole of attract mode.
  Start("wait 4000\nclick left\nwait 5000\n");
  DemoFlag = true;
  Score = 4321;
  ASSERT_FALSE(Halted(AttractMode)) << "attract mode went on after the click";
  EXPECT_FALSE(DemoFlag);
  EXPECT_FALSE(AttractRunning);
  EXPECT_EQ(Score, 4321);
  EXPECT_LT(HeadlessNowMs() - kSetUpMs, 6000u);
}

TEST_F(ProgramTest, AttractModeWithoutTheFlagShowsNothing) {
  Start("wait 100\n");
  DemoFlag = false;
  ASSERT_FALSE(Halted(AttractMode));
  EXPECT_FALSE(AttractRunning);
  EXPECT_LT(HeadlessNowMs() - kSetUpMs, 50u);
}

}  // namespace

namespace {

// Left alone it goes round every demonstration, the Hall of Fame, the call
// to arms and the credits, and starts again, all to the menu song.
TEST_F(ProgramTest, UntouchedAttractModeCyclesToTheMenuSong) {
  Start("wait 150000\nclick left\nwait 5000\n");
  DemoFlag = true;
  Score = 4321;
  ASSERT_FALSE(Halted(AttractMode));
  EXPECT_FALSE(DemoFlag);
  EXPECT_EQ(Score, 4321);
  EXPECT_TRUE(std::filesystem::exists("TRV.SCR")) << "the Hall of Fame was never shown";
  EXPECT_EQ(SoundCalls(kSndPlaySong), 0) << "a demonstration changed the song";
  EXPECT_GE(HeadlessNowMs() - kSetUpMs, 150000u);
}

}  // namespace

namespace {

// Each demonstration plays a mission of its own kind from the early war,
// every one of them equally often.
TEST(AttractChoice, EachKindDrawsItsOwnEarlyMissionsFairly) {
  const std::map<uint8_t, std::set<int>> expected = {
      {CombatKind, {2, 4, 8}},
      {TankKind, {1, 7, 13, 18}},
      {ScudKind, {3, 6, 9, 12, 14, 17, 19}},
      {TomahawkKind, {5, 10, 15}}};
  for (const MissionKind& kind : MissionKinds) {
    SCOPED_TRACE(kind.name);
    SetRandomSeed(12345);
    std::map<int, int> drawn;
    constexpr int kDraws = 7000;
    for (int i = 0; i < kDraws; ++i) ++drawn[DrawDemoMission(kind.kind, kind.demoRange)];
    std::set<int> seen;
    for (const auto& [m, n] : drawn) seen.insert(m);
    EXPECT_EQ(seen, expected.at(kind.kind));
    const double fair = double(kDraws) / expected.at(kind.kind).size();
    for (const auto& [m, n] : drawn) EXPECT_NEAR(n, fair, fair * 0.15) << "mission " << m;
  }
}

}  // namespace
