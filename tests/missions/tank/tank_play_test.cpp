// The Tank battle's frame: shells and their arcs, hits read off the screen,
// the vehicles' movement, the chopper and its missile, the player's
// missile and the transporter, and the two status bars.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "missions/tank/tank_fixture.h"
#include "platform/backend/headless.h"
#include "platform/dos/video.h"

using namespace tank;

namespace {

// Each test sets the battle's globals by hand, runs one or more of the game's own per-frame
// functions, and compares positions, states, health and screen pixels with fixed numbers. Start
// brings up a battle, QuietField and UseBlockSprites prepare it, and a test that calls Start
// inside a loop calls Finish at the end of each round. Shell hits are read from video memory, so
// the pixel under a shell must be painted after Start and before the shells are moved. FrameTick
// decides whether shells step: odd holds them in place, even moves them. Shell slots count from 1.
ShellRecord Flying(int16_t x, int16_t y, int16_t speed, int16_t lift, uint8_t age) {
  return ShellRecord{1, speed, lift, x, y, age};
}

// Press and release follow each other with no frame between them, so several clicks pile up before
// the game looks at the mouse. The tests for full slots and lost clicks depend on that.
void Click(int button, int times = 1) {
  for (int i = 0; i < times; ++i) {
    HeadlessMouseButton(button, true);
    HeadlessMouseButton(button, false);
  }
}

// Sky pixels (rows 16..167, below the bars) that differ from BackBuffer.
int SkyTrail() {
  const uint8_t* video = VideoMemory();
  int n = 0;
  // This counts pixels, not shells. A shell is two pixels wide, so two shells in the sky give 4. A
  // pixel drawn in the same colour that BackBuffer holds there would go uncounted.
  for (int i = 16 * 320; i < kStripTop * 320; ++i) n += video[i] != BackBuffer[i];
  return n;
}

}  // namespace

// The rows pin down the shape of the arc: the top comes after twice the lift in steps and lies
// lift squared above the start. Lift 6 peaks after 12 steps at 176 - 36 = 140, and lift 8 after 16
// steps at 180 - 64 = 116. The fall is quicker than the rise, so lift 6 is level with its start
// again after 20 steps, not 24.
struct ArcCase {
  const char* name;
  bool truck;
  int16_t speed, lift;
  int steps;
  int16_t x, y;  // where the shell is after that many steps
};

// Truck shells start at (250, 180) and fly left, the player's at (100, 176)
// and fly right.
TEST_F(TankTest, ShellArcsRiseByTheirLiftThenFall) {
  const ArcCase cases[] = {
      {"player shell after one step", false, 8, 6, 1, 108, 175},
      {"player shell at the top of its arc", false, 8, 6, 12, 196, 140},
      {"player shell back at its height 160 to the right", false, 8, 6, 20, 260, 176},
      {"player shell two steps lower, past the ground", false, 8, 6, 22, 276, 195},
      {"truck shell of lift 3 never leaves the strip", true, 5, 3, 6, 220, 171},
      {"truck shell of lift 5 at its top", true, 7, 5, 10, 180, 155},
      {"truck shell of lift 8 at its top", true, 10, 8, 16, 90, 116},
  };
  Start();  // the steps wipe the shell off the screen from BackBuffer
  for (const ArcCase& c : cases) {
    ShellRecord s = c.truck ? Flying(250, 180, c.speed, c.lift, 0) : Flying(100, 176, c.speed, c.lift, 0);
    // Rows count downwards, so the highest point is the smallest y. It is followed through the
    // whole flight because the final position alone would not show a shell that rose too far on
    // the way.
    int16_t highest = s.y;
    for (int i = 0; i < c.steps; ++i) {
      ShellFlightStep(s, c.truck);
      highest = std::min(highest, s.y);
    }
    EXPECT_EQ(s.x, c.x) << c.name;
    EXPECT_EQ(s.y, c.y) << c.name;
    EXPECT_EQ(s.age, c.steps) << c.name;
    EXPECT_GE(highest, (c.truck ? 180 : 176) - c.lift * c.lift) << c.name << ": never above lift squared";
  }
}

TEST_F(TankTest, ShellsMoveOnEvenClockTicksOnly) {
  Start();
  QuietField();
  EnemyShellSlots = 1;
  EnemyShells[1] = Flying(250, 180, 7, 5, 0);
  PlayerShells[1] = Flying(100, 176, 8, 6, 0);
  // On the odd tick neither position nor age may change. Age drives the arc, so ageing without
  // moving would bend the flight. On tick 8 one step takes the truck shell from 250 to 250 - 7 =
  // 243 and the player's from 100 to 108.
  FrameTick = 7;
  MoveEnemyShells();
  MovePlayerShells();
  EXPECT_EQ(EnemyShells[1].x, 250);
  EXPECT_EQ(PlayerShells[1].x, 100);
  EXPECT_EQ(EnemyShells[1].age, 0);
  FrameTick = 8;
  MoveEnemyShells();
  MovePlayerShells();
  EXPECT_EQ(EnemyShells[1].x, 243);
  EXPECT_EQ(EnemyShells[1].y, 179);
  EXPECT_EQ(PlayerShells[1].x, 108);
  EXPECT_EQ(PlayerShells[1].y, 175);
}

