// The Scud mission's frame: Scuds, Patriots, bursts, hits and damage.
#include <cmath>

#include "globals.h"
#include "input_sound/input.h"
#include "missions/scud/scud_fixture.h"
#include "platform/backend/headless.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"

using namespace scud;

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, because a negative value is rounded
// as its positive mirror and negated. The Patriot flight test uses this to predict screen
// positions.
int Round(double v) { return v < 0 ? -int(std::floor(-v + 0.5)) : int(std::floor(v + 0.5)); }

}  // namespace

// One row of settings with the values Start must derive from them. The two chances are compared as
// plain numbers; no aircraft is launched by this test.
struct DifficultyCase {
  uint8_t difficulty, mission;
  int16_t slots, total, patriots, jets, choppers;
};

TEST_F(ScudTest, DifficultySetsScudSlotsAndTotal) {
  const DifficultyCase cases[] = {
      {0, 3, 1, 30, 5, 200, 200}, {1, 3, 2, 30, 5, 200, 200},
      {2, 3, 3, 30, 5, 200, 200}, {3, 3, 3, 45, 5, 200, 200},
      {3, 39, 5, 225, 6, 0, 0},   {2, 14, 3, 24, 1, 100, 0},
  };
  for (const DifficultyCase& c : cases) {
    Difficulty = c.difficulty;
    // Taken before Start, so that the comparison after Finish covers whatever the mission
    // allocated in between. Difficulty is likewise set first, since the slots and total checked
    // below depend on it.
    const uint32_t freeBefore = HeapFreeBytes();
    Start(c.mission);
    EXPECT_EQ(ScudSlots, c.slots) << int(c.difficulty) << " " << int(c.mission);
    EXPECT_EQ(ScudTotal, c.total) << int(c.difficulty) << " " << int(c.mission);
    EXPECT_EQ(PatriotSlots, c.patriots);
    EXPECT_EQ(JetChance, c.jets);
    EXPECT_EQ(ChopperChance, c.choppers);
    EXPECT_EQ(Performance, 100);
    EXPECT_EQ(CampaignStatus, Playing);
    Finish();
    EXPECT_EQ(HeapFreeBytes(), freeBefore) << "all six blocks freed";
  }
}

TEST_F(ScudTest, BrightBackdropsGetWhiteInEntry255) {
  Start(32);  // backdrop 1
  // Three bytes per palette entry put entry 255 at 3 x 255 = 765. A VGA colour component has six
  // bits, so 63 in red, green and blue is full white.
  EXPECT_EQ(Palette[765], 63);
  EXPECT_EQ(Palette[766], 63);
  EXPECT_EQ(Palette[767], 63);
}

TEST_F(ScudTest, PlayfieldShowsTownFullBarAndNothingElse) {
  Start(3);
  EXPECT_EQ(TrailPixels(), 0) << "the screen is BackBuffer but for the bar";
  // The bar's inside is columns 3 to 53, wholly lit at the start; colour 28 at (2, 2) and (54, 7)
  // is two opposite corners of its frame.
  for (int x = 3; x <= 53; ++x) EXPECT_EQ(Screen(x, 4), 77) << x;
  EXPECT_EQ(Screen(2, 2), 28);
  EXPECT_EQ(Screen(54, 7), 28);
  int town = 0, sky = 0;
  // Compares the composed picture with the bare backdrop, so a differing pixel is something drawn
  // on top. Index 152 x 320 = 48640 is the first pixel of row 152, which splits the count into sky
  // and town.
  for (int i = 0; i < 64000; ++i) {
    if (BackBuffer[i] == BackgroundBuffer[i]) continue;
    (i >= 152 * 320 ? town : sky)++;
  }
  EXPECT_GT(town, 500) << "settlements drawn into the strip";
  EXPECT_EQ(sky, 0) << "nothing above row 152 outside attract mode";
}

// ---- Scuds ---------------------------------------------------------------

