// The Hall of Fame screen: icons, difficulty marks, right-aligned scores,
// the legend, and how long it waits.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "frontend/screens.h"
#include "globals.h"
#include "platform/backend/headless.h"
#include "services/tally.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "shell/program_fixture.h"
#include "support/case_names.h"

namespace {

// Packs score tables into TRV.SCR, runs the Hall of Fame and war screens under a scripted player,
// and checks the pixels, flags and clock they leave behind. Entry is a row in readable form and
// WriteTable turns a list of them into the bytes the screen loads. The drawing tests rebuild the
// expected frame from the bare picture with the sprite and text helpers, then compare it with what
// is still on the screen. Each run needs Start first, with the script, and Halted must come back
// false: the screen ended by itself before the script ran out.
struct Entry {
  std::string name;
  int32_t score;
  uint8_t mission, difficulty, won, unloaded;
};

// Each row takes 33 bytes: the name's length, 24 for the name, four for the score and one for each
// remaining field. The row starts zeroed, so a short name is padded with zeros. The length byte
// takes the name's full size while at most 24 characters are copied, so a name here must not be
// longer than that.
void WriteTable(const std::vector<Entry>& rows) {
  std::string bytes;
  for (const Entry& e : rows) {
    char row[33] = {};
    row[0] = static_cast<char>(e.name.size());
    e.name.copy(row + 1, 24);
    // Lowest byte first: 1234567 is 0x12D687 and is stored as 87 D6 12 00.
    for (int i = 0; i < 4; ++i) row[25 + i] = static_cast<char>(static_cast<uint32_t>(e.score) >> (8 * i));
    row[29] = static_cast<char>(e.mission);
    row[30] = static_cast<char>(e.difficulty);
    row[31] = static_cast<char>(e.won);
    row[32] = static_cast<char>(e.unloaded);
    bytes.append(row, 33);
  }
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before a screen reads it.
  std::ofstream("TRV.SCR", std::ios::binary) << bytes;
}

// The first four rows take the four combinations of won and unloaded. The table also holds all
// four difficulties, an empty name, and scores from seven digits down to a plain 0.
const std::vector<Entry> kTable = {
    {"Won Without Loading", 1234567, 40, 3, 1, 1}, {"Won After Loading", 234567, 40, 0, 1, 0},
    {"Fell At Seven", 45678, 7, 1, 0, 1},          {"Loaded And Lost", 5678, 12, 2, 0, 0},
    {"Thirty Nine", 900, 39, 3, 0, 0},        {"", 800, 1, 0, 0, 0},
    {"Seven", 700, 2, 1, 0, 0},                    {"Eight", 60, 3, 2, 0, 0},
    {"Nine", 5, 4, 3, 0, 0},                       {"Ten", 0, 1, 0, 0, 0}};

// The click at 500 ms ends the screen, and the wait after it keeps the script from running out
// first. The frame is checked after the screen has returned.
TEST_F(ProgramTest, HallOfFameDrawsIconsMarksAndRightAlignedScores) {
  Start("wait 500\nclick left\nwait 2000\n");
  WriteTable(kTable);
  ASSERT_FALSE(Halted([] { ShowHallOfFame(45); }));

  std::vector<uint8_t> expected = Picture(6);
  const uint8_t* trophy = IconSheet + 491;
  const uint8_t* star = IconSheet + 564;
  const uint8_t* mark = IconSheet + 647;
  for (int i = 1; i <= 10; ++i) {
    const Entry& e = kTable[i - 1];
    // Rows are twelve lines apart and counted from 1: the first is at y 50, the tenth at 158.
    const int16_t y = static_cast<int16_t>(38 + 12 * i);
    if (e.won) DrawSpriteInto(expected, 18, y, trophy);
    // The star moves left to x 8 only when a trophy already holds x 18; alone, it takes the
    // trophy's place.
    if (e.unloaded) DrawSpriteInto(expected, e.won ? 8 : 18, y, star);
    DrawTextInto(expected, 32, y, e.name, false);
    const std::string score = FormatScore(e.score);
    // Subtracting the width makes scores of any length end at x 238.
    DrawTextInto(expected, static_cast<int16_t>(238 - TextWidth(score)), y, score, false);
    DrawTextInto(expected, 250, y, "L=" + std::to_string(e.mission), false);
    // One mark more than the difficulty, so the easiest still shows one: difficulty 3 gives marks
    // at x 282, 289, 296 and 303.
    for (int k = 0; k <= std::min<int>(e.difficulty, 3); ++k)
      DrawSpriteInto(expected, static_cast<int16_t>(282 + 7 * k), y, mark);
  }
  DrawSpriteInto(expected, 20, 176, trophy);
  DrawTextInto(expected, 32, 176, "- Finished Game!", false);
  DrawSpriteInto(expected, 20, 188, star);
  DrawTextInto(expected, 32, 188, "- Didn't Load!", false);
  DrawSpriteInto(expected, 180, 176, mark);
  DrawTextInto(expected, 192, 176, "- Least Difficult", false);
  for (int16_t x : {159, 166, 173, 180}) DrawSpriteInto(expected, x, 188, mark);
  DrawTextInto(expected, 192, 188, "- Most Difficult", false);
  EXPECT_TRUE(ScreenMatches(expected, 0, 0, 319, 199));
  // The expected rows were built with FormatScore itself and would agree with a wrong format, so
  // one result is checked against a literal.
  EXPECT_EQ(FormatScore(1234567), "1,234,567");
}

struct WaitCase {
  const char* script;
  uint8_t limit;
  bool timesOut;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.script << " limit " << int(c.limit) << (c.timesOut ? " times out" : ""); }

class HallOfFameWaitTest : public ProgramTest, public ::testing::WithParamInterface<WaitCase> {};

// DemoFlag tells the two endings apart: set when the limit passed, clear when a key or button
// ended the wait. Only the timed-out cases check the clock, with 2.5 seconds of slack: a limit of
// 15 must take from 15000 to just under 17500 ms.
TEST_P(HallOfFameWaitTest, EndsOnInputOrTheCallersLimit) {
  const WaitCase& c = GetParam();
  Start(c.script);
  const uint8_t limit = c.limit;
  ASSERT_FALSE(Halted([&] { ShowHallOfFame(limit); }));
  EXPECT_EQ(DemoFlag, c.timesOut);
  const uint64_t took = HeadlessNowMs() - kSetUpMs;
  if (c.timesOut) {
    EXPECT_GE(took, limit * 1000u);
    EXPECT_LT(took, limit * 1000u + 2500u);
  }
}

// The 60-second scripts outlast both limits they are paired with, so the screen's own limit has to
// end the wait.
INSTANTIATE_TEST_SUITE_P(Waits, HallOfFameWaitTest,
                         ::testing::Values(WaitCase{"wait 500\nkey x\nwait 2000\n", 45, false},
                                           WaitCase{"wait 500\nclick right\nwait 2000\n", 45, false},
                                           WaitCase{"wait 60000\n", 15, true},
                                           WaitCase{"wait 60000\n", 30, true}),
                         [](const auto& info) {
                           // The limit is part of the name because two cases share a script, and
                           // gtest does not accept the same name twice.
                           return CaseName(std::string(info.param.script) + " limit " +
                                           std::to_string(info.param.limit));
                         });

// The war screen waits 20 idle seconds, or for the player.
TEST_F(ProgramTest, WarScreenWaitsForThePlayerOrTwentySeconds) {
  Start("wait 60000\n");
  ASSERT_FALSE(Halted([] { ShowWarScreen(false); }));
  EXPECT_TRUE(DemoFlag);
  EXPECT_GE(HeadlessNowMs() - kSetUpMs, 20000u);
  // The first half left DemoFlag set, so this run also shows that it does not stay set once a
  // player answers.
  Start("wait 500\nkey a\nwait 2000\n");
  ASSERT_FALSE(Halted([] { ShowWarScreen(true); }));
  EXPECT_FALSE(DemoFlag);
  EXPECT_TRUE(KeyPressed()) << "the key stays for the next screen to flush";
}

}  // namespace

