// The Tank mission's own state and routines, shared by its source files
// (setup, battles and the picture; the frame) and by its tests. Nothing
// outside the mission reads these.
#pragma once
#include <cstdint>

#include "missions/mission_steps.h"
#include "missions/tank/tank.h"
#include "missions/tank/tank_data.h"

namespace tank {

constexpr int kDustSpecks = 6;  // numbered 1..6
constexpr uint8_t kFullHealth = 20;

// The two health bars at the top left, the player's over the truck's.
constexpr StatusBarBox kPlayerBar = {2, 2, 83, 7}, kTruckBar = {2, 10, 83, 15};
constexpr int16_t kHealthBarLength = 80;  // full health fills the box
constexpr uint8_t kPlayerBarColour = bar_colour::kBrightGreen;
constexpr uint8_t kTruckBarColour = bar_colour::kDeepRed;
constexpr uint8_t kHealthBarEmpty = bar_colour::kSteelDark, kHealthBarFrame = bar_colour::kSteel;

struct DustSpeck {
  int16_t x;
  int16_t row;  // from row 168
};

// ---- Module state, alive from LoadTankMission to the mission's end ----
extern uint8_t PlayerShellSlots, EnemyShellSlots, TrucksTotal, ChopperOdds;
extern uint8_t TrucksFought;
extern uint16_t TrucksDestroyed, TransportersDestroyed;
extern int16_t PlayerTankX, TruckX;
extern bool TruckGoingLeft;
extern uint8_t PlayerHealth, TruckHealth;
extern uint8_t PlayerTankImage, TruckImage;  // damage stage 1..5
extern int16_t StripScroll[kStripRows];
extern DustSpeck DustSpecks[kDustSpecks + 1];
extern uint8_t FrameTick, LastFrameTick;
extern bool AnimPhase;
extern uint8_t PendingEffect;
extern uint8_t ChopperState;  // 0 absent, 1 in, 2 turning, 3 hovering, 4 turning back, 5 off
extern int16_t ChopperX, ChopperTurnX;
extern uint8_t ChopperTimer;
extern uint8_t TransporterState;  // 0 absent, 1 driving, 2 burning wreck
extern int16_t TransporterX;
extern uint8_t MissileState;  // 0 none, 1 flying, 2..6 blast
extern int16_t MissileX, MissileY, MissileSpeedY;
extern uint8_t BombState;  // 0 none, 1 falling, 2..7 blast
extern int16_t BombX, BombY, BombSpeedX, BombSpeedY;
extern uint8_t BombAge;
extern ShellRecord EnemyShells[kShellSlots + 1];   // slots 1..15
extern ShellRecord PlayerShells[kShellSlots + 1];  // slots 1..15

extern uint8_t* TankSprites;
extern uint8_t* TruckSprites;
extern uint8_t* BlastSprites;
extern uint8_t* ChopperSprites;
extern uint8_t* TransporterSprites;

// ---- Setup, battles and the picture (tank_mission.cpp) ----
void LoadTankMission(uint8_t mission);
// The backdrop (with attract mode's caption) and the two full bars.
void ShowTankBattleScreen();
void StartTankBattle();
// Counts a battle that is over; Playing again while trucks remain.
void EndTankBattle();
void FreeTankMission();
// Points, performance and the tally's counters of a finished mission.
void SetTankResults(uint8_t mission);
void ComposeTankStrip();
void ShowTankStrip();
// The missile's two pixels into dest, slanted the way it moves.
void DrawTankMissile(uint8_t* dest);
// The damage stage shown for hit points 0..20: 1 intact .. 5 wreck.
uint8_t DamageStage(uint8_t health);

// ---- The frame (tank_play.cpp) ----
void RunTankFrame();
void MovePlayerTank();
void MoveTruck();
void RunChopper();
void RunTransporter();
void MoveChopperBomb();
void MoveEnemyShells();
// The player's fire buttons: a left click fires a shell, a right click the
// missile.
void ReadTankFire();
// Everything the player has fired: reads the buttons (ReadTankFire), moves
// the shells, then the missile.
void MovePlayerShells();
void DrawPlayerBar();
void DrawTruckBar();

}  // namespace tank
