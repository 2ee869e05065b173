#include "missions/tank/tank_fixture.h"

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "platform/video.h"
#include "support/game_state.h"

using namespace tank;

HeadlessOptions TankTest::Options() const {
  HeadlessOptions o;
  o.soundCard = 2;
  return o;
}

void TankTest::SetUp() {
  GameDirTest::SetUp();
  SetUpGame();
}

void TankTest::SetUpGame() {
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

void TankTest::TearDown() {
  Finish();
  GameDirTest::TearDown();
}

void TankTest::Start(uint8_t mission) {
  LoadTankMission(mission);
  MouseSetLimits(2, 100, 120, 100);
  ShowTankBattleScreen();
  StartTankBattle();
  started_ = true;
  SoundServiceClearLog();
}

void TankTest::Finish() {
  if (started_) FreeTankMission();
  started_ = false;
}

void TankTest::QuietField() {
  ChopperOdds = 0;
  ChopperState = 0;
  TransporterState = 1;
  TransporterX = 30000;
}

int TankTest::EffectsPlayed(int n) const {
  int count = 0;
  for (const SoundCallRecord& r : SoundServiceLog())
    if (r.data != nullptr && r.data == EffectData[n]) ++count;
  return count;
}

uint8_t TankTest::Screen(int x, int y) { return VideoMemory()[y * 320 + x]; }

void TankTest::PutBlockSprite(uint8_t* p, int w, int h, uint8_t colour, int firstRow) {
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

void TankTest::UseBlockSprites() {
  for (int phase = 0; phase < 2; ++phase)
    for (int stage = 1; stage <= kStages; ++stage) {
      // Rows above the vehicles' top are left empty, as the data set does.
      PutBlockSprite(TankSprites + TankImageOffsets[phase][stage], 20, 20,
                     uint8_t(2 * stage + phase), kTankFirstRow);
      PutBlockSprite(TruckSprites + TruckImageOffsets[phase][stage], 20, 20,
                     uint8_t(240 + 2 * stage + phase), kTruckFirstRow);
    }
  PutBlockSprite(BlastSprites + kSmallBlast, 3, 2, 99);
  PutBlockSprite(BlastSprites + kLargeBlast, 10, 10, 93);
  for (int phase = 0; phase < 2; ++phase) {
    PutBlockSprite(ChopperSprites + kChopperFlying[phase], 30, 10, 98);
    PutBlockSprite(ChopperSprites + kChopperTurning[phase], 10, 10, 97);
    PutBlockSprite(TransporterSprites + kTransporterWreck[phase], 20, 10, uint8_t(94 + phase));
  }
  PutBlockSprite(TransporterSprites + kTransporterDriving, 20, 10, 96);
}
