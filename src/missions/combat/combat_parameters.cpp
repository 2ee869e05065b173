#include "globals.h"
#include "missions/combat/combat.h"
#include "data/missions.h"

CombatParameters ReadCombatParameters(uint8_t mission) {
  const uint8_t* p = MissionTable[mission].params;
  CombatParameters c;
  c.maxSnipers = p[0];
  c.killOdds = uint8_t(p[0] + 2);
  c.menTotal = p[1];
  c.frontCoverOn = p[2];
  c.frontCoverX = p[3];
  c.midCoverKind = p[4];
  c.midCoverX = p[5];
  c.weapon = p[6];
  c.layout = uint8_t(p[7] - 8);
  if (Difficulty == 0) c.killOdds = uint8_t(c.killOdds + 2);
  if (Difficulty >= 2) {
    c.maxSnipers = uint8_t(c.maxSnipers + 1);
    c.killOdds = uint8_t(c.killOdds + 2);
  }
  return c;
}

BriefingFigures CombatBriefingFigures(uint8_t mission) {
  const CombatParameters c = ReadCombatParameters(mission);
  // The briefing promises one more target at the top difficulty than the
  // mission puts up: the figure players have always been shown.
  const int16_t density = int16_t(c.maxSnipers + (Difficulty == 3 ? 1 : 0));
  return {{density, c.menTotal}};
}