TEST_F(TankTest, ShellsAboveTheStripAreDrawnOnTheScreenAndWipedBehind) {
  Start();
  QuietField();
  EnemyShellSlots = 1;
  EnemyShells[1] = Flying(200, 150, 6, 4, 10);
  PlayerShells[1] = Flying(60, 140, 8, 6, 3);
  // An odd tick draws the shells where they are, which lets the exact columns be checked before
  // anything moves.
  FrameTick = 1;
  MoveEnemyShells();
  MovePlayerShells();
  EXPECT_EQ(Screen(200, 150), 45);
  EXPECT_EQ(Screen(201, 150), 47);
  EXPECT_EQ(Screen(60, 140), 117);
  EXPECT_EQ(Screen(61, 140), 119);
  // Two shells of two pixels each make 4. The same count after the step below proves that the old
  // pixels were wiped: without the wipe it would be larger.
  EXPECT_EQ(SkyTrail(), 4);
  FrameTick = 2;
  MoveEnemyShells();
  MovePlayerShells();
  const ShellRecord& e = EnemyShells[1];
  const ShellRecord& p = PlayerShells[1];
  ASSERT_EQ(e.x, 194);
  EXPECT_EQ(Screen(e.x, e.y), 45);
  EXPECT_EQ(Screen(p.x, p.y), 117);
  EXPECT_EQ(SkyTrail(), 4) << "the old pixels are back from BackBuffer";

  // Inside the strip a shell is part of the composed picture instead.
  EnemyShells[1] = Flying(150, 185, 6, 4, 10);
  ComposeTankStrip();
  EXPECT_EQ(BackBuffer[185 * 320 + 150], 45);
  EXPECT_EQ(BackBuffer[185 * 320 + 151], 47);
}

struct HitCase {
  const char* name;
  bool truckShell;
  uint8_t colour;  // put on the screen under the shell
  int16_t y;
  uint8_t age;
  bool hit;
};

// A shell at (95, y), lift 3, looks at the screen's pixel under it.
TEST_F(TankTest, ShellHitsAreReadFromTheColourUnderTheShell) {
  const HitCase cases[] = {
      {"truck shell on tank colour 0", true, 0, 178, 5, true},
      {"truck shell on tank colour 36", true, 36, 178, 5, true},
      {"truck shell on colour 37", true, 37, 178, 5, false},
      {"truck shell on the truck's colour", true, 245, 178, 5, false},
      {"truck shell on the ground", true, 150, 178, 5, false},
      {"truck shell on tank colour still rising", true, 20, 178, 3, false},
      {"truck shell on tank colour on row 168", true, 20, 168, 5, false},
      {"truck shell on tank colour on row 169", true, 20, 169, 5, true},
      {"player shell on truck colour 240", false, 240, 178, 5, true},
      {"player shell on truck colour 255", false, 255, 178, 5, true},
      {"player shell on colour 239", false, 239, 178, 5, false},
      {"player shell on the tank's colour", false, 20, 178, 5, false},
      {"player shell on truck colour high in the sky", false, 250, 120, 5, true},
      {"player shell on truck colour just fired", false, 250, 178, 0, true},
  };
  for (const HitCase& c : cases) {
    Start();
    QuietField();
    UseBlockSprites();
    PlayerTankX = 80;  // its 20-column block covers the shell's column
    EnemyShellSlots = 1;
    PlayerShellSlots = 1;
    // The reference stays bound to the slot, so the state read after the move is the one the game
    // wrote there.
    ShellRecord& s = c.truckShell ? EnemyShells[1] : PlayerShells[1];
    s = Flying(95, c.y, 6, 3, c.age);
    // The pixel goes straight into video memory, because that is what the hit test reads. It has
    // to be painted anew in each round, since Start and the previous blast change the screen.
    PutPixel(VideoMemory(), 95, c.y, c.colour);
    FrameTick = 1;  // no step: the shell looks where it is
    MoveEnemyShells();
    MovePlayerShells();
    EXPECT_EQ(s.state, c.hit ? 2 : 1) << c.name;
    const uint8_t targetHealth = c.truckShell ? PlayerHealth : TruckHealth;
    EXPECT_EQ(targetHealth, c.hit ? 19 : 20) << c.name;
    // The sum catches a shell that harms its own side: a single hit must leave 39 of the 40
    // points, whichever vehicle was struck.
    EXPECT_EQ(PlayerHealth + TruckHealth, c.hit ? 39 : 40) << c.name << ": only the target";
    EXPECT_EQ(PendingEffect, c.hit ? (c.truckShell ? EffectArmourHit : EffectThump) : 0) << c.name;
    if (c.hit) {
      // The small blast where it struck, and the bar one hit point shorter.
      EXPECT_EQ(Screen(88, c.y - 4), 99) << c.name;
      EXPECT_EQ(Screen(90, c.y - 3), 99) << c.name;
      const int barY = c.truckShell ? 4 : 12;
      // With 19 points the bar is lit up to column 3 + 4 * 19 = 79, so column 79 keeps the
      // vehicle's colour and column 80 has turned to the empty colour 23.
      EXPECT_EQ(Screen(79, barY), c.truckShell ? 79 : 53) << c.name;
      EXPECT_EQ(Screen(80, barY), 23) << c.name;
    }
    Finish();
  }
}