TEST_F(ScudTest, ScudsLaunchThreeKindsAtThreeInFiftyPerFreeSlot) {
  Start(3);  // 3 slots
  // High enough that the total cannot stop the launches: three slots over 4000 frames give at most
  // 12000.
  ScudTotal = 30000;
  JetChance = ChopperChance = 0;
  long freeSlotFrames = 0, launches = 0;
  bool kindOne = false, kindTwo = false, kindThree = false;
  for (int frame = 0; frame < 4000; ++frame) {
    int freeBefore = 0;
    // Slots are numbered from 1, so element 0 stays unused. The states must be noted before
    // UpdateScuds, as a launch can only be recognised by a slot that was free and now is not.
    bool wasFree[kSlots + 1];
    for (int s = 1; s <= kSlots; ++s) {
      wasFree[s] = ScudSlotTable[s].state == 0;
      if (s <= ScudSlots && wasFree[s]) ++freeBefore;
    }
    const uint16_t before = ScudsLaunched;
    UpdateScuds();
    const int launched = ScudsLaunched - before;
    ASSERT_LE(launched, freeBefore) << "one launch per free slot per frame";
    // The rate is measured per free slot and frame, not per frame: a busy slot has no chance to
    // launch and would drag the figure down.
    freeSlotFrames += freeBefore;
    launches += launched;
    int busy = 0;
    for (int s = 1; s <= kSlots; ++s) {
      const MissileRecord& m = ScudSlotTable[s];
      if (s > ScudSlots) {
        ASSERT_EQ(m.state, 0) << "slot beyond ScudSlots used";
      }
      if (m.state != 0) ++busy;
      // Goes on only with slots filled by this very update; a Scud already in flight has moved
      // away from its launch position and would fail the range checks below.
      if (!wasFree[s] || m.state != 1) continue;
      // Each kind is told by its start point and its steps: a to the left and b downwards per
      // frame. The first kind starts on the top row near the right edge, the second on column 308
      // further down, the third along the top row.
      const bool one = m.y == 0 && m.x >= 260 && m.x <= 308 && m.a >= 1 && m.a <= 2 && m.b >= 1 && m.b <= 2;
      const bool two = m.x == 308 && m.y >= 10 && m.y <= 80 && m.a >= 1 && m.a <= 5 && m.b == 1;
      const bool three = m.y == 0 && m.x >= 100 && m.x <= 300 && m.a == 1 && m.b >= 1 && m.b <= 2;
      ASSERT_TRUE(one || two || three) << m.x << "," << m.y << " " << m.a << "/" << m.b;
      // The first and third kinds overlap: a Scud at x = 280 with a = 1 and b = 2 fits both. A
      // kind is marked as seen only by a launch the other cannot produce, here x above 300 or a =
      // 2, and for the third kind x below 260.
      kindOne |= one && (m.x > 300 || m.a == 2);
      kindTwo |= two && m.y > 0;
      kindThree |= three && m.x < 260;
    }
    ASSERT_LE(busy, ScudSlots);
  }
  // Three in fifty is 0.06. Launches are drawn at random, so the bounds allow a quarter of that,
  // 0.015, to either side.
  const double rate = double(launches) / double(freeSlotFrames);
  EXPECT_GT(rate, 0.045);
  EXPECT_LT(rate, 0.075);
  EXPECT_TRUE(kindOne && kindTwo && kindThree);
}

TEST_F(ScudTest, NoScudIsLaunchedOnceTheTotalIsReached) {
  Start(3);
  // Starts with the quota used up while the slots are free, so that nothing but the total holds
  // the launches back over the 500 frames.
  ScudsLaunched = uint16_t(ScudTotal);
  for (int frame = 0; frame < 500; ++frame) UpdateScuds();
  EXPECT_EQ(ScudsLaunched, ScudTotal);
  for (int s = 1; s <= kSlots; ++s) EXPECT_EQ(ScudSlotTable[s].state, 0);
}

