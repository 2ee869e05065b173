#include "missions/combat/combat_fixture.h"

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/sound.h"
#include "platform/video.h"
#include "support/game_state.h"

HeadlessOptions CombatTest::Options() const {
  HeadlessOptions o;
  o.soundCard = 2;
  return o;
}

void CombatTest::SetUp() {
  GameDirTest::SetUp();
  SetUpGame();
}

void CombatTest::SetUpGame() {
  ResetGameState();
  Difficulty = 1;
  PracticeFlag = true;
  EffectsMode = 2;
  MusicOn = 0;
  LoadResidentBlocks();
  InitSound();
  SetGraphicsMode();
  SoundServiceClearLog();
}

void CombatTest::TearDown() {
  Finish();
  GameDirTest::TearDown();
}

void CombatTest::Start(uint8_t mission) {
  combat::LoadCombatMission(mission);
  started_ = true;
  SoundServiceClearLog();
}

void CombatTest::Finish() {
  if (started_) combat::FreeCombatMission();
  started_ = false;
}

void CombatTest::Step() {
  combat::LastTenths = 4;
  combat::MoveTroops();
}

int CombatTest::EffectsPlayed(int n) {
  int count = 0;
  for (const SoundCallRecord& r : SoundServiceLog())
    if (r.data != nullptr && r.data == EffectData[n]) ++count;
  return count;
}

int CombatTest::AnyEffects() {
  int count = 0;
  for (int n = 1; n <= 12; ++n) count += EffectsPlayed(n);
  return count;
}

uint8_t CombatTest::Screen(int x, int y) { return VideoMemory()[y * 320 + x]; }

void CombatTest::PutSolidSprite(uint8_t* block, uint16_t at, uint8_t w, uint8_t h,
                                uint8_t colour) {
  uint8_t* p = block + at;
  *p++ = w;
  *p++ = h;
  for (uint8_t r = 0; r < h; ++r) {
    *p++ = 0;
    *p++ = r;
    *p++ = w;
    for (uint8_t i = 0; i < w; ++i) *p++ = colour;
  }
  *p = 255;
}

void CombatTest::PutSolidImage(uint8_t* block, uint16_t at, uint16_t w, uint16_t h,
                               uint8_t colour) {
  uint8_t* p = block + at;
  p[0] = uint8_t((w - 1) & 0xFF);
  p[1] = uint8_t((w - 1) >> 8);
  p[2] = uint8_t((h - 1) & 0xFF);
  p[3] = uint8_t((h - 1) >> 8);
  for (uint32_t i = 0; i < uint32_t(w) * h; ++i) p[4 + i] = colour;
}