// The white speck a missile's blast leaves in the strip has a colour of the
// tank's; a truck shell that meets it away from the tank does no harm.
TEST_F(TankTest, TruckShellsHitTheTankColourOnlyOnTheTankItself) {
  struct Case {
    const char* name;
    int16_t dx;  // from the tank's left edge (its block is 20 wide)
    bool hit;
  };
  const Case cases[] = {{"left edge", 0, true},     {"right edge", 19, true},
                        {"just left", -1, false},   {"just right", 20, false},
                        {"a missile's reach", 100, false}};
  for (const Case& c : cases) {
    Start();
    QuietField();
    UseBlockSprites();
    EnemyShellSlots = 1;
    PlayerShellSlots = 0;
    const int16_t x = int16_t(PlayerTankX + c.dx);
    // Row 180, lift 3 and age 5 meet the other conditions for a hit, so the column alone decides
    // the result.
    EnemyShells[1] = Flying(x, 180, 6, 3, 5);
    PutPixel(VideoMemory(), x, 180, 15);
    FrameTick = 1;
    MoveEnemyShells();
    EXPECT_EQ(EnemyShells[1].state, c.hit ? 2 : 1) << c.name;
    EXPECT_EQ(PlayerHealth, c.hit ? 19 : 20) << c.name;
    Finish();
  }
}

// Each vehicle shows one damage stage more for every five hit points it
// has lost: stage 1 at 16..20, 2 at 11..15, 3 at 6..10, 4 at 1..5, the
// wreck at 0. The cases sit on both sides of every step.
TEST_F(TankTest, HitsShowTheDamageStageOfTheHitPointsLeft) {
  const struct {
    uint8_t healthAfter, stage;
  } cases[] = {{19, 1}, {16, 1}, {15, 2}, {11, 2}, {10, 3}, {6, 3}, {5, 4}, {1, 4}, {0, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "health " << int(c.healthAfter));
    Start();
    QuietField();
    UseBlockSprites();
    PlayerTankX = 80;  // its 20-column block covers the shell's column
    EnemyShellSlots = 1;
    PlayerShellSlots = 1;
    // One point more than the case asks for, because each vehicle then loses exactly one through a
    // real hit. The image is changed by the hit, so setting the health directly would not test it.
    PlayerHealth = TruckHealth = uint8_t(c.healthAfter + 1);
    FrameTick = 1;  // no step: each shell strikes where it is
    EnemyShells[1] = Flying(95, 178, 6, 3, 5);
    PutPixel(VideoMemory(), 95, 178, 20);  // the tank's colours
    MoveEnemyShells();
    // Both shells use the same spot, so the second is placed and its pixel repainted only after
    // the first has struck. Painted earlier, colour 250 would replace the 20 that the truck shell
    // has to find.
    PlayerShells[1] = Flying(95, 178, 6, 3, 5);
    PutPixel(VideoMemory(), 95, 178, 250);  // the truck's
    MovePlayerShells();
    ASSERT_EQ(PlayerHealth, c.healthAfter);
    ASSERT_EQ(TruckHealth, c.healthAfter);
    EXPECT_EQ(PlayerTankImage, c.stage);
    EXPECT_EQ(TruckImage, c.stage);
    // The strip draws the stage's sprite.
    AnimPhase = false;
    ComposeTankStrip();
    // Under the block sprites the stage can be read from a single pixel: stage 3 shows as colour 6
    // on the tank and 246 on the truck. AnimPhase is fixed beforehand so that these numbers are
    // the ones to expect.
    EXPECT_EQ(BackBuffer[kVehicleTopRow * 320 + PlayerTankX + 1], 2 * c.stage);
    EXPECT_EQ(BackBuffer[kVehicleTopRow * 320 + TruckX + 1], 240 + 2 * c.stage);
    Finish();
  }
}

