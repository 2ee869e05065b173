// The whole Tank mission: parameters, the battle loop and its result, the
// ground strip's picture, attract mode, quitting and its speed.
#include <algorithm>
#include <string>
#include <vector>

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/input.h"
#include "input_sound/sound_driver.h"
#include "missions/mission_kind.h"
#include "missions/mission_steps.h"
#include "data/missions.h"
#include "missions/tank/tank.h"
#include "missions/tank/tank_fixture.h"
#include "platform/backend/headless.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "services/pause.h"

using namespace tank;

namespace {

// Adds the comparison's result, 0 or 1, for each logged sound call, so calls for other functions
// add nothing.
int SongsStarted() {
  int n = 0;
  for (const SoundCallRecord& r : SoundServiceLog()) n += r.function == kSndPlaySong;
  return n;
}

}  // namespace

// The settings, then the shell slots of player and enemy, the number of trucks and the chopper's
// odds expected from them.
struct ParameterCase {
  uint8_t difficulty, mission;
  uint8_t player, enemy, trucks, odds;
};

TEST_F(TankTest, DifficultyChangesFireDensitiesAndTheChopper) {
  const ParameterCase cases[] = {
      {0, 1, 5, 6, 3, 100},  {1, 1, 4, 6, 3, 100}, {2, 1, 4, 7, 3, 100}, {3, 1, 4, 9, 3, 1},
      {0, 23, 4, 7, 3, 0},   {3, 23, 3, 10, 3, 1}, {3, 37, 4, 15, 5, 1}, {2, 26, 7, 11, 6, 10},
  };
  for (const ParameterCase& c : cases) {
    Difficulty = c.difficulty;
    const uint32_t freeBefore = HeapFreeBytes();
    // Values as an earlier mission might leave them behind. Start must replace them, or the checks
    // for 0, -40 and 0 below fail.
    ChopperState = 3;
    ChopperX = 77;
    TransportersDestroyed = 9;
    Start(c.mission);
    const std::string name = "difficulty " + std::to_string(c.difficulty) + ", mission " +
                             std::to_string(c.mission);
    EXPECT_EQ(PlayerShellSlots, c.player) << name;
    EXPECT_EQ(EnemyShellSlots, c.enemy) << name;
    EXPECT_EQ(TrucksTotal, c.trucks) << name;
    EXPECT_EQ(ChopperOdds, c.odds) << name;
    // The briefing shows what the mission plays with.
    const BriefingFigures f = TankBriefingFigures(c.mission);
    EXPECT_EQ(f.value[0], c.trucks) << name;
    EXPECT_EQ(f.value[1], c.player) << name;
    EXPECT_EQ(f.value[2], c.enemy) << name;
    EXPECT_EQ(ChopperState, 0) << name;
    EXPECT_EQ(ChopperX, -40) << name;
    EXPECT_EQ(TransportersDestroyed, 0) << name;
    EXPECT_EQ(CampaignStatus, Playing) << name;
    Finish();
    EXPECT_EQ(HeapFreeBytes(), freeBefore) << name << ": all seven blocks freed";
  }
}

// What was fought and destroyed, then the points, Performance and bonus that must follow.
struct ResultCase {
  uint8_t mission, trucks, destroyed, transporters;
  uint16_t points;
  int16_t performance;
  uint16_t bonus;
};

