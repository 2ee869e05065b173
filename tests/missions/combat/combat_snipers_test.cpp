// Snipers: coming up, their images step by step, firing and going down.
#include <algorithm>
#include <string>
#include <vector>

#include "globals.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "missions/combat/combat_fixture.h"
#include "platform/dos/video.h"

using namespace combat;

namespace {

int SnipersUp() {
  int n = 0;
  for (int i = 1; i <= TargetCount; ++i) n += Targets[i].state != 0;
  return n;
}

// One frame of the snipers on the frame counter, as the frame runs them.
void SniperFrame() {
  ++FrameCount;
  RunSnipers();
}

}  // namespace

TEST_F(CombatTest, HiddenSnipersComeUpOneTimeInTen) {
  Start(kLayoutMission[2]);
  MaxSnipers = 255;
  SetRandomSeed(7);
  constexpr int kTrials = 2000;
  int up = 0;
  for (int i = 0; i < kTrials; ++i) {
    for (int t = 1; t <= TargetCount; ++t) Targets[t].state = 0;
    ActiveSnipers = 0;
    FrameCount = 1;  // no step this frame
    RunSnipers();
    up += SnipersUp();
    EXPECT_EQ(ActiveSnipers, SnipersUp());
  }
  EXPECT_NEAR(double(up) / (kTrials * TargetCount), 0.1, 0.01);
}

TEST_F(CombatTest, NeverMoreSnipersUpThanAllowedAndAHitOneCountsTillHeIsDown) {
  Start(kLayoutMission[1]);
  ASSERT_EQ(MaxSnipers, 2);
  KillOdds = 255;
  SetRandomSeed(11);
  int full = 0, hitAndCounted = 0;
  for (int f = 0; f < 3000; ++f) {
    SniperFrame();
    ASSERT_LE(SnipersUp(), 2);
    ASSERT_EQ(ActiveSnipers, SnipersUp());
    full += SnipersUp() == 2;
    // Shoot now and then at whichever sniper is up.
    for (int t = 1; t <= TargetCount && f % 7 == 0; ++t)
      if (Targets[t].state == 1) {
        SightX = int16_t((Targets[t].x1 + Targets[t].x2) / 2);
        SightY = int16_t((Targets[t].y1 + Targets[t].y2) / 2);
        BurstLeft = 1;
        FireShot(false);
        ASSERT_EQ(Targets[t].state, 2);
        break;
      }
    for (int t = 1; t <= TargetCount; ++t) hitAndCounted += Targets[t].state == 2;
  }
  EXPECT_GT(full, 500) << "two are up much of the time";
  EXPECT_GT(TargetsHit, 20);
  EXPECT_GT(hitAndCounted, 20);
}

namespace {

struct RiseCase {
  const char* name;
  uint8_t layout, target;
  uint8_t sequences[2];  // the sequences it may take (1..4); 0: none
};
void PrintTo(const RiseCase& c, std::ostream* os) { *os << c.name << ": layout " << int(c.layout) << " target " << int(c.target); }


class SniperRise : public CombatTest, public ::testing::WithParamInterface<RiseCase> {};

}  // namespace

