// The main and practice menus, driven the way a player drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/menu_layout.h"
#include "frontend/pointer.h"
#include "frontend/screens.h"
#include "globals.h"
#include "graphics/display.h"
#include "platform/backend/headless.h"
#include "shell/program_fixture.h"
#include "support/case_names.h"

namespace {

std::string ClickAt(int x, int y, const std::string& button) {
  return "wait 300\nmove " + std::to_string(x) + " " + std::to_string(y) +
         "\nwait 50\nclick " + button + "\nwait 3000\n";
}

struct MenuClick {
  int x, y;
  const char* button;
  int choice;
};
void PrintTo(const MenuClick& c, std::ostream* os) { *os << c.button << " at " << c.x << "," << c.y << " -> " << c.choice; }

std::string MenuClickName(const ::testing::TestParamInfo<MenuClick>& info) {
  const MenuClick& c = info.param;
  return CaseName(std::string(c.button) + " at " + std::to_string(c.x) + " " + std::to_string(c.y));
}

class MainMenuClick : public ProgramTest, public ::testing::WithParamInterface<MenuClick> {};

// Any button picks the item of the row under the pointer, fourteen rows each.
TEST_P(MainMenuClick, ChoosesTheItemOfTheRow) {
  const MenuClick& c = GetParam();
  Start(ClickAt(c.x, c.y, c.button));
  ASSERT_FALSE(Halted(MainMenu)) << "the menu did not end on the click";
  EXPECT_EQ(MenuChoice, c.choice);
  EXPECT_FALSE(DemoFlag);
}

INSTANTIATE_TEST_SUITE_P(Rows, MainMenuClick,
                         ::testing::Values(MenuClick{120, 44, "left", 1},
                                           MenuClick{70, 57, "right", 1},
                                           MenuClick{180, 58, "left", 2},
                                           MenuClick{120, 100, "middle", 5},
                                           MenuClick{120, 127, "left", 6},
                                           MenuClick{120, 141, "left", 7}),
                         MenuClickName);

TEST_F(ProgramTest, MainMenuEscLeavesAndOtherKeysOnlyClick) {
  Start("wait 300\nkey a\nwait 300\nkey esc\nwait 3000\n");
  ASSERT_FALSE(Halted(MainMenu));
  EXPECT_EQ(MenuChoice, 7);
  std::vector<int> played = EffectsPlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), 6), 2);
}

TEST_F(ProgramTest, MainMenuLeftAloneTimesOutToChoiceZero) {
  Start("wait 60000\n");
  ASSERT_FALSE(Halted(MainMenu));
  EXPECT_EQ(MenuChoice, 0);
  EXPECT_TRUE(DemoFlag);
  EXPECT_GE(HeadlessNowMs() - kSetUpMs, 45000u);
  EXPECT_LT(HeadlessNowMs() - kSetUpMs, 48000u);
}

void ExpectDac(uint8_t index, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t rgb[3];
  ProgramTest::Dac(index, rgb);
  EXPECT_EQ(rgb[0], r) << "entry " << int(index);
  EXPECT_EQ(rgb[1], g) << "entry " << int(index);
  EXPECT_EQ(rgb[2], b) << "entry " << int(index);
}

void ExpectOnlyLit(uint8_t lit) {
  for (uint8_t c = 128; c <= 134; ++c) {
    if (c == lit) ExpectDac(c, 63, 37, 21);
    else ExpectDac(c, 63, 21, 21);
  }
}

