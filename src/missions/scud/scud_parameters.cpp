/*
 * Turns a mission's parameter bytes and Difficulty into the figures for set-up and briefing.
 */
#include "globals.h"
#include "data/missions.h"
#include "missions/scud/scud.h"

ScudParameters ReadScudParameters(uint8_t mission) {
  // Worked in 16 bits from the unsigned bytes.
  const uint8_t* p = MissionTable[mission].params;
  const int16_t d = Difficulty;
  ScudParameters s;
  // Difficulties 2 and 3 both add two slots; 3 also raises the total by half.
  s.scudSlots = int16_t(p[0] + d - (d == 3 ? 1 : 0));
  s.scudTotal = int16_t(p[1] + (d == 3 ? p[1] / 2 : 0));
  s.patriotSlots = p[2];
  s.jetChance = p[3];
  s.chopperChance = p[4];
  return s;
}

BriefingFigures ScudBriefingFigures(uint8_t mission) {
  const ScudParameters s = ReadScudParameters(mission);
  return {{s.patriotSlots, s.scudTotal, s.scudSlots}};
}
