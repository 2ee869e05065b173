// The Combat mission's own state and routines, shared by its two source
// files (setup and picture, the frame) and by its tests. Nothing outside the
// mission reads these.
#pragma once
#include <cstdint>

#include "missions/combat/combat_data.h"

namespace combat {

// One sniper position.
struct TargetRecord {
  uint8_t kind;      // TargetWindow, TargetDoorway, TargetFoxhole
  uint8_t state;     // 0 hidden, 1 up, 2 hit
  uint8_t lastStep;  // index of the last non-zero entry of sequence
  uint8_t step;
  uint16_t sequence[kSequenceSteps];
  int16_t x, y;
  int16_t x1, y1, x2, y2;  // the hit box, on the screen
  uint16_t hiddenImage;
  uint8_t hitStep;
};

// One lane of running men; a frame of 255 or more is an empty lane.
struct TroopLane {
  uint16_t frame;
  int16_t x;
};
constexpr uint16_t kLaneEmpty = 255;
constexpr uint16_t kFallFrame = 20, kLastFrame = 23;

// ---- Module state, alive from LoadCombatMission to the end of the mission ----
extern uint8_t CombatLayout, TargetCount;
extern TargetRecord Targets[kMaxTargets + 1];  // 1..TargetCount
extern uint16_t LayoutSequencesNow[4][kSequenceSteps];
extern TroopLane TroopLanes[4];                // 1..3
extern uint8_t MaxSnipers, ActiveSnipers, KillOdds;
extern uint8_t MenTotal, MenSent, MenDone, MenAcross, TargetsHit;
extern uint8_t Weapon, BurstLength, BurstLeft;
extern bool TriggerReleased;
extern int16_t SightX, SightY, DrawnSightX, DrawnSightY;
extern uint32_t FrameCount;
extern uint8_t TenthsNow, LastTenths, TwentiethsNow, LastShotTwentieths;
extern uint8_t FrontCoverOn, MidCoverKind;
extern int16_t FrontCoverX, MidCoverX;

extern uint8_t* CoverSprites;
extern uint8_t* NearTroopSprites;
extern uint8_t* MidTroopSprites;
extern uint8_t* FarTroopSprites;
extern uint8_t* TargetImages;
extern uint8_t* WeaponSprites;

// ---- Setup, picture and end ----
void LoadCombatMission(uint8_t mission);
void FreeCombatMission();
// Performance, MissionPoints and TallyCounters of a finished mission.
void SetCombatResults(uint8_t mission);
void RestoreField();
void ShowField();
void DrawMidCover();
void DrawFrontCover();
// Puts the image at offset image of TargetImages on the screen at (x, y).
void PutTargetImage(int16_t x, int16_t y, uint16_t image);
// The lane's sprite at frame f.
const uint8_t* TroopSprite(int lane, uint16_t frame);

// ---- The frame ----
void RunCombatFrame();
void UpdateGunSight();
void FireShot(bool trigger);
void EraseGunSight();
void DrawGunSight();
void RunSnipers();
void MoveTroops();
// Whether a shot at (x, y) strikes target t as it stands now.
bool ShotHits(const TargetRecord& t, int16_t x, int16_t y);

}  // namespace combat
