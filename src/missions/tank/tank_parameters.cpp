#include "globals.h"
#include "data/missions.h"
#include "missions/tank/tank.h"

TankParameters ReadTankParameters(uint8_t mission) {
  const uint8_t* p = MissionTable[mission].params;
  TankParameters t;
  t.playerShellSlots = uint8_t(p[0] - (Difficulty > 0 ? 1 : 0));
  t.enemyShellSlots = uint8_t(p[1] + (Difficulty == 2 ? 1 : Difficulty == 3 ? 3 : 0));
  t.trucksTotal = p[2];
  // At the top difficulty a new chopper comes as soon as the last has gone.
  t.chopperOdds = Difficulty == 3 ? 1 : p[3];
  return t;
}

BriefingFigures TankBriefingFigures(uint8_t mission) {
  const TankParameters t = ReadTankParameters(mission);
  return {{t.trucksTotal, t.playerShellSlots, t.enemyShellSlots}};
}