// A hit slot goes through states 2 and 3 to 0, one per call, and is launched again on the call
// after that. FrameTick stays odd throughout, which shows that the blast advances on frames when
// flying shells stand still.
TEST_F(TankTest, ShellBlastShowsTwiceThenTheTruckFiresAgainFromItsGun) {
  Start();
  QuietField();
  UseBlockSprites();
  EnemyShellSlots = 2;
  EnemyShells[1].state = 0;
  PlayerTankX = 80;  // the shell meets the tank's block
  EnemyShells[2] = Flying(95, 180, 6, 3, 5);
  PutPixel(VideoMemory(), 95, 180, 10);
  TruckX = 230;
  FrameTick = 1;
  MoveEnemyShells();
  ASSERT_EQ(EnemyShells[2].state, 2);
  EXPECT_EQ(EnemyShells[1].state, 1) << "a free slot is launched at once";
  // The launch column is the truck's left edge plus 10 plus twice the slot number: 242 for slot 1
  // here, and 244 for slot 2 further down.
  EXPECT_EQ(EnemyShells[1].x, 230 + 10 + 2);
  // The second image, mirrored: sprite column c at x - 5 + 3 - c.
  DrawBox(80, 170, 110, 190, 150, true);
  MoveEnemyShells();
  EXPECT_EQ(EnemyShells[2].state, 3);
  for (int x = 91; x <= 93; ++x) EXPECT_EQ(Screen(x, 177), 99) << x;
  EXPECT_EQ(Screen(90, 177), 150);
  EXPECT_EQ(Screen(94, 177), 150);
  MoveEnemyShells();
  EXPECT_EQ(EnemyShells[2].state, 0);
  MoveEnemyShells();
  const ShellRecord& again = EnemyShells[2];
  EXPECT_EQ(again.state, 1) << "relaunched on the third frame after the hit";
  EXPECT_EQ(again.x, 230 + 10 + 4);
  EXPECT_EQ(again.y, 180);
  EXPECT_EQ(again.age, 0);
  // Speed and lift are checked as ranges because they can differ from launch to launch.
  EXPECT_TRUE(again.speedX >= 5 && again.speedX <= 10) << again.speedX;
  EXPECT_TRUE(again.lift >= 3 && again.lift <= 8) << again.lift;

  // A dead truck fires no more; a player's slot is never refilled.
  TruckHealth = 0;
  EnemyShells[1].state = 0;
  PlayerShells[1].state = 0;
  MoveEnemyShells();
  MovePlayerShells();
  EXPECT_EQ(EnemyShells[1].state, 0);
  EXPECT_EQ(PlayerShells[1].state, 0);
}

TEST_F(TankTest, ShellsAreFreedOnTheGroundAndAtTheEdges) {
  struct Case {
    const char* name;
    bool truckShell;
    int16_t x, y;
    bool freed;
  };
  const Case cases[] = {
      {"truck shell on row 189", true, 150, 189, false}, {"truck shell on row 190", true, 150, 190, true},
      {"truck shell at column 1", true, 1, 150, false},  {"truck shell at column 0", true, 0, 150, true},
      {"player shell on row 190", false, 150, 190, true}, {"player shell at column 318", false, 318, 150, false},
      {"player shell at column 319", false, 319, 150, true},
  };
  Start();
  QuietField();
  EnemyShellSlots = 1;
  PlayerShellSlots = 1;
  TruckHealth = 0;  // no relaunch hides the freed slot
  for (const Case& c : cases) {
    ShellRecord& s = c.truckShell ? EnemyShells[1] : PlayerShells[1];
    s = Flying(c.x, c.y, 6, 3, 5);
    // Colour 150 counts as neither vehicle, so the shell can change state only because of its
    // position.
    PutPixel(VideoMemory(), c.x, c.y, 150);
    FrameTick = 1;
    MoveEnemyShells();
    MovePlayerShells();
    EXPECT_EQ(s.state, c.freed ? 0 : 1) << c.name;
    // The slot is emptied so that a shell which rightly survived its case does not fly on into the
    // next one.
    s.state = 0;
  }
}

TEST_F(TankTest, SlotsAboveTheMissionsCountsNeverTakePart) {
  Start();
  QuietField();
  ASSERT_EQ(EnemyShellSlots, 6);
  ASSERT_EQ(PlayerShellSlots, 4);
  EnemyShells[7] = Flying(200, 150, 6, 4, 10);
  PlayerShells[5] = Flying(60, 140, 8, 6, 3);
  // An even tick, so a shell in a slot beyond the count would move if the loops reached it. An odd
  // tick would let the test pass for the wrong reason.
  FrameTick = 2;
  MoveEnemyShells();
  MovePlayerShells();
  EXPECT_EQ(EnemyShells[7].x, 200);
  EXPECT_EQ(PlayerShells[5].x, 60);
  EXPECT_EQ(SkyTrail(), 0) << "neither is drawn";
  for (int s = 1; s <= 6; ++s) EXPECT_EQ(EnemyShells[s].state, 1) << "slot " << s << " launched";
  EXPECT_EQ(EnemyShells[8].state, 0) << "slot 8 stays free";
  EnemyShells[7].state = 0;
  PlayerShells[5].state = 0;
  Click(1, 6);
  // No separate call to ReadTankFire is needed here: MovePlayerShells takes in the waiting clicks
  // itself.
  MovePlayerShells();
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(PlayerShells[s].state, 1) << s;
  EXPECT_EQ(PlayerShells[5].state, 0) << "a fifth click finds no slot";
}

