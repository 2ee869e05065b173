/*
 * Gives the shared state its storage and its starting values. The definitions have no
 * initialisers, so they begin as zero, which is not the start value of several of them: Difficulty
 * starts at 1 and IdleLimit at 255. ResetGlobalData therefore has to run before other code relies
 * on them. It overwrites the block pointers without freeing anything, so blocks still held must be
 * given back first.
 */
#include "globals.h"

#include <cstring>


uint8_t CampaignStatus;
int32_t Score;
int16_t Performance;
bool CampaignWon;
bool NeverLoaded;
uint8_t Difficulty;
bool PracticeFlag;
bool AttractRunning;
uint16_t MissionPoints;
uint16_t MissionBonus;
int16_t TallyCounters[6];

int16_t WarpLevel;
uint8_t StartMission;
bool MemoryReport;
uint32_t MemoryAtStart;
uint32_t LowestMemory;
uint8_t MenuChoice;

uint8_t MusicOn;
uint8_t EffectsMode;
uint8_t MusicVolume;
uint8_t EffectsVolume;
bool BloodlessMode;
uint8_t SoundCard;
SettingsRecord SaveRecord;

uint8_t Palette[768];
uint8_t BasePalette[768];
uint8_t* BackBuffer;
uint8_t* BackgroundBuffer;
uint8_t* BackgroundBlock;

uint8_t* SongBuffer;
uint8_t* Font;
uint8_t* PointerSprite;
uint8_t* MarkerSprite;
uint8_t* FlagSprite;
uint8_t* SpriteBank1;
uint8_t* SpriteBank2;
uint8_t* IconSheet;

int16_t MouseX;
int16_t MouseY;
uint16_t MouseButtons;
bool MouseClicked;
bool MouseAvailable;
uint8_t LastSecond;
uint8_t IdleSeconds;
uint8_t IdleLimit;
bool DemoFlag;

// The start values of the whole area. Kept in one place so that the
// program and the tests that run its routines start from the same state.
void ResetGlobalData() {
  CampaignStatus = Playing;
  Score = 0;
  Performance = 100;
  CampaignWon = false;
  NeverLoaded = false;
  Difficulty = 1;
  PracticeFlag = false;
  AttractRunning = false;
  MissionPoints = 0;
  MissionBonus = 0;
  std::memset(TallyCounters, 0, sizeof TallyCounters);
  WarpLevel = 0;
  StartMission = 1;
  MemoryReport = false;
  MemoryAtStart = 0;
  LowestMemory = 0;
  MenuChoice = 255;
  // Music starts as wanted even though SoundCard starts at 0; the settings screen shows it as off
  // until a card is set.
  MusicOn = 1;
  EffectsMode = 0;
  MusicVolume = 7;
  EffectsVolume = 8;
  BloodlessMode = false;
  SoundCard = 0;
  SaveRecord = {};
  std::memset(Palette, 0, sizeof Palette);
  std::memset(BasePalette, 0, sizeof BasePalette);
  // Null marks the frame as absent: ShowBackBuffer, RestoreBackground and RestoreRect then return
  // at once.
  BackBuffer = nullptr;
  BackgroundBuffer = nullptr;
  BackgroundBlock = nullptr;
  SongBuffer = nullptr;
  Font = nullptr;
  PointerSprite = nullptr;
  MarkerSprite = nullptr;
  FlagSprite = nullptr;
  SpriteBank1 = nullptr;
  SpriteBank2 = nullptr;
  IconSheet = nullptr;
  MouseX = 0;
  MouseY = 0;
  MouseButtons = 0;
  MouseClicked = false;
  MouseAvailable = false;
  LastSecond = 0;
  IdleSeconds = 0;
  IdleLimit = 255;
  DemoFlag = false;
}
