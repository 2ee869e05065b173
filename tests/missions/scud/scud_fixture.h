// A Scud mission set up on the headless machine with the real data set:
// the resident blocks loaded, a Sound Blaster present so that
// effects reach the sound service's log.
#pragma once
#include <cstdint>

#include "missions/scud/scud_internal.h"
#include "support/game_dir.h"

class ScudTest : public GameDirTest {
 protected:
  HeadlessOptions Options() const override;
  void SetUp() override;
  void TearDown() override;
  // Game state as a mission finds it, the resident blocks read, and the
  // sound card started (again after a Restart).
  void SetUpGame();

  // SetUpScudMission for mission m; FreeScudMission runs at the end.
  void Start(uint8_t mission = 3);
  void Finish();
  // No more Scuds, choppers or jets will come.
  void QuietSky();
  // Times effect n went to the sound card since the log was cleared.
  int EffectsPlayed(int n) const;
  // Screen bytes that differ from BackBuffer, outside the damage bar.
  int TrailPixels() const;
  int TrailPixelsIn(int x1, int y1, int x2, int y2) const;
  static uint8_t Screen(int x, int y);

  bool started_ = false;
};
