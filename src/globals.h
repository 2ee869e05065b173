// The game's global data area: every piece of state that more than one
// subsystem reads or writes. A module's own state stays file-local.
#pragma once
#include <cstdint>

// ---- Campaign (shell/campaign) ----
enum : uint8_t { Playing = 1, Quit = 2, MissionOver = 3, TomahawkOver = 4 };
extern uint8_t CampaignStatus;
extern int32_t Score;
extern int16_t Performance;  // 0..100
extern bool CampaignWon;
extern bool NeverLoaded;
extern uint8_t Difficulty;  // 0..3
extern bool PracticeFlag;
extern bool AttractRunning;
extern uint16_t MissionPoints;
extern uint16_t MissionBonus;
extern int16_t TallyCounters[6];

// ---- Start-up and command line (shell/main_program) ----
extern int16_t WarpLevel;
extern uint8_t StartMission;
extern bool MemoryReport;
extern uint32_t MemoryAtStart;
extern uint32_t LowestMemory;
extern uint8_t MenuChoice;

// ---- Live settings (shell/settings, input_sound/sound) ----
extern uint8_t MusicOn;
extern uint8_t EffectsMode;  // 0 off, 1 reduced, 2 full
extern uint8_t MusicVolume;  // 0..15
extern uint8_t EffectsVolume;
extern bool BloodlessMode;
extern uint8_t SoundCard;  // 0 none, 1 AdLib, 2 Sound Blaster

// The 11-byte image of TRV.SAV.
struct SettingsRecord {
  int32_t savedScore;
  uint8_t savedMission;
  uint8_t musicOn;
  uint8_t effectsMode;
  uint8_t difficulty;
  uint8_t musicVolume;
  uint8_t effectsVolume;
  uint8_t bloodless;
};
extern SettingsRecord SaveRecord;

// ---- Display (graphics/display) ----
extern uint8_t Palette[768];
extern uint8_t BasePalette[768];
extern uint8_t* BackBuffer;        // 64000-byte frame of animated screens
extern uint8_t* BackgroundBuffer;  // BackgroundBlock + 4
extern uint8_t* BackgroundBlock;   // 64006-byte ScreenBlock of the picture

// ---- Resident blocks (reserved by InitGame) ----
extern uint8_t* SongBuffer;     // 24576
extern uint8_t* Font;           // 6888 (6882 read)
extern uint8_t* PointerSprite;  // 316
extern uint8_t* MarkerSprite;   // 206
extern uint8_t* FlagSprite;     // 40 (35 read)
extern uint8_t* SpriteBank1;    // 63048
extern uint8_t* SpriteBank2;    // 31608
extern uint8_t* IconSheet;      // 736 (730 read)

// ---- Input and timing (input_sound/input) ----
extern int16_t MouseX;
extern int16_t MouseY;
extern uint16_t MouseButtons;
extern bool MouseClicked;
extern bool MouseAvailable;
extern uint8_t LastSecond;
extern uint8_t IdleSeconds;
extern uint8_t IdleLimit;
extern bool DemoFlag;

// Puts every variable above back to the value the program starts with.
void ResetGlobalData();
