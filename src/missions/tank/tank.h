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

// The shells' flight is the mission's rule that the data set's pictures
// are drawn around (the help picture's arc, the sky a shell crosses), so
// their tests step it with the mission's own routine.
namespace tank {

constexpr int kShellSlots = 15;  // slot tables hold 15, numbered 1..15

// One shell of the truck or of the player.
struct ShellRecord {
  uint8_t state;   // 0 free, 1 flying, 2 and 3 the two blast images
  int16_t speedX;  // truck shells move left by it, the player's right
  int16_t lift;    // the arc: highest point lift * lift above the start
  int16_t x, y;    // the shell's left pixel
  uint8_t age;     // steps flown
};

// One step along a shell's arc; truck shells fly left, the player's right.
void ShellFlightStep(ShellRecord& shell, bool leftwards);

}  // namespace tank
