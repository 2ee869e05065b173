/*
 * Loads a Tank mission, shows its battle screen and starts the battle, and can swap the vehicle
 * and blast pictures for plain blocks, so that a pixel's colour tells which picture it came from.
 */
#include "missions/tank/tank_fixture.h"

#include "input_sound/input.h"

using namespace tank;

void TankTest::StartMission(uint8_t mission) {
  LoadTankMission(mission);
  MouseSetLimits(2, 100, 120, 100);
  ShowTankBattleScreen();
  StartTankBattle();
}

void TankTest::QuietField() {
  ChopperOdds = 0;
  ChopperState = 0;
  TransporterState = 1;
  // Far outside the 320-column screen, which keeps the transporter out of the picture.
  TransporterX = 30000;
}

void TankTest::UseBlockSprites() {
  for (int phase = 0; phase < 2; ++phase)
    for (int stage = 1; stage <= kStages; ++stage) {
      // Rows above the vehicles' top are left empty, as the data set does.
      PutBlockSprite(TankSprites + TankImageOffsets[phase][stage], 20, 20,
                     uint8_t(2 * stage + phase), kTankFirstRow);
      // Tank colours are 2 * stage + phase and truck colours lie 240 higher, so stage and phase
      // can be read back from a pixel; a stage above 7 would overflow the byte.
      PutBlockSprite(TruckSprites + TruckImageOffsets[phase][stage], 20, 20,
                     uint8_t(240 + 2 * stage + phase), kTruckFirstRow);
    }
  PutBlockSprite(BlastSprites + kSmallBlast, 3, 2, 99);
  PutBlockSprite(BlastSprites + kLargeBlast, 10, 10, 93);
  for (int phase = 0; phase < 2; ++phase) {
    PutBlockSprite(ChopperSprites + kChopperFlying[phase], 30, 10, 98);
    PutBlockSprite(ChopperSprites + kChopperTurning[phase], 10, 10, 97);
    PutBlockSprite(TransporterSprites + kTransporterWreck[phase], 20, 10, uint8_t(94 + phase));
  }
  PutBlockSprite(TransporterSprites + kTransporterDriving, 20, 10, 96);
}