// Every image a sniper shows is the one his sequence gives for the step, and
// he shows one step each third frame.
TEST_P(SniperRise, ShowsHisSequenceOneStepEveryThirdFrameAndGoesDown) {
  const RiseCase& c = GetParam();
  Start(kLayoutMission[c.layout]);
  SetRandomSeed(c.target);
  KillOdds = 255;
  MaxSnipers = 1;
  TargetRecord& t = Targets[c.target];
  // Each image of the layout a plain 2 x 2 of its own colour.
  auto colourOf = [](uint16_t at) { return uint8_t(16 + at % 200); };
  for (int q = 0; q < 4; ++q)
    for (uint16_t at : LayoutSequences[c.layout][q])
      if (at) PutSolidImage(TargetImages, at, 2, 2, colourOf(at));
  PutSolidImage(TargetImages, t.hiddenImage, 2, 2, 5);
  auto shownColour = [&](uint16_t at) { return at == t.hiddenImage ? uint8_t(5) : colourOf(at); };
  // Wait for him to come up, keeping the others down.
  for (int guard = 0; t.state == 0 && guard < 1000; ++guard) {
    FrameCount = 1;  // no step on this frame
    RunSnipers();
    EXPECT_EQ(Screen(t.x, t.y), 5) << "hidden shown while down";
    for (int i = 1; i <= TargetCount && i < int(std::size(Targets)); ++i)
      if (i != c.target) Targets[i].state = 0;
    ActiveSnipers = t.state != 0;
  }
  ASSERT_EQ(t.state, 1);
  MaxSnipers = 0;  // nobody else comes up when he goes down
  bool known = false;
  for (uint8_t q : c.sequences)
    if (q && std::equal(t.sequence, t.sequence + kSequenceSteps, LayoutSequences[c.layout][q - 1]))
      known = true;
  EXPECT_TRUE(known) << "a sequence of his kind";
  EXPECT_NE(t.sequence[t.lastStep], 0);
  for (int i = t.lastStep + 1; i < kSequenceSteps; ++i) EXPECT_EQ(t.sequence[i], 0) << i;
  EXPECT_EQ(t.lastStep, t.hitStep) << "the last step is the hit image";
  // Frames from here: FrameCount counts on; a step on every third.
  std::vector<uint8_t> shown;
  FrameCount = 0;
  int frames = 0;
  while (t.state == 1 && frames < 100) {
    const uint8_t stepBefore = t.step;
    SniperFrame();
    ++frames;
    EXPECT_EQ(Screen(t.x, t.y), shownColour(t.sequence[stepBefore])) << "step " << int(stepBefore);
    EXPECT_EQ(Screen(t.x + 1, t.y + 1), shownColour(t.sequence[stepBefore]));
    shown.push_back(stepBefore);
  }
  EXPECT_EQ(t.state, 0);
  EXPECT_EQ(ActiveSnipers, 0);
  EXPECT_EQ(frames, 3 * t.lastStep) << "one step each third frame, down at the last";
  EXPECT_EQ(shown.back(), t.lastStep - 1) << "the hit image is never shown unhit";
  EXPECT_EQ(EffectsPlayed(EffectRifle), 1) << "he fired once";
  SniperFrame();
  EXPECT_EQ(Screen(t.x, t.y), 5) << "hidden again";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SniperRise,
    ::testing::Values(RiseCase{"Town_Window", 1, 3, {1, 2}}, RiseCase{"Town_Doorway", 1, 9, {3, 0}},
                      RiseCase{"Market_Window", 2, 7, {1, 2}},
                      RiseCase{"Market_Doorway", 2, 11, {3, 0}},
                      RiseCase{"Camp_Window", 3, 2, {1, 2}}, RiseCase{"Camp_Doorway", 3, 7, {3, 0}},
                      RiseCase{"Camp_Foxhole", 3, 8, {4, 0}},
                      RiseCase{"Barracks_Window", 4, 5, {1, 2}}),
    [](const ::testing::TestParamInfo<RiseCase>& info) { return std::string(info.param.name); });

namespace {

// A sniper of target 1 just up with sequence 1, the frame counter on a step.
void RaiseFirst() {
  TargetRecord& t = Targets[1];
  std::copy(LayoutSequencesNow[0], LayoutSequencesNow[0] + kSequenceSteps, t.sequence);
  t.lastStep = 11;
  t.step = 0;
  t.state = 1;
  ActiveSnipers = 1;
  MaxSnipers = 1;
  FrameCount = 0;
}

}  // namespace

TEST_F(CombatTest, SniperFiresAsStepSixBeginsAndMayKillAMan) {
  Start(kLayoutMission[1]);
  RaiseFirst();
  KillOdds = 1;  // every shot kills
  TroopLanes[1] = {3, 100};
  TroopLanes[3] = {2, 50};
  for (int s = 1; s <= 5; ++s) {
    for (int f = 0; f < 3; ++f) SniperFrame();
    EXPECT_EQ(Targets[1].step, s);
    EXPECT_EQ(EffectsPlayed(EffectRifle), 0);
  }
  FrameCount = 2;
  SniperFrame();  // step 6
  EXPECT_EQ(EffectsPlayed(EffectRifle), 1);
  const bool nearFell = TroopLanes[1].frame == kFallFrame, farFell = TroopLanes[3].frame == kFallFrame;
  EXPECT_TRUE(nearFell != farFell) << "one man of the two";
  EXPECT_EQ(TroopLanes[2].frame, kLaneEmpty) << "never an empty lane";
}

TEST_F(CombatTest, SniperShotWithNobodyOnTheFieldHitsNobody) {
  Start(kLayoutMission[1]);
  RaiseFirst();
  KillOdds = 1;
  Targets[1].step = 5;
  FrameCount = 2;
  SniperFrame();
  EXPECT_EQ(EffectsPlayed(EffectRifle), 1);
  for (int p = 1; p <= 3; ++p) EXPECT_GE(TroopLanes[p].frame, kLaneEmpty);
}

TEST_F(CombatTest, SniperHitBeforeStepSixNeverFiresAndGoesDownWithinThreeFrames) {
  Start(kLayoutMission[3]);
  RaiseFirst();
  MaxSnipers = 0;
  Targets[1].step = 5;
  FrameCount = 1;
  SightX = int16_t(Targets[1].x + 10);
  SightY = int16_t(Targets[1].y + 10);
  BurstLeft = 1;
  FireShot(false);
  ASSERT_EQ(Targets[1].state, 2);
  EXPECT_EQ(Targets[1].step, 11);
  int frames = 0;
  while (Targets[1].state != 0 && frames < 10) {
    SniperFrame();
    ++frames;
  }
  EXPECT_LE(frames, 3);
  EXPECT_EQ(ActiveSnipers, 0);
  EXPECT_EQ(EffectsPlayed(EffectRifle), 0);
}
