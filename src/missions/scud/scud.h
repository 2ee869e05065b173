// The Scud mission as the rest of the game sees it.
#pragma once
#include <cstdint>

#include "missions/mission_kind.h"

void PlayScudMission(uint8_t mission);

// The mission's row after the difficulty changes, as set-up reads it.
struct ScudParameters {
  int16_t scudSlots, scudTotal, patriotSlots, jetChance, chopperChance;
};
ScudParameters ReadScudParameters(uint8_t mission);
// Patriot density, Scuds, Scud density.
BriefingFigures ScudBriefingFigures(uint8_t mission);
