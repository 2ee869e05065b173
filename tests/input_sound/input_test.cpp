// The mouse as the game reads it, random ranges, the idle timer and the
// common wait for a click or a key.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "input_sound/sound_driver.h"
#include "platform/backend/headless.h"
#include "platform/dos/mouse.h"
#include "platform/dos/video.h"
#include "services/fixture.h"

namespace {

class GameInputTest : public ServicesTest {
 protected:
  void Script(const std::string& script) {
    RestartWithTinyFont({script + "\nwait 100\n"});
  }
};

TEST_F(GameInputTest, TheDriversDoubleWidthIsHalvedBothWays) {
  EXPECT_EQ(MouseReset(), 0xFFFF);
  MouseSetPosition(40, 77);
  MouseRegs regs{3, 0, 0, 0};
  MouseInt33(regs);
  EXPECT_EQ(regs.cx, 80);
  MouseSetPosition(319, 5);
  int16_t x, y;
  MouseRead(x, y);
  EXPECT_EQ(x, 319);
  EXPECT_EQ(y, 5);
  MouseSetLimits(2, 100, 120, 100);
  MouseSetPosition(300, 10);
  MouseRead(x, y);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 100);
  MouseSetPosition(0, 199);
  MouseRead(x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 100);
}

TEST_F(GameInputTest, ClicksAreSeenWhereTheyHappen) {
  Script("wait 5\nmove 100 50\npress right\nwait 20\nrelease right\nmove 7 8");
  MouseButtons = 0;
  MouseClicked = false;
  PollMouseClick();  // nothing down yet at the first poll
  EXPECT_FALSE(MouseClicked);
  HeadlessAdvance(10);
  PollMouseClick();
  EXPECT_TRUE(MouseClicked);
  EXPECT_EQ(MouseButtons, 2);
  EXPECT_EQ(MouseX, 100);
  HeadlessAdvance(30);
  PollMouseClick();  // released: the last buttons stay as they were
  EXPECT_EQ(MouseButtons, 2);
  EXPECT_EQ(MouseX, 7);
  uint16_t count;
  int16_t x, y;
  MouseReleaseInfo(1, count, x, y);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

TEST_F(GameInputTest, RandomValuesCoverTheirWholeRange) {
  SetRandomSeed(12345);
  std::set<int> bytes, ranges, words;
  for (int i = 0; i < 2000; ++i) {
    uint8_t b;
    int16_t r;
    uint16_t w;
    RandomByte(b, 1, 8);
    RandomRange(r, -3, 2);
    RandomWord(w, 65530, 65535);
    bytes.insert(b);
    ranges.insert(r);
    words.insert(w);
  }
  EXPECT_EQ(bytes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(ranges, (std::set<int>{-3, -2, -1, 0, 1, 2}));
  EXPECT_EQ(words, (std::set<int>{65530, 65531, 65532, 65533, 65534, 65535}));
  int16_t same;
  RandomRange(same, 17, 17);
  EXPECT_EQ(same, 17);
  EXPECT_EQ(Random(0), 0);
}

TEST_F(GameInputTest, IdleTimerCountsChangesOfTheSecond) {
  IdleLimit = 3;
  ResetIdleTimer();
  int counted = 0;
  // Ticks every 100 ms: one count per second, the flag at the fourth.
  for (int i = 0; i < 60 && !DemoFlag; ++i) {
    HeadlessAdvance(100);
    TickIdleTimer();
    counted = IdleSeconds;
  }
  EXPECT_TRUE(DemoFlag);
  EXPECT_EQ(counted, 4);
  // A gap of several seconds counts as one.
  IdleLimit = 255;
  ResetIdleTimer();
  HeadlessAdvance(5000);
  TickIdleTimer();
  TickIdleTimer();
  EXPECT_EQ(IdleSeconds, 1);
  EXPECT_FALSE(DemoFlag);
}

TEST_F(GameInputTest, WaitClickOrKeyIgnoresAKeyAlreadyWaiting) {
  // The key waiting on entry is flushed; the wait ends on the click that
  // comes later, plays its effect and leaves nothing behind.
  Script("key a\nwait 700\nclick left\nwait 10\nkey b");
  SoundCard = 2;
  EffectsMode = 2;
  EffectData[4] = Font;  // any block: only the request is looked at
  HeadlessKey('z', 0x2C);
  WaitClickOrKey(0, 4);
  EXPECT_GE(HeadlessNowMs(), 700u);
  int samples = 0;
  for (const auto& call : SoundServiceLog())
    samples += call.function == kSndPlaySample && call.data == Font;
  EXPECT_EQ(samples, 1);
  EXPECT_FALSE(KeyPressed());
  EffectData[4] = nullptr;
}

// A tap between two looks at the mouse ends the wait as a long press does,
// with either button, and nothing of it is left for the next screen.
TEST_F(GameInputTest, WaitClickOrKeyTakesClicksOfAnyLength) {
  for (const char* button : {"left", "right"}) {
    for (int held : {0, 1, 5, 20, 50, 150}) {
      Script(std::string("wait 300\npress ") + button + "\nwait " + std::to_string(held) +
             "\nrelease " + button + "\nwait 5000\nkey q");
      WaitClickOrKey(0, 0);
      EXPECT_LE(HeadlessNowMs(), uint64_t(300 + held + 5)) << held << " ms " << button;
      int16_t x, y;
      EXPECT_EQ(MouseRead(x, y), 0) << held << " ms " << button;
    }
  }
}

TEST_F(GameInputTest, WaitClickOrKeyTimesOutOnlyWithALimit) {
  Script("wait 40000\nkey q");
  WaitClickOrKey(30, 0);
  EXPECT_TRUE(DemoFlag);
  EXPECT_GE(HeadlessNowMs(), 30000u);
  EXPECT_LT(HeadlessNowMs(), 33000u);
  Script("wait 40000\nkey q");
  WaitClickOrKey(0, 0);
  EXPECT_GE(HeadlessNowMs(), 40000u);
}

TEST_F(GameInputTest, ClickPromptIsABarWithItsTextCentred) {
  SetGraphicsMode();
  DrawClickPrompt(188);
  EXPECT_EQ(Pixel(0, 188), 26);
  EXPECT_EQ(Pixel(319, 199), 26);
  EXPECT_EQ(Pixel(1, 189), 23);
  const std::string text = "Click Mouse Button or Hit Any Key!";
  EXPECT_EQ(TextAt(160 - TextWidth(text) / 2, 189, 23), text);
}

}  // namespace
