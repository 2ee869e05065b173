// The Combat mission as the rest of the game sees it.
#pragma once
#include <cstdint>

#include "missions/mission_kind.h"

void PlayCombatMission(uint8_t mission);

// The mission's row after the difficulty changes, as set-up reads it.
struct CombatParameters {
  uint8_t maxSnipers, killOdds, menTotal, frontCoverOn, frontCoverX,
      midCoverKind, midCoverX, weapon, layout;
};
CombatParameters ReadCombatParameters(uint8_t mission);
// Target density, troop size.
BriefingFigures CombatBriefingFigures(uint8_t mission);
