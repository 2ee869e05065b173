// The mission table: the forty missions of the campaign.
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
// The forty missions of the campaign, in the order they are played: rows
// 1..40; row 0 is unused and never played. The data-set generator puts
// the towns of the briefing map where this table says.
inline constexpr MissionRecord MissionTable[kMissionCount + 1] = {
    {0, 0, 0, "", {0, 0, 0, 0, 0, 0, 0, 0}},
    {162, 128, TankKind, "North of Nisab, Saudi Arabia", {5, 6, 3, 100, 0, 0, 0, 4}},
    {187, 129, CombatKind, "Ash Shaqaya, Kuwait", {2, 16, 0, 0, 5, 80, 0, 11}},
    {214, 159, ScudKind, "Dharan, Saudi Arabia", {1, 30, 5, 200, 200, 0, 0, 5}},
    {113, 106, CombatKind, "Badanah, Saudi Arabia", {2, 20, 0, 0, 0, 0, 0, 10}},
    {195, 108, TomahawkKind, "Basra, Iraq", {4, 25, 2, 12, 0, 0, 0, 1}},
    {42, 86, ScudKind, "Tel Aviv, Israel", {2, 40, 3, 255, 255, 0, 0, 7}},
    {96, 115, TankKind, "Al Jawf, Saudi Arabia", {6, 8, 4, 75, 0, 0, 0, 6}},
    {199, 137, CombatKind, "Wafra, Kuwait", {3, 20, 0, 0, 5, 180, 1, 11}},
    {170, 159, ScudKind, "Riyadh, Saudi Arabia", {2, 40, 5, 50, 100, 0, 0, 3}},
    {110, 83, TomahawkKind, "South of Al Rutba, Iraq", {6, 40, 2, 20, 0, 0, 0, 2}},
    {50, 84, CombatKind, "West Bank, Israel", {2, 24, 1, 10, 4, 110, 1, 9}},
    {126, 110, ScudKind, "Unknown desert location, Saudi Arabia", {2, 50, 6, 200, 0, 0, 0, 6}},
    {175, 137, TankKind, "North of Al Qaysumah, Saudi Arabia", {4, 7, 5, 75, 0, 0, 0, 7}},
    {211, 146, ScudKind, "Al Mish`ab, Saudi Arabia", {1, 24, 1, 100, 0, 0, 0, 8}},
    {146, 12, TomahawkKind, "Badush, Iraq", {3, 50, 2, 15, 0, 0, 0, 5}},
    {202, 131, CombatKind, "Al Ahmadi, Kuwait", {3, 30, 0, 0, 0, 0, 2, 12}},
    {45, 76, ScudKind, "Haifa, Israel", {2, 50, 2, 0, 100, 0, 0, 3}},
    {140, 108, TankKind, "Desert Location, Iraq", {5, 10, 4, 25, 0, 0, 0, 1}},
    {178, 159, ScudKind, "Al Kharj, Saudi Arabia", {2, 40, 5, 10, 255, 0, 0, 2}},
    {9, 99, CombatKind, "Cairo, Egypt", {4, 20, 0, 0, 0, 0, 2, 10}},
    {158, 70, TomahawkKind, "Baghdad, Iraq", {4, 50, 2, 12, 0, 0, 0, 7}},
    {63, 141, ScudKind, "Tabuk, Saudi Arabia", {3, 60, 6, 0, 200, 0, 0, 5}},
    {195, 120, TankKind, "NW of Kuwait City, Kuwait", {4, 7, 3, 0, 0, 0, 0, 3}},
    {206, 139, ScudKind, "Ras al Khafjii, Saudi Arabia", {3, 80, 6, 20, 0, 0, 0, 6}},
    {198, 126, CombatKind, "Kuwait City, Kuwait", {3, 20, 1, 10, 3, 180, 2, 9}},
    {205, 135, TankKind, "Mina az Zawr, Kuwait", {8, 10, 6, 10, 0, 0, 0, 4}},
    {174, 148, ScudKind, "King Khalid, Saudi Arabia", {2, 100, 5, 25, 100, 0, 0, 2}},
    {156, 36, TomahawkKind, "Kirkuk, Iraq", {8, 40, 3, 20, 0, 0, 0, 8}},
    {160, 130, CombatKind, "Nisab, Saudi Arabia", {3, 30, 0, 0, 5, 20, 3, 11}},
    {44, 84, ScudKind, "Tel Aviv, Israel", {1, 50, 1, 200, 255, 0, 0, 4}},
    {197, 109, TomahawkKind, "Basra, Iraq", {3, 60, 2, 12, 0, 0, 0, 2}},
    {44, 145, ScudKind, "Ash Sharmah, Saudi Arabia", {6, 120, 5, 200, 200, 0, 0, 1}},
    {54, 72, CombatKind, "Golan Heights, Israel", {3, 20, 0, 0, 0, 0, 3, 12}},
    {192, 110, TankKind, "Az Zubayr, Iraq", {5, 8, 4, 100, 0, 0, 0, 7}},
    {98, 113, ScudKind, "Al Jawf, Saudi Arabia", {2, 100, 6, 100, 255, 0, 0, 5}},
    {163, 27, TomahawkKind, "Mansur, Iraq", {3, 60, 1, 15, 0, 0, 0, 3}},
    {151, 82, TankKind, "Karbala, Iraq", {5, 12, 5, 200, 0, 0, 0, 8}},
    {195, 125, CombatKind, "Al Jahrah, Kuwait", {4, 20, 0, 0, 0, 0, 2, 10}},
    {200, 127, ScudKind, "Kuwait City, Kuwait", {3, 150, 6, 0, 0, 0, 0, 1}},
    {160, 72, TomahawkKind, "Baghdad, Iraq", {3, 100, 2, 18, 0, 0, 0, 8}},
};

// What the game knows of each kind: data/mission_kinds.h; its entry: missions/mission_kind.h.