// A truck is worth 1000 points and a transporter 500: five trucks and three transporters give
// 6500. Performance is the rounded share of trucks destroyed, so 2 of 3 gives 67 and 5 of 6 gives
// 83; transporters do not enter it.
TEST_F(TankTest, PointsPerformanceBonusAndTallyCounters) {
  const ResultCase cases[] = {
      {1, 3, 2, 1, 2500, 67, 850},     {1, 3, 0, 0, 0, 0, 0},         {7, 4, 2, 0, 2000, 50, 0},
      {7, 3, 3, 0, 3000, 100, 5000},   {13, 5, 5, 3, 6500, 100, 7500}, {37, 5, 1, 0, 1000, 20, 0},
      {37, 5, 4, 2, 5000, 80, 12000},  {26, 6, 5, 0, 5000, 83, 9900},
  };
  Start();
  for (const ResultCase& c : cases) {
    TrucksTotal = c.trucks;
    TrucksDestroyed = c.destroyed;
    TransportersDestroyed = c.transporters;
    // No case expects -7, so a counter still holding it was not written.
    for (int16_t& t : TallyCounters) t = -7;
    SetTankResults(c.mission);
    const std::string name = "mission " + std::to_string(c.mission) + ", " +
                             std::to_string(c.destroyed) + " of " + std::to_string(c.trucks);
    EXPECT_EQ(MissionPoints, c.points) << name;
    EXPECT_EQ(Performance, c.performance) << name;
    // The bonus is worked out from Performance, so SetTankResults has to come first.
    EXPECT_EQ(MissionBonusFor(Performance, c.mission), c.bonus) << name;
    EXPECT_EQ(TallyCounters[0], c.destroyed) << name;
    EXPECT_EQ(TallyCounters[1], c.transporters) << name;
    // Derived from the trucks that survived, not from a count of the tank's own deaths.
    EXPECT_EQ(TallyCounters[2], c.trucks - c.destroyed) << name << ": tanks lost";
    EXPECT_EQ(TallyCounters[3], -7) << name << ": the rest untouched";
  }
  const MissionKind* kind = MissionKindOf(TankKind);
  ASSERT_NE(kind, nullptr);
  // The labels must stand in the same order as the counters filled above, or the tally would name
  // the wrong figures.
  EXPECT_STREQ(kind->tally[0].label, "Armored Trucks:");
  EXPECT_STREQ(kind->tally[1].label, "Transporters:");
  EXPECT_STREQ(kind->tally[2].label, "Tanks Lost:");
}

// Three battles: the truck destroyed, the tank destroyed, both destroyed
// (the tank first, yet the truck counts: it is dead when the battle ends).
TEST_F(TankTest, BattleLoopCountsFoughtAndDestroyedTrucksIntoTheTally) {
  // Who is dead when the battle begins, how many frames it then runs, and the count of destroyed
  // trucks and the status once it is closed.
  struct Battle {
    bool truckDies, tankDies;
    int frames;
    uint16_t destroyedAfter;
    uint8_t statusAfter;
  };
  // A dead truck takes 44 frames to end the battle, a dead tank 17. With both dead the tank's 17
  // decide. The count of destroyed trucks runs on across battles: 1, 1, 2.
  const Battle battles[] = {{true, false, 44, 1, Playing},
                            {false, true, 17, 1, Playing},
                            {true, true, 17, 2, MissionOver}};
  Start(1);
  ASSERT_EQ(TrucksTotal, 3);
  for (int b = 0; b < 3; ++b) {
    // Start has already shown the screen and begun the first battle, so only the later ones need
    // these calls.
    if (b > 0) {
      ShowTankBattleScreen();
      StartTankBattle();
    }
    QuietField();
    if (battles[b].truckDies) TruckHealth = 0;
    if (battles[b].tankDies) PlayerHealth = 0;
    int frames = 0;
    // The limit keeps a battle that never ends from hanging the test; the frame count then fails
    // instead.
    while (CampaignStatus == Playing && frames < 5000) {
      RunTankFrame();
      ++frames;
    }
    EXPECT_EQ(frames, battles[b].frames) << "battle " << b + 1;
    // Closes the battle: it counts the truck and puts the status back to Playing while trucks are
    // left. After the third of three it stays MissionOver.
    EndTankBattle();
    EXPECT_EQ(TrucksFought, b + 1);
    EXPECT_EQ(TrucksDestroyed, battles[b].destroyedAfter) << "battle " << b + 1;
    EXPECT_EQ(CampaignStatus, battles[b].statusAfter) << "battle " << b + 1;
  }
  SetTankResults(1);
  EXPECT_EQ(Performance, 67);
  EXPECT_EQ(MissionPoints, 2000);
  EXPECT_EQ(TallyCounters[0], 2);
  EXPECT_EQ(TallyCounters[1], 0);
  // The tank was destroyed in two of the battles, yet one is reported: three trucks less two
  // destroyed.
  EXPECT_EQ(TallyCounters[2], 1);
}

