// The three lanes of running men: starting, running, pausing, falling,
// crossing, and the end of the mission.
#include <string>
#include <vector>

#include "globals.h"
#include "graphics/display.h"
#include "input_sound/input.h"
#include "missions/combat/combat_fixture.h"
#include "platform/dos/video.h"
#include "shell/program_fixture.h"

using namespace combat;

namespace {

int MenOnTheField() {
  int n = 0;
  // Lanes count from 1. A frame at kLaneEmpty or beyond means nobody is there, while a falling man
  // still counts as on the field.
  for (int p = 1; p <= 3; ++p) n += TroopLanes[p].frame < kLaneEmpty;
  return n;
}

}  // namespace

TEST_F(CombatTest, TroopStartsThreeAtOnceThenOneForEachEmptiedLane) {
  Start(2);  // a troop of 16
  ASSERT_EQ(MenTotal, 16);
  // An odd tenth, so MoveTroops must leave the lanes alone.
  LastTenths = 3;
  MoveTroops();
  EXPECT_EQ(MenSent, 0) << "men move on even tenths only";
  Step();
  EXPECT_EQ(MenSent, 3);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(TroopLanes[p].frame, 0);
    EXPECT_EQ(TroopLanes[p].x, -50);
  }
  Step();
  EXPECT_EQ(MenSent, 3) << "no lane free";
  // Emptied by hand, which leaves exactly one lane for the next man while the other two carry on.
  TroopLanes[2].frame = kLaneEmpty;
  Step();
  EXPECT_EQ(MenSent, 4);
  EXPECT_EQ(TroopLanes[2].frame, 0);
  EXPECT_EQ(TroopLanes[2].x, -50);
  // He started at frame 0 in the first step and has moved on one frame in each of the two since.
  EXPECT_EQ(TroopLanes[1].frame, 2) << "the others ran on";
  // The last man started, emptied lanes stay empty.
  MenSent = 16;
  TroopLanes[1].frame = kLaneEmpty + 1;  // as a man who crossed leaves it
  Step();
  // Either form of empty will do, since the lane need not be set back to kLaneEmpty itself.
  EXPECT_GE(TroopLanes[1].frame, kLaneEmpty);
  EXPECT_EQ(MenSent, 16);
}

namespace {

// A man in a lane at a frame and x, one step later.
struct StepCase {
  const char* name;
  int lane;
  // The frame he is in before the step; the advance in x goes by this one and by the lane.
  uint16_t frame;
  int16_t x;
  uint16_t frameAfter;
  int16_t xAfter;
};
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.name << ": lane " << c.lane << " frame " << c.frame << " at " << c.x << " -> frame "
      << c.frameAfter << " at " << c.xAfter;
}


class TroopStep : public CombatTest, public ::testing::WithParamInterface<StepCase> {};

}  // namespace

TEST_P(TroopStep, AdvancesByTheLaneTableAndFollowsTheFrameRules) {
  const StepCase& c = GetParam();
  Start(2);
  MenSent = MenTotal;  // no new men to muddle the lanes
  TroopLanes[c.lane] = {c.frame, c.x};
  Step();
  EXPECT_EQ(TroopLanes[c.lane].frame, c.frameAfter);
  EXPECT_EQ(TroopLanes[c.lane].x, c.xAfter);
}

