#include "globals.h"

uint8_t CampaignStatus = Playing;
int32_t Score = 0;
int16_t Performance = 100;
bool CampaignWon = false;
bool NeverLoaded = false;
uint8_t Difficulty = 1;
bool PracticeFlag = false;
bool AttractRunning = false;
uint16_t MissionPoints = 0;
uint16_t MissionBonus = 0;
int16_t TallyCounters[6] = {};

int16_t WarpLevel = 0;
uint8_t StartMission = 1;
bool MemoryReport = false;
uint32_t MemoryAtStart = 0;
uint32_t LowestMemory = 0;
uint8_t MenuChoice = 255;

uint8_t MusicOn = 1;
uint8_t EffectsMode = 0;
uint8_t MusicVolume = 7;
uint8_t EffectsVolume = 8;
bool BloodlessMode = false;
uint8_t SoundCard = 0;
SettingsRecord Settings = {};

uint8_t Palette[768] = {};
uint8_t BasePalette[768] = {};
uint8_t* BackBuffer = nullptr;
uint8_t* BackgroundBuffer = nullptr;
uint8_t* BackgroundBlock = nullptr;

uint8_t* SongBuffer = nullptr;
uint8_t* Font = nullptr;
uint8_t* PointerSprite = nullptr;
uint8_t* MarkerSprite = nullptr;
uint8_t* FlagSprite = nullptr;
uint8_t* SpriteBank1 = nullptr;
uint8_t* SpriteBank2 = nullptr;
uint8_t* IconSheet = nullptr;

int16_t MouseX = 0;
int16_t MouseY = 0;
uint16_t MouseButtons = 0;
bool MouseClicked = false;
bool MouseAvailable = false;
uint8_t LastSecond = 0;
uint8_t IdleSeconds = 0;
uint8_t IdleLimit = 255;
bool DemoFlag = false;