namespace {

// A damaged TRV.SCR may hold names of 24 characters: a row shows no more
// than the 20 the name entry takes, and a name never runs into the score.
TEST_F(ProgramTest, HallOfFameNamesStopShortOfTheScores) {
  // The three rows that matter are won 0 and unloaded 0, so no icon is drawn to the left of their
  // names.
  Start("wait 500\nclick left\nwait 2000\n");
  std::vector<Entry> table = kTable;
  table[0] = {"ABCDEFGHIJKLMNOPQRSTUVWX", 300000, 40, 0, 0, 0};
  table[1] = {std::string(24, 'W'), 2147483647, 40, 0, 0, 0};
  table[2] = {std::string(24, 'M'), 5000, 40, 0, 0, 0};
  WriteTable(table);
  ASSERT_FALSE(Halted([] { ShowHallOfFame(45); }));

  const std::vector<uint8_t> picture = Picture(6);
  // The first row: its first 20 characters, as if typed.
  std::vector<uint8_t> expected = picture;
  // The cut to 20 characters is the point: the name stored is 24 letters long, and U to X must not
  // show.
  DrawTextInto(expected, 32, 50, table[0].name.substr(0, 20), false);
  const std::string score = FormatScore(table[0].score);
  DrawTextInto(expected, static_cast<int16_t>(238 - TextWidth(score)), 50, score, false);
  DrawTextInto(expected, 250, 50, "L=40", false);
  EXPECT_TRUE(ScreenMatches(expected, 0, 50, 247, 61));

  // Wide names: something is drawn, and nothing in the gap before the score.
  for (int row = 2; row <= 3; ++row) {
    // Rows 2 and 3 hold the wide names, one beside the longest score an int32_t can give and one
    // beside a short score, so the gap is tested at two places.
    const int y = 38 + 12 * row;
    const int scoreLeft = 238 - TextWidth(FormatScore(table[row - 1].score));
    // Counts pixels of one line that differ from the picture. Without this, a row whose name was
    // missing altogether would pass the gap check below.
    int drawn = 0;
    for (int x = 32; x < 80; ++x) drawn += Pixel(x, y + 2) != picture[(y + 2) * 320 + x];
    EXPECT_GT(drawn, 0) << "row " << row;
    for (int yy = y; yy < y + 12; ++yy)
      for (int x = scoreLeft - 3; x < scoreLeft; ++x)
        EXPECT_EQ(Pixel(x, yy), picture[yy * 320 + x]) << "row " << row << " at " << x << "," << yy;
  }
}

}  // namespace
