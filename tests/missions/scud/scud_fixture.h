// A Scud mission on the headless machine (see MissionTest).
#pragma once
#include <cstdint>

#include "missions/scud/scud_internal.h"
#include "support/mission_fixture.h"

class ScudTest : public MissionTest {
 protected:
  ScudTest() : MissionTest(2, 3) {}
  // SetUpScudMission for mission m; FreeScudMission runs at the end.
  void StartMission(uint8_t mission) override { scud::SetUpScudMission(mission); }
  void FreeMission() override { scud::FreeScudMission(); }

  // No more Scuds, choppers or jets will come.
  void QuietSky();
  // Screen bytes that differ from BackBuffer, outside the damage bar.
  int TrailPixels() const;
  int TrailPixelsIn(int x1, int y1, int x2, int y2) const;
};
