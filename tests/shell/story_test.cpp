// The story screens: eleven of them, each line inside the screen's width,
// and a wait that ends on the player or after thirty idle seconds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "globals.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "platform/backend/headless.h"
#include "shell/program_fixture.h"
#include "shell/shell.h"

namespace {

struct Layout {
  uint8_t mission;
  std::vector<int16_t> ys;
  const char* firstLine;
};

const Layout kLayouts[11] = {
    {1, {40, 60, 70, 80, 90, 100, 110}, "War has begun in the gulf!"},
    {6, {60, 70, 80, 90, 100, 110}, "Early indications not boding well, Iraq"},
    {9, {70, 80, 100}, "The waters having been tested,"},
    {11, {70, 80, 90, 100, 110}, "Frustrated by the inability to pull Israel"},
    {14, {60, 70, 80, 90, 100, 110, 120}, "Not expecting naval forces to be targeted"},
    {17, {40, 60, 70, 80, 90, 100, 120, 130}, "Desperation time!"},
    {21, {60, 80, 90, 100, 110, 120}, "The war is in full swing."},
    {23, {70, 80, 90, 100}, "An elite force has been dispatched to"},
    {28, {50, 60, 70, 80, 90, 100, 110, 120, 130, 140}, "With the renewed threat of chemical"},
    {34, {50, 60, 80, 90, 100, 120}, "As a massive retreat ensues,"},
    {39, {50, 70, 80, 90, 100, 110, 120, 130}, "The war's end is at hand!"},
};

// Every story keeps its layout and every line fits the screen in the
// game's font, with a pixel to spare on each side.
TEST_F(ProgramTest, StoriesKeepTheirLayoutAndFitTheScreen) {
  Start("");
  for (const Layout& layout : kLayouts) {
    const Story* story = FindStory(layout.mission);
    ASSERT_NE(story, nullptr) << int(layout.mission);
    ASSERT_EQ(story->lineCount, layout.ys.size()) << int(layout.mission);
    EXPECT_STREQ(story->lines[0].text, layout.firstLine);
    for (uint8_t i = 0; i < story->lineCount; ++i) {
      EXPECT_EQ(story->lines[i].y, layout.ys[i]) << int(layout.mission);
      EXPECT_LE(TextWidth(story->lines[i].text), 318) << story->lines[i].text;
    }
  }
  std::set<int> others;
  for (int m = 1; m <= 40; ++m)
    if (FindStory(static_cast<uint8_t>(m)) == nullptr) others.insert(m);
  EXPECT_EQ(others.size(), 29u);
}

TEST_F(ProgramTest, StoryShowsItsLinesAndClosesAfterThirtyIdleSeconds) {
  Start("wait 60000\n");
  ASSERT_FALSE(Halted([] { ShowStory(9); }));
  const uint64_t took = HeadlessNowMs() - kSetUpMs;
  EXPECT_GE(took, 30000u);
  EXPECT_LT(took, 32500u);
  std::vector<uint8_t> expected = Picture(8);
  const Story* story = FindStory(9);
  for (uint8_t i = 0; i < story->lineCount; ++i)
    DrawTextInto(expected, 160, story->lines[i].y, story->lines[i].text, true);
  EXPECT_TRUE(ScreenMatches(expected, 0, 0, 319, 187));
}

// A click ends the story however short it is: a touchpad tap that comes
// and goes between two looks at the mouse as well as a long press.
TEST_F(ProgramTest, StoryEndsOnAClickOfAnyLength) {
  for (int held : {0, 5, 20, 50, 150}) {
    for (int at : {700, 2003}) {
      Start("wait " + std::to_string(at) + "\npress left\nwait " + std::to_string(held) +
            "\nrelease left\nwait 60000\n");
      ASSERT_FALSE(Halted([] { ShowStory(9); }));
      EXPECT_LT(HeadlessNowMs() - kSetUpMs, uint64_t(at + held + 400))
          << held << " ms click at " << at << " ms";
    }
  }
}

TEST_F(ProgramTest, MissionsWithoutAStoryGoStraightOn) {
  Start("wait 100\n");
  for (uint8_t m : {2, 10, 40}) EXPECT_FALSE(Halted([m] { ShowStory(m); })) << int(m);
  EXPECT_LT(HeadlessNowMs() - kSetUpMs, 50u);
}

}  // namespace
