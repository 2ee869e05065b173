// The Tomahawk mission's own state and routines, shared by its source files
// (setup, screens and scoring; the frame) and by its tests. Nothing outside
// the mission reads these.
#pragma once
#include <cstdint>

#include "graphics/ground_object.h"
#include "missions/tomahawk/tomahawk.h"
#include "missions/tomahawk/tomahawk_data.h"

namespace tomahawk {

constexpr int kMaxFlak = 150;
constexpr uint32_t kFrameUpperBytes = 48640;  // rows 0..151
constexpr uint32_t kStripBytes = 15360;       // rows 152..199

// Missile states.
enum : uint8_t {
  kLevelFlight = 0,
  kDiving = 1,
  kExploding = 2,  // 2, 3, 4: the explosion's three frames
  kMissileEnd = 5,
  kMissileOver = 6,
};

struct FlakRecord {
  uint8_t state;  // 0 waiting to be fired, 1 in the air
  int16_t x;
  int16_t y;
  int16_t stepX;   // -4..4, added each frame
  int16_t stepUp;  // 1..4, taken from y each frame
};

// ---- Mission state, alive from the setup to the end of the mission ----
extern uint8_t ScreenCount, FlakCount;
extern int16_t TomahawkSpeed, HitsSustainable;
extern GroundObject TomahawkLayout[kScreens + 1][kObjects + 1];  // [1..10][1..50]
extern uint8_t TargetTotal, RunNumber, FlakColour;

// ---- The screen being flown ----
extern uint8_t CurrentScreen;
extern int16_t ObjectCount, GunCount;
extern int16_t GunPositions[kMaxGuns + 1];  // 1..GunCount
extern uint8_t BarColour;

// ---- The missile and the shells ----
extern int16_t MissileX, MissileY;
extern uint8_t TomahawkState;
extern int16_t HitsTaken;
extern bool RangeExceeded;
extern bool Blink;
extern FlakRecord FlakTable[kMaxFlak + 1];  // 1..FlakCount
extern uint8_t LastTwentieths;

// ---- Blocks ----
// One 320 x 200 picture; StripPart is its rows 152..199.
extern uint8_t* TomahawkFrame;
extern uint8_t* StripPart;
extern uint8_t* StripBackground;
extern uint8_t* TomahawkImages;
extern uint8_t* LaunchSiteImage;

// ---- Setup, screens and scoring ----
void SetUpTomahawkMission(uint8_t mission);
void LoadTomahawkLayout(uint8_t mission);
void StartTomahawkRun();
void StartTomahawkScreen();
void DrawTomahawkScreen();
void FreeTomahawkMission();
// Performance, MissionPoints and TallyCounters of a finished mission.
void SetTomahawkResults(uint8_t mission);
// The layout number 0..7 of a Tomahawk mission, or -1.
int TomahawkLayoutOf(uint8_t mission);
// Targets (kinds 9, 13, 15, 19) over screens 1..screens.
uint8_t CountTargets(int screens);

// ---- The frame ----
void TomahawkFrameStep();
void UpdateTomahawk();
void EraseTomahawk();
void UpdateFlak();
void DamageTargets();
void DrawHitsBar();
// The vertical step for a missile d rows from the mouse in level flight.
int16_t TomahawkStep(int16_t d);
// The flight image's offset in TomahawkImages for step s (negative up).
uint16_t FlightImageOffset(int16_t signedStep, bool blink);
// The damage a ground blast at missileX does to an object whose intact
// image is width pixels wide and whose left edge is at x.
uint8_t BlastDamage(int16_t x, uint8_t width, int16_t missileX);
// h of the hits bar: 0..50.
int16_t HitsBarLength(int16_t sustainable, int16_t taken);

}  // namespace tomahawk
