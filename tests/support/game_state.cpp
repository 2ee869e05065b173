#include "support/game_state.h"

#include <cstring>

#include "globals.h"
#include "input_sound/sound.h"
#include "services/halloffame.h"
#include "services/pause.h"
#include "shell/shell.h"

void ResetGameState() {
  CampaignStatus = Playing;
  Score = 0;
  Performance = 100;
  CampaignWon = false;
  NeverLoaded = false;
  Difficulty = 1;
  PracticeFlag = false;
  AttractRunning = false;
  MemoryReport = false;
  MemoryAtStart = 0;
  LowestMemory = 0;
  MusicOn = 1;
  EffectsMode = 0;
  MusicVolume = 7;
  EffectsVolume = 8;
  BloodlessMode = false;
  SoundCard = 0;
  Settings = {};
  std::memset(Palette, 0, sizeof Palette);
  std::memset(BasePalette, 0, sizeof BasePalette);
  BackBuffer = BackgroundBuffer = BackgroundBlock = nullptr;
  SongBuffer = Font = PointerSprite = MarkerSprite = FlagSprite = nullptr;
  SpriteBank1 = SpriteBank2 = IconSheet = nullptr;
  for (auto& e : EffectData) e = nullptr;
  MouseX = MouseY = 0;
  MouseButtons = 0;
  MouseClicked = false;
  IdleLimit = 255;
  DemoFlag = false;
  PauseKey = ' ';
  for (auto& e : HallOfFame) e = HallOfFameEntry{};
}

void LoadResidentBlocks() {
  ReserveResidentBlocks();
  ReadResidentBlocks();
}
