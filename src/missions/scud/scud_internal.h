// The Scud mission's own state and routines, shared by its three source
// files (setup and loop, the Scuds and Patriots, the aircraft) and by its
// tests. Nothing outside the mission reads these.
#pragma once
#include <cstdint>

#include "graphics/ground_object.h"
#include "missions/scud/scud_data.h"

namespace scud {

constexpr int kSlots = 10;  // slot tables hold 10, numbered 1..10

// One Scud or Patriot slot.
struct MissileRecord {
  uint8_t state;
  int16_t a;  // Scud: leftward step; Patriot: image 1..4
  int16_t b;  // Scud: downward step; Patriot: flight length in frames
  int16_t x;
  int16_t y;
  int16_t targetX;
  int16_t targetY;
  uint8_t age;
};

struct AircraftRecord {
  uint8_t state;
  int16_t speed;
  int16_t x;
  int16_t y;
  bool dropped;
  int16_t dropX;
};

struct BombRecord {
  uint8_t state;
  uint8_t age;
  int16_t dx;
  int16_t dy;
  int16_t x;
  int16_t y;
};

// The states a Scud slot goes through: falling, then three frames of its
// blast on the ground, or two frames of the burst when a Patriot got it.
enum ScudState : uint8_t {
  ScudFree = 0,
  ScudFalling = 1,
  ScudLanded = 2,
  ScudBurning = 3,
  ScudClearing = 4,
  ScudShot = 12,
  ScudShotClearing = 13,
};
// A Patriot flies, bursts small, bursts large (the frame that hits), clears.
enum PatriotState : uint8_t {
  PatriotFree = 0,
  PatriotFlying = 1,
  PatriotSmallBurst = 2,
  PatriotLargeBurst = 3,
  PatriotClearing = 4,
};

// ---- Module state, alive from the setup to the end of the mission ----
extern int16_t ScudSlots, ScudTotal, PatriotSlots, JetChance, ChopperChance;
extern uint16_t ScudsLaunched, ScudsFinished, ScudsDestroyed;
extern uint16_t ChoppersAppeared, ChoppersShot, JetsAppeared, JetsShot;
extern bool AllScudsFinished;
extern bool FrameParity;

extern GroundObject SettlementTable[kSettlements + 1];  // entries 1..50
extern uint8_t SettlementCount;

extern MissileRecord ScudSlotTable[kSlots + 1];     // slots 1..10
extern MissileRecord PatriotSlotTable[kSlots + 1];  // slots 1..10
extern AircraftRecord Chopper;
extern AircraftRecord Jet;
extern BombRecord Bomb;
extern uint16_t JetType;

extern uint8_t* ScudImages;
extern uint8_t* PatriotImages;
extern uint8_t* ChopperImages;
extern uint8_t* JetImages;

// The crosshair's last drawn position.
extern int16_t CrosshairX, CrosshairY;
// ClockTwentieths as the previous frame saw it.
extern uint8_t LastTwentieths;

// ---- Setup, playfield and loop ----
void SetUpScudMission(uint8_t mission);
void LoadSettlementLayout(uint8_t mission);
void DrawSettlements(uint8_t* dest);
void ComposeScudPlayfield();
void RedrawSettlementStrip();
void FreeScudMission();
// MissionPoints, MissionBonus and TallyCounters of a finished mission.
void SetScudResults(uint8_t mission);
// The layout number 0..13 of a Scud mission, or -1.
int ScudLayoutOf(uint8_t mission);

// ---- The frame ----
void ScudFrame();
void UpdateScuds();
void UpdateShotScuds();
void UpdatePatriots();
void UpdateCrosshair();
void LaunchPatriot(int slot, int16_t targetX, int16_t targetY);
void DamageSettlements(int16_t impactX, uint8_t nearDamage,
                       uint8_t middleDamage, uint8_t farDamage);
void DrawDamageBar(int16_t percent);
// Image offset in ScudImages for a Scud flying with steps a and b.
uint16_t ScudImageOffset(int16_t a, int16_t b);

// ---- Aircraft ----
void UpdateChopper();
void UpdateBomb();
void UpdateJet();

}  // namespace scud
