// Attract mode: it plays by itself until the player touches something.
#include <gtest/gtest.h>

#include <filesystem>

#include "globals.h"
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