TEST_F(ScudTest, ScudsFallFasterEveryTwentyFrames) {
  Start(3);
  QuietSky();
  // In order: state, a, b, x, y, target x, target y, age. This Scud is in flight at (250, 0),
  // moving one left and one down, with age 0.
  ScudSlotTable[1] = MissileRecord{1, 1, 1, 250, 0, 0, 0, 0};
  struct Step {
    int frames;
    int16_t x, y, b;
  };
  // b grows at ages 20, 40...: y sums 1 x 19, then 2 x 20, then 3.
  const Step steps[] = {{19, 231, 19, 1}, {1, 230, 20, 2}, {19, 211, 58, 2},
                        {1, 210, 60, 3}, {1, 209, 63, 3}};
  // The steps continue one flight, so their frame counts add up to 19, 20, 39, 40 and 41. A frame
  // moves first and speeds up afterwards: frame 20 still adds 1, giving y = 20, and leaves b = 2
  // for frame 21.
  for (const Step& s : steps) {
    for (int i = 0; i < s.frames; ++i) UpdateScuds();
    EXPECT_EQ(ScudSlotTable[1].x, s.x);
    EXPECT_EQ(ScudSlotTable[1].y, s.y);
    EXPECT_EQ(ScudSlotTable[1].b, s.b);
  }
  UpdateScuds();  // erase and draw once more: the old image must be gone
  // Frame 42 puts the Scud at x = 209 - 1 = 208 and y = 63 + 3 = 66, inside a box of 16 x 12
  // pixels. Trail pixels in the sky minus those in the box must be none. Counting starts at row 8,
  // just below the damage bar.
  EXPECT_EQ(TrailPixelsIn(0, 8, 319, 151) - TrailPixelsIn(208, 66, 223, 77), 0);
}

// A Scud placed just before its end, the state expected after one frame, the frame at which it
// counts as finished, and whether the town suffers.
struct EndCase {
  const char* name;
  MissileRecord scud;
  uint8_t firstState;
  int framesToFree;
  bool damages;
};

TEST_F(ScudTest, EachEndOfAScudIsCountedOnce) {
  const EndCase cases[] = {
      {"ground", {1, 1, 3, 150, 168, 0, 0, 5}, 2, 4, true},
      {"off the left edge", {1, 3, 1, -18, 60, 0, 0, 5}, 0, 1, false},
      {"shot", {12, 1, 1, 150, 60, 0, 0, 5}, 13, 2, false},
  };
  for (const EndCase& c : cases) {
    Start(3);
    QuietSky();
    // With one Scud in the total and that one already launched, no other can appear, and
    // AllScudsFinished must turn true at the very frame this Scud is counted.
    ScudTotal = 1;
    ScudsLaunched = 1;
    ScudSlotTable[1] = c.scud;
    // Runs well past the longest case of four frames, so a Scud counted again on a later frame
    // would raise ScudsFinished to 2 and fail.
    for (int frame = 1; frame <= 10; ++frame) {
      UpdateScuds();
      UpdateShotScuds();
      if (frame == 1) {
        EXPECT_EQ(ScudSlotTable[1].state, c.firstState) << c.name;
      }
      EXPECT_EQ(ScudsFinished, frame >= c.framesToFree ? 1 : 0) << c.name << " frame " << frame;
      EXPECT_EQ(AllScudsFinished, frame >= c.framesToFree) << c.name;
    }
    // Stays 0 even for the shot Scud: the kill is counted when a burst hits, and this case starts
    // after that, in state 12.
    EXPECT_EQ(ScudsDestroyed, 0) << c.name;
    EXPECT_EQ(Performance < 100, c.damages) << c.name;
    EXPECT_EQ(EffectsPlayed(5), c.damages ? 1 : 0) << c.name;
    EXPECT_EQ(TrailPixels(), 0) << c.name << ": nothing left on the screen";
    Finish();
  }
}

TEST_F(ScudTest, MissionEndsWhenLastScudAndAircraftAreGone) {
  Start(3);
  QuietSky();
  // Set directly, so that from here on only the jet and the bomb can keep the mission going.
  AllScudsFinished = true;
  Jet.state = 1;
  Jet.x = 100;
  Jet.y = 50;
  ScudFrame();
  EXPECT_EQ(CampaignStatus, Playing) << "a jet still flies";
  Jet.state = 0;
  // An exploding bomb holds the mission for one more frame: the first ScudFrame from state 2
  // leaves it Playing, the second ends it.
  Bomb.state = 2;
  Bomb.x = 150;
  Bomb.y = 172;
  ScudFrame();
  EXPECT_EQ(CampaignStatus, Playing) << "the bomb is still exploding";
  ScudFrame();
  EXPECT_EQ(CampaignStatus, MissionOver);
}

