// The four mission entries.
#pragma once
#include <cstdint>

void PlayScudMission(uint8_t mission);
void PlayTomahawkMission(uint8_t mission);
void PlayTankMission(uint8_t mission);
void PlayCombatMission(uint8_t mission);