// Hovering lights the label under the pointer through the DAC and clicks
// once per item entered; a press lights the chosen label pale.
TEST_F(ProgramTest, MainMenuHoverLightsTheItemUnderThePointer) {
  Start("");
  OpenPointerScreen(3, 70, 44, 180, 141);
  SetPalette(Palette);
  MenuChoice = 255;
  HeadlessMouseMove(90, 45);  // item 1: a known starting point
  PollMainMenu();
  ClearSounds();

  HeadlessMouseMove(100, 60);  // item 2
  PollMainMenu();
  ExpectOnlyLit(129);
  EXPECT_EQ(EffectsPlayed(), std::vector<int>{4});

  HeadlessMouseMove(110, 71);  // still item 2
  PollMainMenu();
  EXPECT_EQ(EffectsPlayed(), std::vector<int>{4});

  HeadlessMouseMove(110, 72);  // item 3
  PollMainMenu();
  ExpectOnlyLit(130);
  EXPECT_EQ(EffectsPlayed(), (std::vector<int>{4, 4}));
  EXPECT_EQ(MenuChoice, 255);

  // The pointer is drawn where the mouse is and the old one is gone.
  std::vector<uint8_t> expected = Picture(3);
  DrawSpriteInto(expected, 110, 72, PointerSprite);
  EXPECT_TRUE(ScreenMatches(expected, 80, 40, 200, 120));

  HeadlessMouseButton(1, true);
  PollMainMenu();
  EXPECT_EQ(MenuChoice, 3);
  ExpectDac(130, 53, 53, 45);
  EXPECT_EQ(EffectsPlayed(), (std::vector<int>{4, 4, 6}));
  HeadlessMouseButton(1, false);
  ClosePointerScreen();
}

class PracticeMenuClick : public ProgramTest, public ::testing::WithParamInterface<MenuClick> {};

TEST_P(PracticeMenuClick, ChoosesByQuadrant) {
  const MenuClick& c = GetParam();
  std::string script = ClickAt(c.x, c.y, c.button);
  if (c.choice == 255) script += "key esc\nwait 3000\n";  // a gap: nothing chosen yet
  Start(script);
  ASSERT_FALSE(Halted(PracticeMenu));
  EXPECT_EQ(MenuChoice, c.choice == 255 ? 5 : c.choice);
  ASSERT_FALSE(EffectsPlayed().empty());
  EXPECT_EQ(EffectsPlayed().back(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Quadrants, PracticeMenuClick,
    ::testing::Values(MenuClick{66, 63, "left", 0}, MenuClick{145, 112, "left", 0},
                      MenuClick{174, 63, "left", 1}, MenuClick{253, 112, "left", 1},
                      MenuClick{66, 137, "left", 2}, MenuClick{145, 180, "left", 2},
                      MenuClick{174, 137, "left", 3}, MenuClick{253, 180, "left", 3},
                      MenuClick{160, 90, "left", 255}, MenuClick{100, 124, "left", 255},
                      MenuClick{146, 63, "left", 255}, MenuClick{100, 100, "right", 5},
                      MenuClick{200, 150, "middle", 5}),
    MenuClickName);

// Shown again with the mouse where it was (a campaign quit, no saved game
// to resume), the menu draws its pointer and lights the item at once.
TEST_F(ProgramTest, MainMenuShownAgainWithTheMouseUnmovedDrawsPointerAndHover) {
  Start("wait 800\nkey Esc\nwait 1500\nkey Esc\nwait 1500\n");
  HeadlessMouseMove(100, 60);  // item 2
  ASSERT_FALSE(Halted(MainMenu));
  ASSERT_EQ(MenuChoice, MenuExit);
  ClearSounds();
  ASSERT_FALSE(Halted(MainMenu));
  // The hover click of item 2 comes before the key's call.
  EXPECT_EQ(EffectsPlayed(), (std::vector<int>{4, 6}));
  std::vector<uint8_t> expected = Picture(3);
  DrawSpriteInto(expected, 100, 60, PointerSprite);
  EXPECT_TRUE(ScreenMatches(expected, 80, 40, 200, 120));
}

TEST_F(ProgramTest, PracticeMenuLeftAloneTimesOutToChoiceFour) {
  Start("wait 40000\n");
  ASSERT_FALSE(Halted(PracticeMenu));
  EXPECT_EQ(MenuChoice, 4);
  EXPECT_TRUE(DemoFlag);
  EXPECT_GE(HeadlessNowMs() - kSetUpMs, 20000u);
  EXPECT_LT(HeadlessNowMs() - kSetUpMs, 23000u);
}

}  // namespace
