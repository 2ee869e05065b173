// A Tomahawk mission set up on the headless machine with the real data set:
// the resident blocks loaded, a Sound Blaster present so that effects reach
// the sound service's log.
#pragma once
#include <cstdint>

#include "missions/tomahawk/tomahawk_internal.h"
#include "support/game_dir.h"

class TomahawkTest : public GameDirTest {
 protected:
  HeadlessOptions Options() const override;
  void SetUp() override;
  void TearDown() override;
  void SetUpGame();

  // SetUpTomahawkMission for mission m; FreeTomahawkMission runs at the end.
  void Start(uint8_t mission = 5);
  void Finish();
  // Screen `screen` emptied, then given these entries from entry 1.
  static void PrepareScreen(int screen, std::initializer_list<GroundObject> entries);
  // No shells: a FlakCount of 0, the table cleared.
  static void NoFlak();
  int EffectsPlayed(int n) const;
  static uint8_t Screen(int x, int y);
  // Screen pixels that differ from TomahawkFrame inside the rectangle.
  static int DiffersFromFrame(int x1, int y1, int x2, int y2);

  bool started_ = false;
};
