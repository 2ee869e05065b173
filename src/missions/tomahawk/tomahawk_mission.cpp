// The Tomahawk mission entry. Until the mission itself is built, a stand-in keeps
// the campaign, practice and attract mode running through it.
#include "missions/tomahawk/tomahawk.h"
#include "missions/missions.h"
#include "missions/placeholder.h"

void PlayTomahawkMission(uint8_t mission) { PlayPlaceholderMission(mission, TomahawkKind, "Tomahawk"); }
