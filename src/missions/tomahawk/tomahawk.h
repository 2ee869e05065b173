// The Tomahawk mission as the rest of the game sees it.
#pragma once
#include <cstdint>

#include "missions/mission_kind.h"

void PlayTomahawkMission(uint8_t mission);

// The mission's row after the difficulty changes, as set-up reads it.
struct TomahawkParameters {
  uint8_t screenCount, flakCount;
  int16_t tomahawkSpeed, hitsSustainable;
};
TomahawkParameters ReadTomahawkParameters(uint8_t mission);
// AA fire density, screens, hits sustainable.
BriefingFigures TomahawkBriefingFigures(uint8_t mission);
// "Targets:" and the intact images of the four target kinds.
void DrawTomahawkBriefingTargets(uint8_t* screen);

namespace tomahawk {

// The flak's entry for the backdrop: 15 on dark skies, 16 on bright ones.
// The data set's skies leave it alone, so a shell always reads.
uint8_t FlakColourFor(uint8_t backdrop);

}  // namespace tomahawk