TEST_F(TankTest, AChopperOrShellUnderWayCarriesIntoTheNextBattle) {
  Difficulty = 2;
  Start(37);
  ASSERT_EQ(EnemyShellSlots, 13);
  ChopperState = 3;
  ChopperX = 150;
  ChopperTimer = 7;
  BombState = 1;
  TransporterState = 2;
  TransporterX = 50;
  MissileState = 1;
  // Slots 12 and 10 get identical shells, so the slot number alone decides which survives the
  // change of battle.
  EnemyShells[12] = {1, 6, 4, 120, 150, 9};
  EnemyShells[10] = {1, 6, 4, 120, 150, 9};
  // Stands in for a battle that has run out. One truck of the mission is done, others remain, so
  // EndTankBattle must return to Playing.
  CampaignStatus = MissionOver;
  EndTankBattle();
  ASSERT_EQ(CampaignStatus, Playing);
  ShowTankBattleScreen();
  StartTankBattle();
  EXPECT_EQ(ChopperState, 3);
  EXPECT_EQ(ChopperX, 150);
  EXPECT_EQ(ChopperTimer, 7);
  EXPECT_EQ(BombState, 1);
  EXPECT_EQ(TransporterState, 2);
  EXPECT_EQ(TransporterX, 50);
  EXPECT_EQ(MissileState, 1);
  EXPECT_EQ(EnemyShells[10].state, 0) << "a battle frees the first ten slots";
  EXPECT_EQ(EnemyShells[12].state, 1) << "slot 12 flies on";
  EXPECT_EQ(EnemyShells[12].x, 120);
  // A new mission starts with every slot free.
  Finish();
  Start(37);
  EXPECT_EQ(EnemyShells[12].state, 0);
}

TEST_F(TankTest, GroundRowsScrollLeftAtTheirOwnSpeedAndSpecksDrift) {
  Start();
  QuietField();
  UseBlockSprites();
  PlayerTankX = -1000;  // nothing but the ground and the specks
  TruckX = 1000;
  // Element 0 is unused. Speck 1 at x = 2 reaches the edge on the second frame, speck 6 at x = 5
  // passes it on the first.
  const int16_t speckX[kDustSpecks + 1] = {0, 2, 100, 200, 300, 50, 5};
  for (int i = 1; i <= kDustSpecks; ++i) DustSpecks[i].x = speckX[i];
  // The ground repeats after 320 columns, so a column past the right edge is read from the start
  // of the same row.
  auto ground = [](int x, int y) { return BackgroundBuffer[y * 320 + (x % 320)]; };
  ComposeTankStrip();
  ShowTankStrip();
  // Rows without specks: 168 and 171 move 1 a frame, 172 moves 2, 199 moves 8.
  for (int y : {168, 171, 172, 199}) {
    // The 32 strip rows form eight bands of four, moving 1 to 8 pixels a frame: row 172 gives 4 /
    // 4 + 1 = 2, row 199 gives 31 / 4 + 1 = 8. After one frame column x shows what lay s columns
    // further right.
    const int s = (y - 168) / 4 + 1;
    for (int x = 0; x < 320; ++x) ASSERT_EQ(BackBuffer[y * 320 + x], ground(x + s, y)) << x << "," << y;
  }
  // Speck i moves i columns a frame, as fast as the ground under it. Speck 3 goes from 200 to 197;
  // speck 6 would go from 5 to -1 and starts again at 315.
  const int16_t movedX[kDustSpecks + 1] = {0, 1, 98, 197, 296, 45, 315};
  for (int i = 1; i <= kDustSpecks; ++i) {
    EXPECT_EQ(DustSpecks[i].x, movedX[i]) << "speck " << i;
    // The second row of the speck's band: 169 for speck 1, 189 for speck 6.
    const int y = 168 + 4 * i - 3;
    EXPECT_EQ(BackBuffer[y * 320 + movedX[i]], 125) << "speck " << i;
    EXPECT_EQ(BackBuffer[y * 320 + movedX[i] + 1], 127) << "speck " << i;
  }
  EXPECT_TRUE(std::equal(BackBuffer + 168 * 320, BackBuffer + 64000, VideoMemory() + 168 * 320))
      << "the whole strip is shown";
  ComposeTankStrip();
  EXPECT_EQ(DustSpecks[1].x, 315) << "a speck at the edge starts again at the right";
  // Forty frames bring the fastest rows round to where they started.
  for (int i = 2; i < 40; ++i) ComposeTankStrip();
  EXPECT_EQ(StripScroll[31], 0);
  EXPECT_EQ(StripScroll[0], 40);
  for (int x = 0; x < 320; ++x) ASSERT_EQ(BackBuffer[199 * 320 + x], ground(x, 199)) << x;
}