// ---- Patriots --------------------------------------------------------------

struct LaunchCase {
  // For a target x, y: b is the number of steps the flight takes, image the missile picture, which
  // LaunchPatriot stores in the record's field a.
  int16_t x, y, b, image;
};

// The image follows the target's region. From row 100 down it is 4; above that it is 1 left of
// column 72, and further right 2 above row 60 and 3 from row 60. The pairs (71, 99) and (72, 99),
// and (71, 99) and (71, 100), sit on either side of a limit.
TEST_F(ScudTest, PatriotFlightLengthAndImageFollowTheTarget) {
  Start(3);
  const LaunchCase cases[] = {
      {32, 14, 7, 1},   {71, 99, 5, 1},   {72, 99, 5, 3},  {71, 100, 5, 4},
      {100, 59, 7, 2},  {200, 60, 9, 3},  {310, 14, 11, 2}, {310, 144, 6, 4},
      {160, 100, 6, 4}, {63, 14, 7, 1},   {64, 130, 4, 4},
  };
  for (const LaunchCase& c : cases) {
    // Slot 2 is reused while its last Patriot is still in state 1; LaunchPatriot overwrites the
    // record, so each case must also find its age back at 0.
    LaunchPatriot(2, c.x, c.y);
    const MissileRecord& p = PatriotSlotTable[2];
    EXPECT_EQ(p.state, 1);
    EXPECT_EQ(p.age, 0);
    EXPECT_EQ(p.b, c.b) << c.x << "," << c.y;
    EXPECT_EQ(p.a, c.image) << c.x << "," << c.y;
    EXPECT_EQ(p.targetX, c.x);
    EXPECT_EQ(p.targetY, c.y);
  }
}

TEST_F(ScudTest, PatriotFliesStraightToItsTargetThenBurstsAndIsWiped) {
  for (const LaunchCase& target : {LaunchCase{200, 60, 9, 3}, LaunchCase{33, 15, 7, 1},
                                   LaunchCase{310, 144, 6, 4}, LaunchCase{140, 30, 9, 2}}) {
    Start(3);
    QuietSky();
    PatriotSlots = 1;
    LaunchPatriot(1, target.x, target.y);
    // A reference, not a copy, so the checks below see the slot as each update leaves it.
    const MissileRecord& p = PatriotSlotTable[1];
    // The first update draws the missile at its start, (24, 156), so reaching the target after b
    // steps takes b + 1 updates.
    for (int k = 0; k <= target.b; ++k) {
      ASSERT_EQ(p.state, 1) << "position " << k;
      UpdatePatriots();
      // Each position is computed from the start, so rounding errors do not add up. For target
      // (200, 60) with b = 9, position 4 is x = 24 + Round(78.2) = 102 and y = 156 - Round(42.7) =
      // 113.
      EXPECT_EQ(p.x, Round((double(target.x - 24) / target.b) * k) + 24);
      EXPECT_EQ(p.y, 156 - Round((double(156 - target.y) / target.b) * k));
      EXPECT_GT(TrailPixelsIn(p.x, p.y, p.x + 5, p.y + 5), 0) << "missile drawn";
      // Only the missile itself is on the screen: its old image is gone.
      EXPECT_EQ(TrailPixels(), TrailPixelsIn(p.x, p.y, p.x + 5, p.y + 5));
    }
    EXPECT_EQ(p.x, target.x);
    EXPECT_EQ(p.y, target.y);
    EXPECT_EQ(p.state, 2);
    UpdatePatriots();
    EXPECT_EQ(p.state, 3);
    const int small = TrailPixels();
    EXPECT_GT(small, 30) << "small burst";
    UpdatePatriots();
    EXPECT_EQ(p.state, 4);
    EXPECT_GT(TrailPixels(), small) << "large burst";
    UpdatePatriots();
    // The count is b + 1 updates in flight, two that draw the small and the large burst, and one
    // that wipes it and frees the slot.
    EXPECT_EQ(p.state, 0) << "busy for b + 4 frames";
    EXPECT_EQ(TrailPixels(), 0) << "burst wiped";
    Finish();
  }
}

