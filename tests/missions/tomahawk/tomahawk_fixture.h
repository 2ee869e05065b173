// A Tomahawk mission on the headless machine (see MissionTest).
#pragma once
#include <cstdint>

#include "missions/tomahawk/tomahawk_internal.h"
#include "support/mission_fixture.h"

class TomahawkTest : public MissionTest {
 protected:
  TomahawkTest() : MissionTest(0, 5) {}
  // SetUpTomahawkMission for mission m; FreeTomahawkMission runs at the end.
  void StartMission(uint8_t mission) override { tomahawk::SetUpTomahawkMission(mission); }
  void FreeMission() override { tomahawk::FreeTomahawkMission(); }

  // Screen `screen` emptied, then given these entries from entry 1.
  static void PrepareScreen(int screen, std::initializer_list<GroundObject> entries);
  // No shells: a FlakCount of 0, the table cleared.
  static void NoFlak();
  // Screen pixels that differ from TomahawkFrame inside the rectangle.
  static int DiffersFromFrame(int x1, int y1, int x2, int y2);
};
