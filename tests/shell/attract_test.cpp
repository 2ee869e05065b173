// Attract mode: it plays by itself until the player touches something.
#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <set>
#include <vector>

#include "globals.h"
#include "input_sound/input.h"
#include "missions/mission_kind.h"
#include "data/missions.h"
#include "input_sound/sound_driver.h"
#include "platform/backend/headless.h"
#include "platform/dos/video.h"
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

namespace {

// Left alone, one cycle shows the four kinds' real demonstrations, each
// with its caption over the play.
TEST_F(ProgramTest, EveryDemonstrationShowsItsCaption) {
  Start("wait 70000\nclick left\nwait 5000\n");
  // Where each caption's letters are (body colour 15 in the game's font).
  std::vector<std::vector<int>> ink(kMissionKinds);
  for (int k = 0; k < kMissionKinds; ++k) {
    const AttractCaption& c = MissionKinds[k].caption;
    std::vector<uint8_t> frame(64000, 0);
    for (int i = 0; i < 2; ++i)
      if (c.line[i] != nullptr) DrawTextInto(frame, c.x, c.y[i], c.line[i], c.centred);
    for (int p = 0; p < 64000; ++p)
      if (frame[p] == 15) ink[k].push_back(p);
    ASSERT_FALSE(ink[k].empty()) << MissionKinds[k].name;
  }
  std::vector<bool> seen(kMissionKinds, false);
  uint64_t nextLook = 0;
  HeadlessSetTicker([&](uint64_t now) {
    if (now < nextLook) return;
    nextLook = now + 100;
    const uint8_t* screen = VideoMemory();
    for (int k = 0; k < kMissionKinds; ++k) {
      if (seen[k]) continue;
      bool all = true;
      for (int p : ink[k]) all = all && screen[p] == 15;
      seen[k] = all;
    }
  });
  DemoFlag = true;
  ASSERT_FALSE(Halted(AttractMode));
  HeadlessSetTicker(nullptr);
  for (int k = 0; k < kMissionKinds; ++k) EXPECT_TRUE(seen[k]) << MissionKinds[k].name;
}

}  // namespace
