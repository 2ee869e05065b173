// The title with its blind wipe and the credits revealed row by row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/screens.h"
#include "globals.h"
#include "platform/backend/headless.h"
#include "shell/program_fixture.h"

namespace {

// What the credit strip leaves on rows 189..198 for one line: its ink in
// colour 236, its shadow in 0, the picture elsewhere.
std::vector<uint8_t> CreditsShowing(const std::string& line) {
  std::vector<uint8_t> expected = ProgramTest::Picture(2);
  std::vector<uint8_t> strip(64000, 0);
  DrawTextInto(strip, 132, 0, line, true);
  for (int k = 0; k < 10; ++k)
    for (int p = 0; p < 320; ++p) {
      uint8_t ink = strip[k * 320 + p];
      if (ink == 15) expected[(189 + k) * 320 + p] = 236;
      else if (ink == 18) expected[(189 + k) * 320 + p] = 0;
    }
  return expected;
}

TEST_F(ProgramTest, TitleLeftAloneWipesInTheSecondPictureAndRaisesTheDemoFlag) {
  Start("wait 20000\n");
  ASSERT_FALSE(Halted(ShowTitle));
  EXPECT_TRUE(DemoFlag);
  const uint64_t took = HeadlessNowMs() - kSetUpMs;
  EXPECT_GE(took, 6000u);  // two waits of three to four clock seconds
  EXPECT_LT(took, 9000u);
  EXPECT_TRUE(ScreenMatches(Picture(14), 0, 0, 319, 199));
}

TEST_F(ProgramTest, AKeyOnTheTitleEndsOnlyItsFirstWait) {
  Start("wait 500\nkey a\nwait 20000\n");
  ASSERT_FALSE(Halted(ShowTitle));
  EXPECT_TRUE(DemoFlag) << "the second wait timed out";
  const uint64_t took = HeadlessNowMs() - kSetUpMs;
  EXPECT_GE(took, 3500u);
  EXPECT_LT(took, 5500u);
}

TEST_F(ProgramTest, CreditsLeftAloneRevealAllThreeLines) {
  Start("wait 30000\n");
  ASSERT_FALSE(Halted(ShowCredits));
  EXPECT_TRUE(DemoFlag);
  EXPECT_GE(HeadlessNowMs() - kSetUpMs, 11000u);  // 2 + 3 x 3 seconds at least
  EXPECT_TRUE(ScreenMatches(CreditsShowing("Special Thanks: Everyone Who Plays"), 0, 0, 319, 199));
}

TEST_F(ProgramTest, AKeyDuringTheFirstCreditSkipsTheOthers) {
  Start("wait 3400\nkey a\nwait 20000\n");
  ASSERT_FALSE(Halted(ShowCredits));
  EXPECT_LT(HeadlessNowMs() - kSetUpMs, 4000u);
  EXPECT_TRUE(
      ScreenMatches(CreditsShowing("Programming & Art: The Torvane Team"), 0, 0, 319, 199));
}

}  // namespace
