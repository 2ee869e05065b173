// A Combat mission set up on the headless machine with the real data set:
// the resident blocks loaded and a Sound Blaster present, so that effects
// reach the sound service's log. Tests that must not depend on the drawn
// images put small images of their own into the mission's blocks.
#pragma once
#include <cstdint>
#include <vector>

#include "missions/combat/combat_internal.h"
#include "support/game_dir.h"

// One Combat mission of each layout, and of each weapon.
constexpr uint8_t kLayoutMission[5] = {0, 11, 4, 2, 16};
constexpr uint8_t kWeaponMission[4] = {2, 8, 16, 29};

class CombatTest : public GameDirTest {
 protected:
  HeadlessOptions Options() const override;
  void SetUp() override;
  void TearDown() override;
  // Game state as a mission finds it, the resident blocks read, and the
  // sound card started (again after a Restart).
  void SetUpGame();

  // LoadCombatMission for mission m; FreeCombatMission runs at the end.
  void Start(uint8_t mission = 2);
  void Finish();
  // One step of the men, as on a frame with an even tenth.
  static void Step();
  // Times effect n went to the sound card since the log was cleared.
  static int EffectsPlayed(int n);
  // Times any effect went to the sound card since the log was cleared.
  static int AnyEffects();
  static uint8_t Screen(int x, int y);

  // A filled w x h run-list sprite of one colour at block + at.
  static void PutSolidSprite(uint8_t* block, uint16_t at, uint8_t w, uint8_t h, uint8_t colour);
  // A filled w x h ScreenBlock of one colour at block + at.
  static void PutSolidImage(uint8_t* block, uint16_t at, uint16_t w, uint16_t h, uint8_t colour);

  bool started_ = false;
};