// The order matters: the values index names and hitState in the test below.
enum Target { kScud, kBomb, kChopper, kJet };

struct HitCase {
  Target target;
  int dx, dy;  // burst point minus the target's reference point
  bool hit;
};

// Hits need both distances strictly under a limit: 20 and 15 for a Scud, 24 and 18 for a bomb, 30
// and 15 for a chopper or jet. The cases lie on the limit, which misses, or one pixel inside it.
TEST_F(ScudTest, BurstsHitWithinStrictBoundsOfEachReferencePoint) {
  const HitCase cases[] = {
      {kScud, 19, 0, true},     {kScud, 20, 0, false},    {kScud, -19, 14, true},
      {kScud, -20, 0, false},   {kScud, 0, -15, false},   {kScud, 0, 15, false},
      {kBomb, 23, 17, true},    {kBomb, 24, 0, false},    {kBomb, 0, -18, false},
      {kChopper, 29, 14, true}, {kChopper, -30, 0, false}, {kChopper, 0, 15, false},
      {kJet, -29, -14, true},   {kJet, 30, 0, false},     {kJet, 0, -15, false},
  };
  const int16_t px = 160, py = 80;
  for (const HitCase& c : cases) {
    Start(3);
    QuietSky();
    PatriotSlots = 1;
    // State 3 is the small burst already drawn, so the next UpdatePatriots reaches the large one,
    // the frame in which hits are made.
    PatriotSlotTable[1] = MissileRecord{3, 3, 5, px, py, px, py, 6};
    // Works back from the burst to the target. With dx = 19 the reference point is x = 141, and
    // the Scud's own x is 8 less, 133. The reference lies (8, 6) into a Scud or bomb and (20, 6)
    // into an aircraft.
    const int16_t rx = int16_t(px - c.dx), ry = int16_t(py - c.dy);
    switch (c.target) {
      case kScud: ScudSlotTable[2] = MissileRecord{1, 1, 1, int16_t(rx - 8), int16_t(ry - 6), 0, 0, 3}; break;
      case kBomb: Bomb = BombRecord{1, 2, 2, 1, int16_t(rx - 8), int16_t(ry - 6)}; break;
      case kChopper: Chopper = AircraftRecord{1, 2, int16_t(rx - 20), int16_t(ry - 6), true, 60}; break;
      case kJet: Jet = AircraftRecord{1, 4, int16_t(rx - 20), int16_t(ry - 6), false, 0}; break;
    }
    UpdatePatriots();
    const char* names[] = {"Scud", "bomb", "chopper", "jet"};
    // A hit sends Scuds and bombs to state 12 but aircraft to state 2. For a Scud, state 2 means
    // it exploded on the ground, so the two must not be mixed up.
    const uint8_t hitState[] = {12, 12, 2, 2};
    const uint8_t state = c.target == kScud ? ScudSlotTable[2].state
                          : c.target == kBomb ? Bomb.state
                          : c.target == kChopper ? Chopper.state : Jet.state;
    EXPECT_EQ(state, c.hit ? hitState[c.target] : 1) << names[c.target] << " " << c.dx << "," << c.dy;
    EXPECT_EQ(EffectsPlayed(1), c.hit ? 1 : 0);
    EXPECT_EQ(ScudsDestroyed, c.target == kScud && c.hit ? 1 : 0);
    EXPECT_EQ(ChoppersShot, c.target == kChopper && c.hit ? 1 : 0);
    EXPECT_EQ(JetsShot, c.target == kJet && c.hit ? 1 : 0);
    Finish();
  }
}

