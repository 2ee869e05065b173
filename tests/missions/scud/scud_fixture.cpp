#include "missions/scud/scud_fixture.h"

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/sound.h"
#include "platform/video.h"
#include "support/game_state.h"

HeadlessOptions ScudTest::Options() const {
  HeadlessOptions o;
  o.soundCard = 2;
  return o;
}

void ScudTest::SetUp() {
  GameDirTest::SetUp();
  SetUpGame();
}

void ScudTest::SetUpGame() {
  ResetGameState();
  Difficulty = 2;
  PracticeFlag = true;
  EffectsMode = 2;
  MusicOn = 0;
  LoadResidentBlocks();
  InitSound();
  SetGraphicsMode();
  SoundServiceClearLog();
}

void ScudTest::TearDown() {
  Finish();
  GameDirTest::TearDown();
}

void ScudTest::Start(uint8_t mission) {
  scud::SetUpScudMission(mission);
  started_ = true;
  SoundServiceClearLog();
}

void ScudTest::Finish() {
  if (started_) scud::FreeScudMission();
  started_ = false;
}

void ScudTest::QuietSky() {
  scud::ScudsLaunched = uint16_t(scud::ScudTotal);
  scud::JetChance = 0;
  scud::ChopperChance = 0;
}

int ScudTest::EffectsPlayed(int n) const {
  int count = 0;
  for (const SoundCallRecord& r : SoundServiceLog())
    if (r.data != nullptr && r.data == EffectData[n]) ++count;
  return count;
}

int ScudTest::TrailPixelsIn(int x1, int y1, int x2, int y2) const {
  const uint8_t* video = VideoMemory();
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      if (x >= 2 && x <= 54 && y >= 2 && y <= 7) continue;  // damage bar
      if (video[y * 320 + x] != BackBuffer[y * 320 + x]) ++n;
    }
  return n;
}

int ScudTest::TrailPixels() const { return TrailPixelsIn(0, 0, 319, 199); }

uint8_t ScudTest::Screen(int x, int y) { return VideoMemory()[y * 320 + x]; }
