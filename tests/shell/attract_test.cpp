// Attract mode: it plays by itself until the player touches something.
#include <gtest/gtest.h>

#include "globals.h"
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