// The muzzle is 42 columns right of the tank's left edge, so a tank at 50 fires from 92, on row
// 176. Shells and missile share that point.
TEST_F(TankTest, FireButtonsLaunchShellsAndTheMissileFromTheMuzzle) {
  Start();
  QuietField();
  PlayerTankX = 50;
  // Two clicks between two frames: two shells from the same spot.
  Click(1, 2);
  ReadTankFire();
  for (int s = 1; s <= 2; ++s) {
    const ShellRecord& shell = PlayerShells[s];
    EXPECT_EQ(shell.state, 1) << s;
    EXPECT_EQ(shell.x, 92) << s;
    EXPECT_EQ(shell.y, 176) << s;
    EXPECT_EQ(shell.speedX, 8) << s;
    EXPECT_EQ(shell.lift, 6) << s;
    EXPECT_EQ(shell.age, 0) << s;
  }
  EXPECT_EQ(PlayerShells[3].state, 0);
  // Five more clicks fill the two free slots; the rest are lost, and stay
  // lost when a slot comes free.
  Click(1, 5);
  ReadTankFire();
  EXPECT_EQ(PlayerShells[4].state, 1);
  PlayerShells[1].state = 0;
  ReadTankFire();
  EXPECT_EQ(PlayerShells[1].state, 0);

  Click(2);
  ReadTankFire();
  EXPECT_EQ(MissileState, 1);
  EXPECT_EQ(MissileX, 92);
  EXPECT_EQ(MissileY, 176);
  EXPECT_EQ(MissileSpeedY, -8);
  // A right click while the missile is out (or blasting) is lost.
  MissileState = 3;
  Click(2);
  ReadTankFire();
  EXPECT_EQ(MissileState, 3);
  MissileState = 0;
  ReadTankFire();
  EXPECT_EQ(MissileState, 0);

  // A destroyed tank fires nothing, and what was clicked meanwhile is
  // dropped by the next battle.
  for (int s = 1; s <= kShellSlots; ++s) PlayerShells[s].state = 0;
  PlayerHealth = 0;
  Click(1, 2);
  Click(2);
  ReadTankFire();
  EXPECT_EQ(PlayerShells[1].state, 0);
  EXPECT_EQ(MissileState, 0);
  StartTankBattle();
  ReadTankFire();
  EXPECT_EQ(PlayerShells[1].state, 0);
  EXPECT_EQ(MissileState, 0) << "a right click before the battle fires no missile";
}

struct TransporterCase {
  const char* name;
  uint8_t state;
  int16_t x;
  bool destroyed;
};

// Fired from x 40 the missile lands at x 154.
TEST_F(TankTest, MissileLandsAfterEighteenMovesAndDestroysADrivingTransporter) {
  const TransporterCase cases[] = {
      {"centred on the landing", 1, 132, true}, {"24 to the left", 1, 108, true},
      {"25 to the left", 1, 107, false},        {"24 to the right", 1, 156, true},
      {"25 to the right", 1, 157, false},       {"its wreck is not counted again", 2, 132, false},
      {"none there", 0, 132, false},
  };
  for (const TransporterCase& c : cases) {
    Start();
    QuietField();
    PlayerTankX = 40;
    TransporterState = c.state;
    TransporterX = c.x;
    Click(2);
    ReadTankFire();
    int moves = 0;
    bool drawnInTheSky = false;
    // The limit on moves makes a missile that never lands fail the test instead of hanging it.
    while (MissileState == 1 && moves < 100) {
      MovePlayerShells();
      ++moves;
      // The second move is the first that can be checked in the sky: the rows go from 176 to 168,
      // which is still in the strip, and then to 161 above it.
      if (moves == 2) {
        // Rising: white above, red below.
        drawnInTheSky = Screen(MissileX + 1, MissileY) == 15 && Screen(MissileX, MissileY + 1) == 53;
      }
    }
    EXPECT_TRUE(drawnInTheSky) << c.name;
    EXPECT_EQ(moves, 18) << c.name;
    EXPECT_EQ(MissileX, 154) << c.name;
    EXPECT_EQ(MissileY, 185) << c.name;
    EXPECT_EQ(PendingEffect, EffectAirBurst) << c.name;
    EXPECT_EQ(TransportersDestroyed, c.destroyed ? 1 : 0) << c.name;
    EXPECT_EQ(TransporterState, c.destroyed ? 2 : c.state) << c.name;
    EXPECT_EQ(SkyTrail(), 0) << c.name << ": the flight leaves nothing in the sky";
    // The blast: four more states drifting with the ground, then gone.
    int blast = 0;
    while (MissileState != 0 && blast < 10) {
      MovePlayerShells();
      ++blast;
    }
    EXPECT_EQ(blast, 5) << c.name;
    EXPECT_EQ(MissileX, 154 - 16) << c.name;
    Finish();
  }
}

struct BombCase {
  const char* name;
  int16_t offset;  // landing x - (PlayerTankX + 28)
  uint8_t healthBefore, healthAfter, stageAfter;
};

