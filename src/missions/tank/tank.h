// The Tank mission as the rest of the game sees it.
#pragma once
#include <cstdint>

#include "missions/mission_kind.h"

void PlayTankMission(uint8_t mission);

// The mission's row after the difficulty changes, as set-up reads it.
struct TankParameters {
  uint8_t playerShellSlots, enemyShellSlots, trucksTotal, chopperOdds;
};
TankParameters ReadTankParameters(uint8_t mission);
// Enemy trucks, your fire density, enemy fire density.
BriefingFigures TankBriefingFigures(uint8_t mission);
