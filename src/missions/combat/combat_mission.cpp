// The Combat mission entry. Until the mission itself is built, a stand-in keeps
// the campaign, practice and attract mode running through it.
#include "missions/combat/combat.h"
#include "missions/missions.h"
#include "missions/placeholder.h"

void PlayCombatMission(uint8_t mission) { PlayPlaceholderMission(mission, CombatKind, "Combat"); }