TEST_F(ScudTest, OneBurstTakesEverythingItReaches) {
  Start(3);
  QuietSky();
  PatriotSlots = 1;
  PatriotSlotTable[1] = MissileRecord{3, 3, 5, 160, 80, 160, 80, 6};
  ScudSlotTable[1] = MissileRecord{1, 1, 1, 150, 72, 0, 0, 3};
  ScudSlotTable[3] = MissileRecord{1, 2, 1, 160, 70, 0, 0, 3};
  // Its reference point is exactly the burst's, (160, 80), so its state alone spares it.
  ScudSlotTable[2] = MissileRecord{2, 1, 1, 152, 74, 0, 0, 3};  // exploding: not hit
  Bomb = BombRecord{1, 2, 2, 1, 150, 76};
  Chopper = AircraftRecord{1, 2, 140, 72, true, 60};
  Jet = AircraftRecord{1, 4, 145, 78, false, 0};
  UpdatePatriots();
  EXPECT_EQ(ScudsDestroyed, 2);
  EXPECT_EQ(ScudSlotTable[1].state, 12);
  EXPECT_EQ(ScudSlotTable[3].state, 12);
  EXPECT_EQ(ScudSlotTable[2].state, 2);
  EXPECT_EQ(Bomb.state, 12);
  EXPECT_EQ(Chopper.state, 2);
  EXPECT_EQ(Jet.state, 2);
  EXPECT_EQ(ChoppersShot, 1);
  EXPECT_EQ(JetsShot, 1);
  // One effect per victim: two Scuds, the bomb, the chopper and the jet.
  EXPECT_EQ(EffectsPlayed(1), 5);
  // UpdateShotScuds has to run after UpdatePatriots for this; the other way round the new state 12
  // would wait for the next frame.
  UpdateShotScuds();
  EXPECT_EQ(ScudSlotTable[1].state, 13) << "a Scud hit this frame explodes this frame";
}

