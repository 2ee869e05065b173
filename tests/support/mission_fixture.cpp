/*
 * Brings the headless machine and the game's globals to the state a mission starts from, and holds
 * the checks that mission tests share. SetUp and RestartWithScript both go through SetUpGame, so a
 * restart leaves the test where a fresh set-up would. The effect counts read the sound service's
 * log, which is cleared after set-up and again after Start.
 */
#include "support/mission_fixture.h"

#include <algorithm>

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "platform/dos/memory.h"
#include "platform/backend/headless.h"
#include "platform/dos/video.h"
#include "services/pause.h"
#include "support/game_state.h"

HeadlessOptions MissionTest::Options() const {
  HeadlessOptions o;
  o.soundCard = 2;
  return o;
}

void MissionTest::SetUp() {
  GameDirTest::SetUp();
  SetUpGame();
}

void MissionTest::SetUpGame() {
  // The reset clears the block pointers, so it must come before LoadResidentBlocks fills them.
  ResetGameState();
  Difficulty = difficulty_;
  PracticeFlag = true;
  EffectsMode = 2;
  MusicOn = 0;
  LoadResidentBlocks();
  InitSound();
  SetGraphicsMode();
  SoundServiceClearLog();
}

void MissionTest::RestartWithScript(const std::string& script) {
  HeadlessOptions o = Options();
  o.script = script;
  Restart(o);
  SetUpGame();
}

void MissionTest::TearDown() {
  Finish();
  GameDirTest::TearDown();
}

void MissionTest::Start(uint8_t mission) {
  StartMission(mission);
  started_ = true;
  SoundServiceClearLog();
}

void MissionTest::Finish() {
  // The flag lets a test finish early although TearDown calls this again.
  if (started_) FreeMission();
  started_ = false;
}

int MissionTest::EffectsPlayed(int n) {
  int count = 0;
  // Effects are told apart by their data pointer; the null test keeps an effect without data from
  // matching records that carry none.
  for (const SoundCallRecord& r : SoundServiceLog())
    if (r.data != nullptr && r.data == EffectData[n]) ++count;
  return count;
}

int MissionTest::AnyEffects() {
  int count = 0;
  for (int n = 1; n <= 12; ++n) count += EffectsPlayed(n);
  return count;
}

uint8_t MissionTest::Screen(int x, int y) { return VideoMemory()[y * 320 + x]; }

// A 4 x 2 sprite takes 2 size bytes, two rows of 3 + 4 bytes and the closing 255, 17 in all.
void MissionTest::PutBlockSprite(uint8_t* p, int w, int h, uint8_t colour, int firstRow) {
  *p++ = uint8_t(w);
  *p++ = uint8_t(h);
  for (int row = firstRow; row < firstRow + h; ++row) {
    *p++ = 0;
    *p++ = uint8_t(row);
    *p++ = uint8_t(w);
    for (int i = 0; i < w; ++i) *p++ = colour;
  }
  *p = 255;
}

void MissionTest::MarkTally() {
  for (int16_t& t : TallyCounters) t = -7;
}

void MissionTest::ExpectQuitLeavesNoTrace(uint32_t freeBefore) {
  EXPECT_EQ(CampaignStatus, Quit);
  EXPECT_EQ(HeapFreeBytes(), freeBefore);
  EXPECT_EQ(TallyCounters[0], -7) << "no tally";
  EXPECT_FALSE(DemoFlag);
  const uint8_t* dac = DacEntries();
  EXPECT_EQ(std::count(dac, dac + 768, 0), 768) << "faded out";
}

void MissionTest::SetUpAttract(const std::string& script, uint8_t idleLimit) {
  // The wait must start a line of its own, so a script that is not empty has to end in a newline.
  RestartWithScript(script + "wait 60000\n");
  AttractRunning = true;
  DemoFlag = true;
  IdleLimit = idleLimit;
  MarkTally();
}

double MissionTest::SecondsTaken(const std::function<void()>& run) {
  const uint64_t start = HeadlessNowMs();
  run();
  return double(HeadlessNowMs() - start) / 1000.0;
}

void MissionTest::ExpectAttractEnded(const AttractCase& c, double seconds) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(CampaignStatus, Quit);
  EXPECT_EQ(DemoFlag, c.demoFlagAfter);
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);
  EXPECT_EQ(TallyCounters[0], -7) << "no tally in attract mode";
  EXPECT_FALSE(KeyPressed()) << "both keys read, the second by the pause box";
  EXPECT_EQ(PauseKey, c.pauseKey);
}