TEST_F(TankTest, StripShowsEachVehicleInItsStageAndPhaseAndLaterThingsOnTop) {
  Start();
  QuietField();
  // Solid blocks in known colours let a single pixel tell which vehicle, stage and phase was drawn
  // there.
  UseBlockSprites();
  auto at = [](int x, int y) { return BackBuffer[y * 320 + x]; };
  PlayerTankX = 30;
  TruckX = 200;
  for (bool phase : {false, true}) {
    AnimPhase = phase;
    for (uint8_t stage = 1; stage <= 5; ++stage) {
      PlayerTankImage = stage;
      TruckImage = stage;
      ComposeTankStrip();
      // The colour encodes both: stage 3 in the second phase is 7 for the tank and 247 for the
      // truck.
      EXPECT_EQ(at(30, kVehicleTopRow), 2 * stage + phase) << "tank stage " << int(stage);
      EXPECT_EQ(at(200, kVehicleTopRow), 240 + 2 * stage + phase) << "truck stage " << int(stage);
      EXPECT_NE(at(30, kVehicleTopRow - 1), 2 * stage + phase) << "nothing above the tank's top";
    }
  }
  // The transporter, then its wreck in two phases; the tank covers it.
  TransporterX = 20;
  for (uint8_t state : {1, 2}) {
    for (bool phase : {false, true}) {
      AnimPhase = phase;
      TransporterState = state;
      ComposeTankStrip();
      EXPECT_EQ(at(25, 175), state == 1 ? 96 : 94 + phase) << "transporter state " << int(state);
      EXPECT_EQ(at(35, 175), 2 * PlayerTankImage + phase) << "under the tank";
    }
  }
  // Moves the transporter, tank and truck off the screen, so that the blasts are seen against the
  // ground.
  TransporterState = 1;
  TransporterX = 30000;
  PlayerTankX = -1000;
  TruckX = 1000;
  // The missile's blast: small at (x - 7, 182) first, then large at
  // (x - 12, 170), mirrored on the even states; the missile's own two
  // pixels stay on top.
  MissileX = 100;
  MissileY = 185;
  MissileSpeedY = 10;
  struct Blast {
    uint8_t state;
    int y, first, last;  // the blast's first and last columns on row y
  };
  // With the missile at x = 100 the small blast covers columns 93 to 95 and the large one 88 to
  // 97. Mirroring shifts it by one column, to 89 to 98.
  const Blast missile[] = {{2, 182, 93, 95}, {3, 175, 88, 97}, {4, 175, 89, 98},
                           {5, 175, 88, 97}, {6, 175, 89, 98}};
  for (const Blast& b : missile) {
    MissileState = b.state;
    ComposeTankStrip();
    const uint8_t colour = b.state == 2 ? 99 : 93;
    // The columns just outside are tested as well, so a blast that is too wide or shifted fails.
    EXPECT_NE(at(b.first - 1, b.y), colour) << "missile blast state " << int(b.state);
    EXPECT_EQ(at(b.first, b.y), colour) << "missile blast state " << int(b.state);
    EXPECT_EQ(at(b.last, b.y), colour) << "missile blast state " << int(b.state);
    EXPECT_NE(at(b.last + 1, b.y), colour) << "missile blast state " << int(b.state);
    EXPECT_EQ(at(100, 185), 53);
    EXPECT_EQ(at(101, 186), 15);
  }
  MissileState = 0;
  // The chopper's missile: large at (x - 7, 174), mirrored on even states.
  BombX = 150;
  // Ten columns from 150 - 7 = 143, so 143 to 152, and one further right on the even state 4.
  const Blast bomb[] = {{3, 178, 143, 152}, {4, 178, 144, 153}, {7, 178, 143, 152}};
  for (const Blast& b : bomb) {
    BombState = b.state;
    ComposeTankStrip();
    EXPECT_NE(at(b.first - 1, b.y), 93) << "bomb blast state " << int(b.state);
    EXPECT_EQ(at(b.first, b.y), 93) << "bomb blast state " << int(b.state);
    EXPECT_EQ(at(b.last, b.y), 93) << "bomb blast state " << int(b.state);
    EXPECT_NE(at(b.last + 1, b.y), 93) << "bomb blast state " << int(b.state);
  }
  BombState = 0;
  // Shells in the strip and a falling missile are drawn over the truck.
  TruckX = 200;
  // One slot each, so the shells set up in slot 1 are the ones to be drawn.
  EnemyShellSlots = 1;
  PlayerShellSlots = 1;
  EnemyShells[1] = {1, 6, 4, 205, 180, 9};
  PlayerShells[1] = {1, 8, 6, 210, 185, 21};
  MissileState = 1;
  MissileX = 215;
  MissileY = 178;
  ComposeTankStrip();
  EXPECT_EQ(at(205, 180), 45);
  EXPECT_EQ(at(206, 180), 47);
  EXPECT_EQ(at(210, 185), 117);
  EXPECT_EQ(at(211, 185), 119);
  EXPECT_EQ(at(215, 178), 53);
  EXPECT_EQ(at(216, 179), 15);
  // The missile is two pixels on a diagonal, so the corner between them must still show the truck.
  EXPECT_EQ(at(216, 178), 240 + 2 * TruckImage + AnimPhase) << "the truck around them";
  // A shell on row 167 belongs to the sky: the strip leaves it alone.
  EnemyShells[1].y = 167;
  ComposeTankStrip();
  EXPECT_NE(at(205, 167), 45);
}

