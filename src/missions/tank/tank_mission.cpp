// The Tank mission entry. Until the mission itself is built, a stand-in keeps
// the campaign, practice and attract mode running through it.
#include "missions/tank/tank.h"
#include "missions/missions.h"
#include "missions/placeholder.h"

void PlayTankMission(uint8_t mission) { PlayPlaceholderMission(mission, TankKind, "Tank"); }
