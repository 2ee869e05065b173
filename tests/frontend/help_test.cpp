// The help tutorial: thirty-five pages stepped with the left button or a
// key, left with Esc, the right button or thirty idle seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/help.h"
#include "frontend/screens.h"
#include "globals.h"
#include "graphics/sprites.h"
#include "platform/backend/headless.h"
#include "shell/program_fixture.h"
#include "support/case_names.h"

namespace {

std::string Clicks(int n, const char* button = "left") {
  std::string script;
  for (int i = 0; i < n; ++i) script += std::string("wait 700\nclick ") + button + "\n";
  return script;
}

// The page as the tutorial draws it over its picture.
std::vector<uint8_t> PageOver(std::vector<uint8_t> frame, int number) {
  const HelpPage& page = HelpPages[number];
  for (int i = 0; i < page.lineCount; ++i)
    DrawTextInto(frame, page.lines[i].x, page.lines[i].y, page.lines[i].text,
                 page.lines[i].centred);
  return frame;
}

TEST_F(ProgramTest, HelpStepsThroughEveryPageToTheHallOfFamePage) {
  Start(Clicks(kHelpPages) + "wait 2000\n");
  const std::vector<uint8_t> last = PageOver(Picture(8), 35);
  ClearSounds();
  ASSERT_FALSE(Halted(HelpTutorial));
  EXPECT_EQ(EffectsPlayed(), std::vector<int>(kHelpPages, 4)) << "one click sound a page";
  EXPECT_TRUE(ScreenMatches(last, 0, 0, 319, 199));
  EXPECT_FALSE(DemoFlag);
}

// Page 31 covers its picture with a plain panel for the four targets.
TEST_F(ProgramTest, HelpTargetsPageCoversThePictureWithItsPanel) {
  Start(Clicks(30) + "wait 1000\n");  // the script runs out while page 31 waits
  std::vector<uint8_t> expected = Picture(11);
  for (int y = 2; y <= 199; ++y)
    for (int x = 39; x <= 280; ++x) expected[y * 320 + x] = 54;
  for (int i = 0; i < 4; ++i)
    DrawSpriteInto(expected, kHelpTargets[i].x, kHelpTargets[i].y,
                   SpriteBank1 + SpriteIndex1[kTargetKinds[i]]);
  expected = PageOver(expected, kTargetsPage);  // while the font is loaded
  ASSERT_TRUE(Halted(HelpTutorial));
  EXPECT_TRUE(ScreenMatches(expected, 0, 0, 319, 199));
}

struct LeaveCase {
  const char* name;
  std::string script;
  size_t pagesShown;  // one click sound each
  bool timedOut;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class HelpLeaveTest : public ProgramTest, public ::testing::WithParamInterface<LeaveCase> {};

// Leaving ends the tutorial at once, faded out, on any page.
TEST_P(HelpLeaveTest, EndsOnThatPage) {
  const LeaveCase& c = GetParam();
  Start(c.script + "wait 2000\n");
  ClearSounds();
  ASSERT_FALSE(Halted(HelpTutorial));
  EXPECT_EQ(EffectsPlayed().size(), c.pagesShown);
  EXPECT_EQ(DemoFlag, c.timedOut);
  uint8_t rgb[3];
  Dac(15, rgb);
  EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0) << "faded out";
  if (c.timedOut) {
    EXPECT_GE(HeadlessNowMs() - kSetUpMs, 30000u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HelpLeaveTest,
    ::testing::Values(LeaveCase{"EscOnTheFirstPage", "wait 700\nkey Esc\n", 1, false},
                      LeaveCase{"RightButtonOnPage20", Clicks(19) + Clicks(1, "right"), 20, false},
                      LeaveCase{"MiddleButtonOnPage3", Clicks(2) + Clicks(1, "middle"), 3, false},
                      LeaveCase{"IdleOnPage12", Clicks(11) + "wait 40000\n", 12, true},
                      LeaveCase{"KeysStepLikeClicks", "wait 700\nkey a\nwait 700\nkey Space\n"
                                                      "wait 700\nkey Esc\n", 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every line stays on the screen, clear of its edges.
TEST(HelpPages, EveryLineFitsOnTheScreen) {
  for (int n = 1; n <= kHelpPages; ++n) {
    const HelpPage& page = HelpPages[n];
    for (int i = 0; i < page.lineCount; ++i) {
      const HelpLine& line = page.lines[i];
      const int width = TextWidth(line.text);
      const int left = line.centred ? line.x - width / 2 : line.x;
      EXPECT_GE(left, 2) << "page " << n << ": " << line.text;
      EXPECT_LE(left + width, 318) << "page " << n << ": " << line.text;
    }
  }
}

}  // namespace