// The running cycle is frames 0 to 7 and then 0 again, with an advance that differs by lane: from
// frame 7 at x 40 the near man reaches 53, the middle one 51 and the far one 49. Both pauses, left
// from frames 12 and 18, rejoin the cycle at 6. An advance may be negative: at frame 22 of the
// fall the middle man goes from 40 back to 32.
INSTANTIATE_TEST_SUITE_P(
    Frames, TroopStep,
    ::testing::Values(StepCase{"Near_Running", 1, 0, 40, 1, 50},
                      StepCase{"Near_LongStride", 1, 4, 40, 5, 65},
                      StepCase{"Near_CycleRepeats", 1, 7, 40, 0, 53},
                      StepCase{"Mid_CycleRepeats", 2, 7, 40, 0, 51},
                      StepCase{"Far_CycleRepeats", 3, 7, 40, 0, 49},
                      StepCase{"Near_FirstPauseBackIntoTheCycle", 1, 12, 40, 6, 50},
                      StepCase{"Far_SecondPauseBackIntoTheCycle", 3, 18, 40, 6, 44},
                      StepCase{"Near_FallGoesOn", 1, 20, 40, 21, 51},
                      StepCase{"Mid_FallStumblesBack", 2, 22, 40, 23, 32},
                      StepCase{"Near_EntersFromTheLeft", 1, 1, -50, 2, -49}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

namespace {

struct BranchCase {
  const char* name;
  int lane;
  uint16_t from;
  // Outcomes: the frame after one step, its share of the trials.
  std::vector<std::pair<uint16_t, double>> outcomes;
};
void PrintTo(const BranchCase& c, std::ostream* os) { *os << c.name << ": lane " << c.lane << " from frame " << c.from; }


class TroopBranch : public CombatTest, public ::testing::WithParamInterface<BranchCase> {};

}  // namespace

TEST_P(TroopBranch, TakesEachWayAtItsOdds) {
  const BranchCase& c = GetParam();
  Start(2);
  MenSent = MenTotal;
  // A fixed seed gives the same draws on each run, so the shares cannot pass one time and fail the
  // next.
  SetRandomSeed(1234);
  constexpr int kTrials = 6000;
  std::vector<int> seen(c.outcomes.size());
  for (int i = 0; i < kTrials; ++i) {
    // The lane is set again for every trial, so each one is a single step from the same frame and
    // place.
    TroopLanes[c.lane] = {c.from, 100};
    Step();
    bool known = false;
    for (size_t k = 0; k < c.outcomes.size(); ++k)
      if (TroopLanes[c.lane].frame == c.outcomes[k].first) {
        ++seen[k];
        known = true;
        // Staying put on a pause frame takes the step's advance back.
        if (c.outcomes[k].first == c.from) {
          EXPECT_EQ(TroopLanes[c.lane].x, 100);
        }
      }
    // A frame outside the listed outcomes stops the test at once, as the shares would mean nothing
    // after it.
    ASSERT_TRUE(known) << "frame " << TroopLanes[c.lane].frame;
  }
  // The margin of 0.025 is 150 of the 6000 trials: an outcome at 4 in 6 is expected 4000 times and
  // may come 3850 to 4150 times.
  for (size_t k = 0; k < c.outcomes.size(); ++k)
    EXPECT_NEAR(double(seen[k]) / kTrials, c.outcomes[k].second, 0.025)
        << "to frame " << c.outcomes[k].first;
}

// The outcomes of each case add up to 1, so no other way out is allowed for. From frame 5 four
// draws in six run on and one goes to each pause; a pause then holds nine times in ten, about ten
// steps on average.
INSTANTIATE_TEST_SUITE_P(
    Frames, TroopBranch,
    ::testing::Values(BranchCase{"Near_RunOnOrPause", 1, 5, {{6, 4.0 / 6}, {8, 1.0 / 6}, {14, 1.0 / 6}}},
                      BranchCase{"Far_RunOnOrPause", 3, 5, {{6, 4.0 / 6}, {8, 1.0 / 6}, {14, 1.0 / 6}}},
                      BranchCase{"Near_FirstPauseHolds", 1, 11, {{11, 0.9}, {12, 0.1}}},
                      BranchCase{"Mid_SecondPauseHolds", 2, 17, {{17, 0.9}, {18, 0.1}}}),
    [](const ::testing::TestParamInfo<BranchCase>& info) { return std::string(info.param.name); });

TEST_F(CombatTest, FallenManLeavesHisBodyInTheFieldAndFreesTheLane) {
  Start(2);
  MenSent = MenTotal;
  // The last frame of the fall is replaced by a plain block, 12 wide and 3 high in colour 73, so
  // that the body can be checked pixel by pixel.
  PutBlockSprite(FarTroopSprites + TroopSpriteOffsets[3][23], 12, 3, 73);
  TroopLanes[3] = {kFallFrame, 150};
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(TroopLanes[3].frame, 23);
  EXPECT_EQ(MenDone, 0);
  // Must be read before the next step, which frees the lane and puts its x back to -50.
  const int16_t x = TroopLanes[3].x;
  Step();
  EXPECT_EQ(TroopLanes[3].frame, kLaneEmpty);
  EXPECT_EQ(TroopLanes[3].x, -50);
  EXPECT_EQ(MenDone, 1);
  EXPECT_EQ(MenAcross, 0);
  // The body lies at (x, 119) in the backdrop itself, so every later frame
  // shows it.
  RestoreField();
  ShowField();
  for (int dx = 0; dx < 12; ++dx)
    for (int dy = 0; dy < 3; ++dy) EXPECT_EQ(Screen(x + dx, 119 + dy), 73) << dx << "," << dy;
  // One pixel past the block to the right and below, to show that the body is no larger than its
  // image.
  EXPECT_NE(Screen(x + 12, 119), 73);
  EXPECT_NE(Screen(x, 122), 73);
}

TEST_F(CombatTest, MenAcrossIsRedrawnOnlyWhenAManCrosses) {
  Start(2);
  MenSent = MenTotal;
  uint8_t* screen = VideoMemory();
  // Copied before the mark is made, so the mark has to be gone from the screen for the final match
  // to succeed.
  std::vector<uint8_t> expected(screen, screen + 64000);
  screen[195 * 320 + 295] = 99;  // a mark the box would wipe
  // Frames 0, 1 and 2 of the near lane advance 10, 1 and 10, which takes him from 300 to 310, 311
  // and 321. Only the last is off the 320-pixel screen.
  TroopLanes[1] = {0, 300};       // +10: still on the field
  Step();
  EXPECT_EQ(Screen(295, 195), 99) << "nobody crossed, nothing redrawn";
  Step();  // +1, at 311
  Step();  // +10, at 321: across
  EXPECT_EQ(MenAcross, 1);
  EXPECT_EQ(MenDone, 1);
  EXPECT_GE(TroopLanes[1].frame, kLaneEmpty);
  // The box is cleared to colour 204 before the count is written, so the old figure does not show
  // through the new one.
  for (int y = 188; y <= 199; ++y)
    for (int x = 260; x <= 300; ++x) expected[y * 320 + x] = 204;
  DrawTextInto(expected, 260, 188, "1", false);
  EXPECT_TRUE(ScreenMatches(expected, 176, 176, 319, 199));
}

TEST_F(CombatTest, MissionEndsWhenEveryManHasCrossedOrFallen) {
  Start(2);
  struct EndCase {
    uint8_t done;
    uint8_t status;
  };
  for (EndCase c : {EndCase{0, Playing}, EndCase{15, Playing}, EndCase{16, MissionOver}}) {
    // Set again for each case, so that a status left by the case before cannot decide this one.
    CampaignStatus = Playing;
    MenDone = c.done;
    LastTenths = 1;  // ends on odd tenths too
    MoveTroops();
    EXPECT_EQ(CampaignStatus, c.status) << int(c.done) << " of 16 done";
  }
}

TEST_F(CombatTest, EveryManOfTheTroopIsCountedOnce) {
  Start(16);  // a troop of 30
  ASSERT_EQ(MenTotal, 30);
  SetRandomSeed(99);
  int shots = 0, frames = 0;
  // The cap on frames makes a troop that never finishes fail the checks below instead of hanging
  // the test.
  while (CampaignStatus == Playing && frames < 20000) {
    ++frames;
    // Runs through the tenths 0 to 9, so the men move on every other frame.
    LastTenths = uint8_t(frames % 10);
    // Now and then a sniper's bullet finds a man.
    uint8_t r;
    RandomByte(r, 1, 40);
    // Without a man on the field the draw below would never find a lane and would loop for ever.
    if (r == 1 && MenOnTheField() > 0) {
      uint8_t p;
      // Draws again until it lands on a lane with a man in it. He may already be falling, in which
      // case his fall starts over and the shot is still counted.
      do RandomByte(p, 1, 3);
      while (TroopLanes[p].frame >= kLaneEmpty);
      TroopLanes[p].frame = kFallFrame;
      ++shots;
    }
    MoveTroops();
    ASSERT_LE(MenSent, MenTotal);
    ASSERT_LE(MenDone, MenSent);
    // Every man sent is either still in a lane or done. Counting one twice, or losing one as his
    // lane is emptied and filled again, breaks this at the very frame where it happens.
    ASSERT_EQ(MenDone + MenOnTheField(), MenSent) << "frame " << frames;
  }
  EXPECT_EQ(CampaignStatus, MissionOver);
  EXPECT_EQ(MenSent, 30);
  EXPECT_EQ(MenDone, 30);
  EXPECT_GT(MenAcross, 0);
  EXPECT_LT(MenAcross, 30) << "some fell";
  EXPECT_GT(shots, 0);
}
