#include "missions/tomahawk/tomahawk_fixture.h"

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/sound.h"
#include "platform/video.h"
#include "support/game_state.h"

using namespace tomahawk;

HeadlessOptions TomahawkTest::Options() const {
  HeadlessOptions o;
  o.soundCard = 2;
  return o;
}

void TomahawkTest::SetUp() {
  GameDirTest::SetUp();
  SetUpGame();
}

void TomahawkTest::SetUpGame() {
  ResetGameState();
  Difficulty = 0;
  PracticeFlag = true;
  EffectsMode = 2;
  MusicOn = 0;
  LoadResidentBlocks();
  InitSound();
  SetGraphicsMode();
  SoundServiceClearLog();
}

void TomahawkTest::TearDown() {
  Finish();
  GameDirTest::TearDown();
}

void TomahawkTest::Start(uint8_t mission) {
  SetUpTomahawkMission(mission);
  started_ = true;
  SoundServiceClearLog();
}

void TomahawkTest::Finish() {
  if (started_) FreeTomahawkMission();
  started_ = false;
}

void TomahawkTest::PrepareScreen(int screen, std::initializer_list<GroundObject> entries) {
  for (int i = 1; i <= kObjects; ++i) TomahawkLayout[screen][i] = GroundObject{0, 0, 0, 0};
  int i = 1;
  for (const GroundObject& e : entries) TomahawkLayout[screen][i++] = e;
}

void TomahawkTest::NoFlak() {
  for (FlakRecord& f : FlakTable) f = FlakRecord{};
  FlakCount = 0;
}

int TomahawkTest::EffectsPlayed(int n) const {
  int count = 0;
  for (const SoundCallRecord& r : SoundServiceLog())
    if (r.data != nullptr && r.data == EffectData[n]) ++count;
  return count;
}

uint8_t TomahawkTest::Screen(int x, int y) { return VideoMemory()[y * 320 + x]; }

int TomahawkTest::DiffersFromFrame(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (VideoMemory()[y * 320 + x] != TomahawkFrame[y * 320 + x]) ++n;
  return n;
}
