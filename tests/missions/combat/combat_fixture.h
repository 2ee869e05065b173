// A Combat mission on the headless machine (see MissionTest). Tests that
// must not depend on the drawn images put small images of their own into
// the mission's blocks.
#pragma once
#include <cstdint>
#include <vector>

#include "missions/combat/combat_internal.h"
#include "support/mission_fixture.h"

// One Combat mission of each layout, and of each weapon.
constexpr uint8_t kLayoutMission[5] = {0, 11, 4, 2, 16};
constexpr uint8_t kWeaponMission[4] = {2, 8, 16, 29};

class CombatTest : public MissionTest {
 protected:
  CombatTest() : MissionTest(1, 2) {}
  // LoadCombatMission for mission m; FreeCombatMission runs at the end.
  void StartMission(uint8_t mission) override { combat::LoadCombatMission(mission); }
  void FreeMission() override { combat::FreeCombatMission(); }

  // One step of the men, as on a frame with an even tenth.
  static void Step();

  // A filled w x h ScreenBlock of one colour at block + at.
  static void PutSolidImage(uint8_t* block, uint16_t at, uint16_t w, uint16_t h, uint8_t colour);
};
