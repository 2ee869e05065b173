// The mission table and the four mission entries.
#pragma once
#include <cstdint>

// Mission kinds, as the table's kind byte holds them.
enum : uint8_t { ScudKind = 1, TomahawkKind = 2, TankKind = 3, CombatKind = 4 };

// One row of the campaign: where it lies on the briefing map, its kind, the
// place name shown on the briefing, and eight bytes each kind reads its own
// way (byte 7 is always the backdrop).
struct MissionRecord {
  int16_t mapX;
  int16_t mapY;
  uint8_t missionType;
  const char* location;  // up to 48 characters
  uint8_t params[8];
};

constexpr uint8_t kMissionCount = 40;
// Rows 1..40; row 0 is unused and never played.
extern const MissionRecord MissionTable[kMissionCount + 1];

// Each entry plays one mission of its kind (the mission number is 1..40):
// song ((mission + 1) mod 4) + 1 unless AttractRunning, play while
// CampaignStatus is Playing, tally unless Quit or attract mode, end faded
// out, and lower DemoFlag unless attract mode runs.
void PlayScudMission(uint8_t mission);
void PlayTomahawkMission(uint8_t mission);
void PlayTankMission(uint8_t mission);
void PlayCombatMission(uint8_t mission);
