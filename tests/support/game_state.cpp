#include "support/game_state.h"

#include <cstring>

#include "globals.h"
#include "graphics/sprite_tables.h"
#include "input_sound/sound.h"
#include "platform/dosfile.h"
#include "services/halloffame.h"
#include "services/memory.h"
#include "services/pause.h"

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

void ReserveResidentBlocks() {
  AllocChecked(SongBuffer, 24576);
  AllocChecked(Font, 6888);
  AllocChecked(PointerSprite, 316);
  AllocChecked(MarkerSprite, 206);
  AllocChecked(FlagSprite, 40);
  AllocChecked(SpriteBank1, kSpriteBank1Bytes);
  AllocChecked(SpriteBank2, kSpriteBank2Bytes);
  AllocChecked(IconSheet, 736);
}

void LoadResidentBlocks() {
  ReserveResidentBlocks();
  DosFile f;
  FileReset(f, "TRV.DAT");
  FileRead(f, BasePalette, kBasePaletteBytes);
  FileRead(f, Font, kFontBlockBytes);
  FileRead(f, PointerSprite, kPointerBytes);
  FileRead(f, MarkerSprite, kMarkerBytes);
  FileRead(f, FlagSprite, kFlagBytes);
  FileRead(f, IconSheet, kIconSheetBytes);
  FileClose(f);
  FileReset(f, "TRVI.DAT");
  FileRead(f, SpriteBank1, kSpriteBank1Bytes);
  FileRead(f, SpriteBank2, kSpriteBank2Bytes);
  FileClose(f);
}