TEST_F(ScudTest, TwoReleasesLaunchOnePatriotTowardsTheSecond) {
  Start(3);
  QuietSky();
  MouseSetLimits(32, 14, 310, 144);
  HeadlessMouseMove(100, 50);
  // Both clicks happen before UpdateCrosshair runs, so it finds two releases at once and must make
  // one launch of them.
  HeadlessMouseButton(1, true);
  HeadlessMouseButton(1, false);
  HeadlessMouseMove(200, 80);
  HeadlessMouseButton(1, true);
  HeadlessMouseButton(1, false);
  UpdateCrosshair();
  EXPECT_EQ(PatriotSlotTable[1].state, 1);
  EXPECT_EQ(PatriotSlotTable[1].targetX, 200);
  EXPECT_EQ(PatriotSlotTable[1].targetY, 80);
  for (int s = 2; s <= kSlots; ++s) EXPECT_EQ(PatriotSlotTable[s].state, 0) << s;
  // The cross: two rows of two over a row of four, in white.
  const int cross[8][2] = {{0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
  for (const auto& c : cross) EXPECT_EQ(Screen(200 + c[0], 80 + c[1]), 15);
  // Just the cross: the Patriot is launched but not drawn yet, as UpdatePatriots has not run.
  EXPECT_EQ(TrailPixels(), 8);
  UpdateCrosshair();
  EXPECT_EQ(PatriotSlotTable[2].state, 0) << "no release, no launch";
}

TEST_F(ScudTest, ReleasesWhileEverySlotIsBusyAreLost) {
  Start(14);  // one Patriot at a time
  QuietSky();
  ASSERT_EQ(PatriotSlots, 1);
  MouseSetLimits(32, 14, 310, 144);
  HeadlessMouseMove(150, 60);
  HeadlessMouseButton(1, true);
  HeadlessMouseButton(1, false);
  UpdateCrosshair();
  ASSERT_EQ(PatriotSlotTable[1].state, 1);
  const int16_t b = PatriotSlotTable[1].b;
  HeadlessMouseMove(250, 100);
  HeadlessMouseButton(1, true);
  HeadlessMouseButton(1, false);
  int frames = 0;
  for (; PatriotSlotTable[1].state != 0; ++frames) {
    // The Patriot moves before the crosshair is handled. If the release had been kept, the frame
    // that frees the slot would launch again at once, the target would become 250 and the count
    // would pass b + 4.
    UpdatePatriots();
    UpdateCrosshair();
    EXPECT_EQ(PatriotSlotTable[1].targetX, 150) << "the busy slot keeps its target";
  }
  EXPECT_EQ(frames, b + 4);
  for (int i = 0; i < 5; ++i) UpdateCrosshair();
  EXPECT_EQ(PatriotSlotTable[1].state, 0) << "the lost release stays lost";
}

// ---- Damage ---------------------------------------------------------------

struct DamageCase {
  // Where the Scud comes down, the damage for the three distance bands, and the building's health
  // before and after.
  int16_t impact;
  uint8_t nearD, middleD, farD, healthBefore, healthAfter;
};

// The building stands at x = 100. Distances under 20 take the near damage, under 35 the middle,
// under 50 the far, and from 50 on none: 119 is near, 120 middle, 135 far, 150 out of reach.
// Health stops at 0, as with 25 less 30.
TEST_F(ScudTest, DamageFallsOffInBandsOfHorizontalDistance) {
  Start(3);
  const DamageCase cases[] = {
      {119, 30, 20, 10, 100, 70}, {120, 30, 20, 10, 100, 80}, {81, 30, 20, 10, 100, 70},
      {80, 30, 20, 10, 100, 80},  {134, 30, 20, 10, 100, 80}, {135, 30, 20, 10, 100, 90},
      {149, 30, 20, 10, 100, 90}, {150, 30, 20, 10, 100, 100}, {51, 30, 20, 10, 100, 90},
      {50, 30, 20, 10, 100, 100}, {100, 30, 20, 10, 25, 0},   {110, 15, 10, 5, 100, 85},
      {140, 15, 10, 5, 100, 95},  {100, 15, 10, 5, 15, 0},
  };
  for (const DamageCase& c : cases) {
    SettlementCount = 2;
    SettlementTable[1] = GroundObject{2, c.healthBefore, 100, 20};
    // Stands at the same x as the building, so only its kind can protect it. Were it counted, a
    // building at 70 would give a Performance of 85 instead of 70.
    SettlementTable[2] = GroundObject{105, 100, 100, 30};  // scenery
    DamageSettlements(c.impact, c.nearD, c.middleD, c.farD);
    EXPECT_EQ(SettlementTable[1].health, c.healthAfter) << c.impact;
    EXPECT_EQ(SettlementTable[2].health, 100) << "scenery is never damaged";
    EXPECT_EQ(Performance, c.healthAfter) << "scenery is not counted";
  }
}

TEST_F(ScudTest, PerformanceIsTheRoundedAverageOfTheBuildings) {
  Start(3);
  struct Case {
    uint8_t a, b, c;
    int16_t performance;
  };
  // The last case is a damaged layout: health above 100 counts as whole.
  const Case cases[] = {{100, 75, 100, 92}, {100, 45, 0, 48}, {75, 100, 0, 58},
                        {100, 100, 1, 67}, {0, 0, 1, 0},     {50, 51, 50, 50},
                        {255, 255, 200, 100}};
  for (const Case& c : cases) {
    SettlementCount = 3;
    SettlementTable[1] = GroundObject{2, c.a, 40, 20};
    SettlementTable[2] = GroundObject{3, c.b, 100, 20};
    SettlementTable[3] = GroundObject{4, c.c, 200, 20};
    // The impact is at least 800 columns from each building, so no health changes and the call
    // just works out Performance anew. The first case is 275 / 3 = 91.7, shown as 92.
    DamageSettlements(1000, 30, 20, 10);  // far from everything
    EXPECT_EQ(Performance, c.performance) << int(c.a) << " " << int(c.b) << " " << int(c.c);
  }
  // Halves round away from zero: (100 + 45) / 2 = 72.5.
  SettlementCount = 2;
  SettlementTable[1] = GroundObject{2, 100, 40, 20};
  SettlementTable[2] = GroundObject{3, 45, 100, 20};
  DamageSettlements(1000, 30, 20, 10);
  EXPECT_EQ(Performance, 73);
}

TEST_F(ScudTest, DamageBarColoursFollowPerformance) {
  Start(3);
  struct Case {
    int16_t percent;
    int lastLit;  // last lit column, 2 when none
    uint8_t colour;
  };
  // From 49 percent up the last lit column is 3 + percent / 2, rounded down: 73 gives 3 + 36 = 39.
  // One percent lights nothing. The colour changes between 73 and 74 and between 49 and 50; unlit
  // columns have colour 25.
  const Case cases[] = {{100, 53, 77}, {74, 40, 77}, {73, 39, 117}, {49, 27, 52},
                        {1, 2, 0},     {0, 2, 0},    {50, 28, 117}};
  for (const Case& c : cases) {
    DrawDamageBar(c.percent);
    for (int y = 3; y <= 6; ++y)
      for (int x = 3; x <= 53; ++x)
        ASSERT_EQ(Screen(x, y), x <= c.lastLit ? c.colour : 25) << c.percent << " at " << x;
    for (int x = 2; x <= 54; ++x) {
      EXPECT_EQ(Screen(x, 2), 28);
      EXPECT_EQ(Screen(x, 7), 28);
    }
    for (int y = 2; y <= 7; ++y) {
      EXPECT_EQ(Screen(2, y), 28);
      EXPECT_EQ(Screen(54, y), 28);
    }
  }
}

TEST_F(ScudTest, GroundHitRedrawsTheTownWithItsDamage) {
  Start(3);
  QuietSky();
  ScudTotal = 1;
  ScudsLaunched = 1;
  // Over the first building of the layout.
  int first = 1;
  while (SettlementTable[first].kind > 24) ++first;
  const int16_t x = int16_t(SettlementTable[first].x);
  ScudSlotTable[1] = MissileRecord{1, 1, 3, int16_t(x + 1), 168, 0, 0, 5};
  // Copied before the impact, because the hit redraws these same rows of BackBuffer.
  std::vector<uint8_t> townBefore(BackBuffer + 152 * 320, BackBuffer + 64000);
  for (int i = 0; i < 4; ++i) UpdateScuds();
  EXPECT_EQ(SettlementTable[first].health, 70);
  EXPECT_LT(Performance, 100);
  EXPECT_NE(std::vector<uint8_t>(BackBuffer + 152 * 320, BackBuffer + 64000), townBefore)
      << "the damaged building shows its damaged picture";
  // The screen must match BackBuffer again, so the damaged town has reached the screen and the
  // explosion is gone.
  EXPECT_EQ(TrailPixels(), 0);
}

TEST_F(ScudTest, EveryScudAttitudeStaysInsideItsWipe) {
  struct Attitude {
    int16_t a, b;
    uint16_t image;
  };
  // Tested in this order: 2b <= a, b < a, a = b or a = b - 1, the rest.
  const Attitude attitudes[] = {{4, 1, kScudFlat},     {2, 1, kScudFlat},
                                {3, 2, kScudShallow},  {5, 3, kScudShallow},
                                {2, 2, kScudDiagonal}, {2, 3, kScudDiagonal},
                                {1, 2, kScudDiagonal}, {1, 3, kScudSteep},
                                {2, 4, kScudSteep}};
  for (const Attitude& t : attitudes) {
    Start(3);
    QuietSky();
    ASSERT_EQ(ScudImageOffset(t.a, t.b), t.image);
    // Age 1 plus twelve frames stays below 20, where b would grow and could change the attitude
    // under test.
    ScudSlotTable[1] = MissileRecord{1, t.a, t.b, 280, 10, 0, 0, 1};
    for (int frame = 0; frame < 12; ++frame) {
      UpdateScuds();
      const MissileRecord& m = ScudSlotTable[1];
      // Makes sure the Scud is drawn at all; with an empty screen the comparison that follows
      // would pass as 0 = 0.
      ASSERT_GT(TrailPixelsIn(m.x, m.y, m.x + 15, m.y + 11), 0);
      ASSERT_EQ(TrailPixels(), TrailPixelsIn(m.x, m.y, m.x + 15, m.y + 11))
          << t.a << "/" << t.b << " frame " << frame;
    }
    Finish();
  }
}

TEST_F(ScudTest, FramesArePacedByTheClockTick) {
  Start(3);
  QuietSky();
  const uint64_t start = HeadlessNowMs();
  // 182 frames at 18.2 a second are 10 seconds. The bounds allow 100 ms either way, a little under
  // two ticks of about 55 ms.
  for (int i = 0; i < 182; ++i) ScudFrame();
  const uint64_t elapsed = HeadlessNowMs() - start;
  // One frame per tick of the DOS clock, 18.2 a second.
  EXPECT_GE(elapsed, 9900u);
  EXPECT_LE(elapsed, 10100u);
}