// Up to 13 columns from the tank's middle costs 6 points, 14 to 23 costs 3, and 24 or more costs
// nothing. Health stops at 0 instead of wrapping round its unsigned byte, as 2 - 6 would.
TEST_F(TankTest, ChopperMissileDamageFallsOffWithDistance) {
  const BombCase cases[] = {
      {"dead centre", 0, 20, 14, 2},    {"13 right", 13, 20, 14, 2}, {"14 right", 14, 20, 17, 1},
      {"23 right", 23, 20, 17, 1},      {"24 right", 24, 20, 20, 1}, {"13 left", -13, 20, 14, 2},
      {"14 left", -14, 20, 17, 1},      {"24 left", -24, 20, 20, 1}, {"6 points at health 2", 5, 2, 0, 5},
      {"3 points at health 1", 20, 1, 0, 5},
      {"3 points at health 19", 20, 19, 16, 1}, {"6 points at health 17", 0, 17, 11, 2},
  };
  for (const BombCase& c : cases) {
    Start();
    QuietField();
    PlayerTankX = 40;
    PlayerHealth = c.healthBefore;
    DrawPlayerBar();
    PutPixel(VideoMemory(), 3, 4, 0);  // the bar is redrawn even when nothing is lost
    BombState = 1;
    // 68 is the tank's middle, 40 + 28. With no sideways speed the missile lands exactly at the
    // offset under test. Damage has to be worked out before the landing move's drift of 6 to the
    // left: otherwise -13 would become -19 and cost 3 points instead of 6.
    BombX = int16_t(68 + c.offset);
    BombY = 180;
    BombSpeedX = 0;
    BombSpeedY = 1;
    BombAge = 0;
    MoveChopperBomb();
    EXPECT_EQ(BombState, 3) << c.name << ": landed, the blast begun";
    EXPECT_EQ(PendingEffect, EffectAirBurst) << c.name;
    EXPECT_EQ(PlayerHealth, c.healthAfter) << c.name;
    EXPECT_EQ(PlayerTankImage, c.stageAfter) << c.name;
    EXPECT_EQ(Screen(3, 4), c.healthAfter > 0 ? 79 : 23) << c.name;
    Finish();
  }
}

TEST_F(TankTest, ChopperMissileFallsNineteenMovesAndItsBlastDriftsFiveFrames) {
  Start();
  QuietField();
  BombState = 1;
  BombX = 200;
  BombY = 110;
  BombSpeedX = 4;
  BombSpeedY = 1;
  BombAge = 0;
  int moves = 0;
  while (BombState == 1 && moves < 100) {
    MoveChopperBomb();
    ++moves;
    // The picture is checked early in the fall, while the missile is still above the strip and
    // drawn straight on the screen. It is four columns wide and two rows high, with the same
    // colours in both rows.
    if (BombState == 1 && moves == 5) {
      const uint8_t colours[4] = {46, 52, 38, 55};
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Screen(BombX + i, BombY), colours[i]) << i;
        EXPECT_EQ(Screen(BombX + i, BombY + 1), colours[i]) << i;
      }
    }
  }
  EXPECT_EQ(moves, 19);
  EXPECT_EQ(BombX + 6, 200 - 121) << "121 to the left, then one drift";
  EXPECT_EQ(SkyTrail(), 0) << "the fall leaves nothing in the sky";
  int blast = 0;
  while (BombState != 0 && blast < 10) {
    EXPECT_GE(BombState, 3);
    MoveChopperBomb();
    ++blast;
  }
  EXPECT_EQ(blast, 5) << "states 3..7";
  // The blast moves 6 columns left per frame: once in the landing move and five times after it, 36
  // in all.
  EXPECT_EQ(BombX, 200 - 121 - 36);
}

TEST_F(TankTest, ChopperFliesInTurnsHoversDropsTurnsBackAndLeaves) {
  Start();
  QuietField();
  ChopperOdds = 1;
  RunChopper();
  ASSERT_EQ(ChopperState, 1);
  EXPECT_EQ(ChopperX, -40);
  // The turning point is overwritten after the launch, because launching picks one of its own. A
  // fixed value makes the frame counts below exact.
  ChopperTurnX = 200;
  // Frames spent in each state, 1 to 5.
  int frames[6] = {};
  // The loop must stop as soon as the state is 0: with odds of 1 the next call would launch
  // another chopper.
  while (ChopperState != 0 && frames[ChopperState] < 1000) {
    const uint8_t state = ChopperState;
    ++frames[state];
    RunChopper();
    if (state == 3 && ChopperState == 4) {
      EXPECT_EQ(BombState, 1);
      EXPECT_EQ(BombX, 205) << "dropped where it hovers";
      EXPECT_EQ(BombY, 110);
      EXPECT_EQ(BombSpeedX, 4);
      EXPECT_EQ(BombSpeedY, 1);
      EXPECT_EQ(BombAge, 0);
    }
  }
  // After 48 frames the chopper is at exactly 200, which is not yet past it. The 49th brings it to
  // 205, where it hovers. Leaving works the same way: 23 frames reach 320, and the 24th passes it.
  EXPECT_EQ(frames[1], 49) << "5 a frame from -40 until past 200";
  EXPECT_EQ(frames[2], 5);
  EXPECT_EQ(frames[3], 20);
  EXPECT_EQ(frames[4], 5);
  EXPECT_EQ(frames[5], 24) << "from 205 until past 320";
}

