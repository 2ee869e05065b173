/*
 * Ties each kind of mission to its entry routine, briefing, tally and caption, and finds the right
 * row for a caller. A mission number leads to its row in MissionTable, that row's kind byte to a
 * row of MissionKinds, and the play pointer there starts the mission. A number or byte that
 * matches nothing gives nullptr, which callers must check for. The table is constant, so a
 * returned pointer stays good for the whole run.
 */
#include "missions/mission_kind.h"

#include "missions/combat/combat.h"
#include "missions/combat/combat_data.h"
#include "missions/missions.h"
#include "missions/scud/scud.h"
#include "missions/scud/scud_data.h"
#include "missions/tank/tank.h"
#include "missions/tank/tank_data.h"
#include "missions/tomahawk/tomahawk.h"
#include "missions/tomahawk/tomahawk_data.h"

// Briefing columns: the left one at x 2; the right one at x 182, or 172 for
// the Tank mission's longer labels. Rows 178 and 188.
const MissionKind MissionKinds[kMissionKinds] = {
    {CombatKind, "Combat", PlayCombatMission, CombatBriefingFigures,
     {{2, 188, "Target Density: "}, {182, 178, "Troop Size: "}, {0, 0, nullptr}},
     nullptr,
     {{"Troops Across:", 0, 1}, {"Targets Hit:", 2, -1}, {nullptr, 0, -1}},
     combat::kDataFile,
     {{"Keep your men from getting sniped!", nullptr}, 160, {5, 0}, true},
     2, 8},
    {TankKind, "Tanks", PlayTankMission, TankBriefingFigures,
     {{2, 188, "Enemy Trucks: "}, {172, 178, "Your Fire Density: "},
      {172, 188, "Enemy Fire Density: "}},
     nullptr,
     {{"Armored Trucks:", 0, -1}, {"Transporters:", 1, -1}, {"Tanks Lost:", 2, -1}},
     tank::kDataFile,
     {{"Fight fierce land battles as", "you battle your way to Baghdad!"}, 4, {32, 44}, false},
     1, 20},
    {ScudKind, "Scuds", PlayScudMission, ScudBriefingFigures,
     {{2, 188, "Patriot Density: "}, {182, 178, "Scuds: "}, {182, 188, "Scud Density: "}},
     nullptr,
     {{"Scuds:", 0, 1}, {"Choppers:", 2, 3}, {"Jets:", 4, 5}},
     scud::kDataFile,
     {{"Defend against wave after wave", "of deadly scud missile attacks!"}, 4, {32, 44}, false},
     3, 20},
    {TomahawkKind, "Tomahawk", PlayTomahawkMission, TomahawkBriefingFigures,
     {{2, 188, "AA Fire Density: "}, {182, 178, "Screens: "}, {182, 188, "Hits Sustainable: "}},
     DrawTomahawkBriefingTargets,
     {{"Missed:", 0, -1}, {"Damaged:", 1, -1}, {"Destroyed:", 2, -1}},
     tomahawk::kDataFile,
     {{"Guide a tomahawk missile towards", "a rendezvous with enemy targets"}, 4, {32, 44}, false},
     5, 20},
};

// Searches by the kind byte because the byte is no index: Combat is kind 4 but stands in row 0.
const MissionKind* MissionKindOf(uint8_t kind) {
  for (const MissionKind& k : MissionKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

const MissionKind* MissionKindOfMission(uint8_t mission) {
  // Tested before MissionTable is indexed. Row 0 exists but is no mission, so 0 is turned away
  // too.
  if (mission < 1 || mission > kMissionCount) return nullptr;
  return MissionKindOf(MissionTable[mission].missionType);
}

void PlayMission(uint8_t mission) {
  // Mission 2, for example, has kind byte 4 and so runs PlayCombatMission.
  if (const MissionKind* kind = MissionKindOfMission(mission)) kind->play(mission);
}
