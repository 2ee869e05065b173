// A Tank mission on the headless machine (see MissionTest).
#pragma once
#include <cstdint>

#include "missions/tank/tank_internal.h"
#include "support/mission_fixture.h"

class TankTest : public MissionTest {
 protected:
  TankTest() : MissionTest(1, 1) {}
  // LoadTankMission for mission m, the battle screen and StartTankBattle;
  // FreeTankMission runs at the end.
  void StartMission(uint8_t mission) override;
  void FreeMission() override { tank::FreeTankMission(); }

  // No chopper will come, and the transporter drives far off the right
  // edge, where it is never drawn, so that it cannot come either.
  void QuietField();
  // Draws every vehicle as a solid block in its own colours: the tank
  // 20 x 20 from sprite row 5 in colour 2 stage + phase, the truck 20 x 20
  // from row 2 in colour 240 + 2 stage + phase, the small blast 3 x 2 in colour 99, the large one 10 x 10
  // in 93, the chopper 30 x 10 in 98 (turning 10 x 10 in 97), the
  // transporter 20 x 10 in 96 (its wreck in 94 and 95 by phase), so that
  // tests see exactly where each lands whatever the data set draws.
  static void UseBlockSprites();
};