TEST_F(TankTest, ChopperComesAtItsOddsAndTurnsBetween160And260) {
  struct Case {
    uint8_t odds;
    int least, most;  // launches in 2000 frames
  };
  // Odds of 0 mean no chopper at all, and 1 means one on every free frame. At 40 about 2000 / 40 =
  // 50 launches are expected, and the wide limits leave room for chance.
  const Case cases[] = {{0, 0, 0}, {1, 2000, 2000}, {40, 25, 80}};
  Start();
  QuietField();
  for (const Case& c : cases) {
    ChopperOdds = c.odds;
    int launches = 0, lowest = 999, highest = -999;
    for (int i = 0; i < 2000; ++i) {
      ChopperState = 0;
      RunChopper();
      if (ChopperState == 1) {
        ++launches;
        lowest = std::min<int>(lowest, ChopperTurnX);
        highest = std::max<int>(highest, ChopperTurnX);
      }
    }
    EXPECT_GE(launches, c.least) << "odds " << int(c.odds);
    EXPECT_LE(launches, c.most) << "odds " << int(c.odds);
    // Only this case has enough launches to expect both ends of the range. Drawn evenly from 101
    // columns, each end would turn up about 20 times in 2000.
    if (c.odds == 1) {
      EXPECT_EQ(lowest, 160);
      EXPECT_EQ(highest, 260);
    }
  }
}

TEST_F(TankTest, ChopperIsDrawnInItsBoxFacingThePlayerWhileItHovers) {
  Start();
  QuietField();
  UseBlockSprites();
  ChopperState = 1;
  ChopperX = 100;
  // Composing builds the picture in BackBuffer and showing brings it to the screen, so both calls
  // are needed, in this order, before the screen is read.
  ComposeTankStrip();
  ShowTankStrip();
  for (int x = 100; x < 130; ++x) EXPECT_EQ(Screen(x, 105), 98) << x;
  EXPECT_EQ(Screen(130, 105), BackgroundBuffer[105 * 320 + 130]);
  // Five on: the five columns it left are the backdrop again.
  ChopperX = 105;
  ComposeTankStrip();
  ShowTankStrip();
  for (int x = 100; x < 105; ++x) EXPECT_EQ(Screen(x, 105), BackgroundBuffer[105 * 320 + x]) << x;
  // Hovering it is mirrored: sprite column c at x + 30 - c.
  ChopperState = 3;
  ComposeTankStrip();
  ShowTankStrip();
  // Mirroring moves the picture one column to the right: sprite columns 0..29 land on 135 down to
  // 106, which leaves 105 as backdrop.
  EXPECT_EQ(Screen(105, 105), BackgroundBuffer[105 * 320 + 105]);
  for (int x = 106; x <= 135; ++x) EXPECT_EQ(Screen(x, 105), 98) << x;
  ChopperState = 2;
  ComposeTankStrip();
  ShowTankStrip();
  // While turning it is only 10 columns wide, so the rest of the wider picture from the frame
  // before must have been wiped. Column 120 checks that.
  for (int x = 105; x < 115; ++x) EXPECT_EQ(Screen(x, 105), 97) << x;
  EXPECT_EQ(Screen(120, 105), BackgroundBuffer[105 * 320 + 120]);
}

struct BarCase {
  uint8_t health;
  int lastLit;  // the bar's last lit column; 2 for none
};

TEST_F(TankTest, StatusBarsShowFourPixelsAHitPoint) {
  // The last lit column is 3 + 4 * health, so 13 points reach 55. Full health would give 83, but
  // that column belongs to the frame, so the bar ends at 82. The cases run downwards without a
  // restart, so each redraw must also blank what the one before had lit.
  const BarCase cases[] = {{20, 82}, {19, 79}, {13, 55}, {1, 7}, {0, 2}};
  Start();
  for (const BarCase& c : cases) {
    PlayerHealth = c.health;
    TruckHealth = c.health;
    DrawPlayerBar();
    DrawTruckBar();
    for (int x = 3; x <= 82; ++x) {
      const bool lit = x <= c.lastLit;
      for (int y : {3, 6}) {
        EXPECT_EQ(Screen(x, y), lit ? 79 : 23) << "player " << int(c.health) << " at " << x;
        EXPECT_EQ(Screen(x, y + 8), lit ? 53 : 23) << "truck " << int(c.health) << " at " << x;
      }
    }
    for (int y : {2, 4, 7, 10, 12, 15}) {
      EXPECT_EQ(Screen(2, y), 25) << "the frame stays, row " << y;
      EXPECT_EQ(Screen(83, y), 25) << "the frame stays, row " << y;
    }
  }
}

TEST_F(TankTest, TankFollowsTheMouseFasterTheFurtherItIs) {
  struct Case {
    int16_t distance, step;
  };
  // The steps are 1 below 8 columns, 2 from 8, 3 from 20, 4 from 30 and 6 from 40, and the same to
  // the left. Most cases sit on either side of a change.
  const Case cases[] = {{0, 0},   {1, 1},   {7, 1},   {8, 2},   {19, 2},  {20, 3},  {29, 3},
                        {30, 4},  {39, 4},  {40, 6},  {55, 6},  {-1, -1}, {-8, -2}, {-45, -6}};
  Start();
  QuietField();
  for (const Case& c : cases) {
    PlayerTankX = 60;
    HeadlessMouseMove(60 + c.distance, 100);
    MovePlayerTank();
    EXPECT_EQ(PlayerTankX, 60 + c.step) << "mouse " << c.distance << " away";
  }
  // The mouse is held to the left part of the field.
  HeadlessMouseMove(300, 50);
  // At least one column is gained per call, so 100 calls are plenty to reach the limit from where
  // the last case left the tank.
  for (int i = 0; i < 100; ++i) MovePlayerTank();
  EXPECT_EQ(PlayerTankX, 120);
}