TEST_F(TankTest, AttractModeWritesItsCaptionOnTheBackdropAtEveryBattle) {
  AttractRunning = true;
  Start();
  // The expected picture is built apart from the screen: a copy of the backdrop with the caption
  // drawn into it. BackgroundBuffer itself stays without the caption, which lets matches count the
  // caption's pixels.
  std::vector<uint8_t> expected(BackgroundBuffer, BackgroundBuffer + 64000);
  DrawAttractCaption(TankKind, expected.data());
  auto matches = [&] {
    int differing = 0, caption = 0;
    for (int i = 16 * 320; i < 168 * 320; ++i) {
      differing += VideoMemory()[i] != expected[i];
      caption += expected[i] != BackgroundBuffer[i];
    }
    // Requiring more than 200 caption pixels keeps the check from passing when no caption was
    // drawn at all.
    return differing == 0 && caption > 200;
  };
  EXPECT_TRUE(matches());
  CampaignStatus = MissionOver;
  EndTankBattle();
  // Paints over part of the sky, so the second match can hold only if ShowTankBattleScreen draws
  // it again.
  DrawBox(0, 20, 319, 100, 0, true);
  ShowTankBattleScreen();
  StartTankBattle();
  EXPECT_TRUE(matches()) << "again on the second battle";
  Finish();
  AttractRunning = false;
  Start();
  EXPECT_TRUE(std::equal(BackgroundBuffer + 16 * 320, BackgroundBuffer + 168 * 320,
                         VideoMemory() + 16 * 320))
      << "no caption in play";
}

// The time limits follow the scripts: a button pressed after 3 seconds ends it at once, while a
// key after 3 seconds opens the pause box and the second key, a second later, ends it near 4.
// Without input it runs about 12 seconds.
TEST_F(TankTest, AttractModeEndsOnAButtonAKeyOrTheIdleTimeOut) {
  const AttractCase cases[] = {
      {"button", "wait 3000\npress left\nwait 200\nrelease left\n", false, 2.5, 4.0, ' '},
      // The pause box holds the demonstration until the second key.
      {"key, then the pause box", "wait 3000\nkey a\nwait 1000\nkey b\n", false, 3.9, 5.0, 'a'},
      {"idle time-out", "", true, 11.5, 13.5, ' '},
  };
  for (const AttractCase& c : cases) {
    SetUpAttract(c.script);
    // Music is switched on, so the count of 0 songs comes from attract mode itself and not from
    // the setting.
    MusicOn = 1;
    // Marks that must survive: a demonstration may not leave its own result in the player's
    // Performance and Score.
    Performance = 42;
    Score = 1234;
    const uint32_t freeBefore = HeapFreeBytes();
    // The mission runs inside SecondsTaken, before ExpectAttractEnded is entered, so the checks
    // there and below see the state it left.
    ExpectAttractEnded(c, SecondsTaken([] { PlayTankMission(1); }));
    EXPECT_EQ(Performance, 42) << c.name;
    EXPECT_EQ(Score, 1234) << c.name;
    EXPECT_EQ(SongsStarted(), 0) << c.name << ": the music is left alone";
    EXPECT_EQ(HeapFreeBytes(), freeBefore) << c.name;
    AttractRunning = false;
  }
}
