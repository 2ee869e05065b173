/*
 * Turns a mission's row of MissionTable into its Tomahawk figures, adjusted for Difficulty, and
 * gives set-up and the briefing the same numbers from one place.
 */
#include "globals.h"
#include "graphics/sprites.h"
#include "data/missions.h"
#include "missions/tomahawk/tomahawk.h"

TomahawkParameters ReadTomahawkParameters(uint8_t mission) {
  const uint8_t* p = MissionTable[mission].params;
  TomahawkParameters t;
  t.screenCount = p[0];
  // A row value of 40 stays 40 at Difficulty 0 or 1, and becomes 50 at 2 and 60 at 3. The hits
  // drop by 3 from Difficulty 1 on, and no further.
  t.flakCount = uint8_t(p[1] + (Difficulty == 2 ? 10 : Difficulty == 3 ? 20 : 0));
  t.tomahawkSpeed = p[2];
  t.hitsSustainable = int16_t(p[3] - (Difficulty > 0 ? 3 : 0));
  return t;
}

BriefingFigures TomahawkBriefingFigures(uint8_t mission) {
  const TomahawkParameters t = ReadTomahawkParameters(mission);
  return {{t.flakCount, t.screenCount, t.hitsSustainable}};
}

void DrawTomahawkBriefingTargets(uint8_t* screen) {
  DrawText(268, 68, "Targets:", screen, true);
  constexpr SpritePlace kTargets[4] = {{232, 80}, {278, 87}, {242, 108}, {260, 146}};
  DrawTargetKinds(kTargets, screen);
}