TEST_F(TankTest, DestroyedVehiclesRollOffTheLeftEdgeBeforeTheBattleEnds) {
  struct Case {
    const char* name;
    bool player;
    int frames;  // until the battle is over
  };
  // Both vehicles must be past -40, not just on it. The tank is at 40 - 16 * 5 = -40 after 16
  // frames and goes over on the 17th, at -45. The truck is at 220 - 44 * 6 = -44 after 44.
  const Case cases[] = {{"the player's tank, 5 a frame from 40", true, 17},
                        {"the truck, 6 a frame from 220", false, 44}};
  for (const Case& c : cases) {
    Start();
    QuietField();
    (c.player ? PlayerHealth : TruckHealth) = 0;
    int frames = 0;
    while (CampaignStatus == Playing && frames < 1000) {
      c.player ? MovePlayerTank() : MoveTruck();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.name;
    EXPECT_EQ(CampaignStatus, MissionOver) << c.name;
    EXPECT_LT(c.player ? PlayerTankX : TruckX, -40) << c.name;
    // Adding the last step back shows that the battle ended on the first frame past the limit and
    // not some frames later.
    EXPECT_GE((c.player ? PlayerTankX : TruckX) + (c.player ? 5 : 6), -40) << c.name;
    Finish();
  }
}

TEST_F(TankTest, TruckPatrolsBetween178And262) {
  Start();
  int16_t lowest = TruckX, highest = TruckX;
  for (int i = 0; i < 5000; ++i) {
    const int16_t before = TruckX;
    MoveTruck();
    // The truck moves two columns on every call, also when it turns round, so it never stands
    // still for a frame.
    ASSERT_EQ(std::abs(TruckX - before), 2);
    lowest = std::min(lowest, TruckX);
    highest = std::max(highest, TruckX);
  }
  EXPECT_EQ(lowest, 178);
  EXPECT_EQ(highest, 262);
}

TEST_F(TankTest, TransporterComesAtOneInEightyAndItsWreckRollsOn) {
  Start();
  int launches = 0;
  for (int i = 0; i < 8000; ++i) {
    TransporterState = 0;
    RunTransporter();
    if (TransporterState == 1) {
      ++launches;
      // A new transporter stays at 310 on the frame that launches it and starts to move on the
      // next one.
      EXPECT_EQ(TransporterX, 310);
    }
  }
  // One in eighty gives about 100 launches in 8000 tries. The limits are wide because the draws
  // are random.
  EXPECT_GT(launches, 60);
  EXPECT_LT(launches, 140);
  for (uint8_t state : {1, 2}) {
    TransporterState = state;
    TransporterX = 310;
    int frames = 0;
    while (TransporterState != 0 && frames < 1000) {
      RunTransporter();
      ++frames;
    }
    // After 116 frames it is at 310 - 348 = -38, and one more takes it to -41, past the edge. The
    // wreck must keep the same pace as the driving transporter.
    EXPECT_EQ(frames, 117) << "3 a frame from 310 past -40, state " << int(state);
  }
}

TEST_F(TankTest, OneEffectAFrameTheLastOneQueued) {
  Start();
  QuietField();
  UseBlockSprites();
  EnemyShellSlots = 1;
  PlayerShellSlots = 1;
  TruckHealth = 0;
  TruckX = -1000;
  PlayerTankX = 80;  // the shell meets the tank's block
  EnemyShells[1] = Flying(95, 178, 6, 3, 5);
  PlayerShells[1] = Flying(200, 150, 6, 3, 5);
  PutPixel(VideoMemory(), 95, 178, 20);
  PutPixel(VideoMemory(), 200, 150, 250);
  FrameTick = 1;
  // The order matters: the truck shell's hit queues EffectArmourHit first, then the player's hit
  // puts EffectThump in its place. PendingEffect holds a single effect, so the earlier one is
  // lost.
  MoveEnemyShells();
  MovePlayerShells();
  EXPECT_EQ(EnemyShells[1].state, 2);
  EXPECT_EQ(PlayerShells[1].state, 2);
  EXPECT_EQ(PendingEffect, EffectThump);
  EXPECT_EQ(EffectsPlayed(EffectArmourHit) + EffectsPlayed(EffectThump), 0) << "nothing yet";
  LastFrameTick = uint8_t(ClockTwentieths());
  // Moving the shells only queues the sound, and the whole frame is what plays it. The shells are
  // already blasting by now, so they do not strike a second time.
  RunTankFrame();
  EXPECT_EQ(EffectsPlayed(EffectThump), 1);
  EXPECT_EQ(EffectsPlayed(EffectArmourHit), 0);
}
