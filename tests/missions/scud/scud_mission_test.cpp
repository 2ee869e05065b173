// The whole mission: results, attract mode and a played practice mission.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "globals.h"
#include "input_sound/input.h"
#include "missions/mission_kind.h"
#include "missions/mission_steps.h"
#include "data/missions.h"
#include "missions/scud/scud.h"
#include "missions/scud/scud_fixture.h"
#include "platform/backend/headless.h"
#include "platform/dos/keyboard.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "services/pause.h"
#include "services/tally.h"

using namespace scud;

struct ResultCase {
  uint8_t mission;
  int16_t performance;
  uint16_t jets, choppers, scuds;
  uint16_t points, bonus;
};

// Points are 100 for each Scud, 500 for each jet and 300 for each chopper: the first case gives
// 1000 + 500 + 600 = 2100. The bonus is the performance above 50 times a rate that rises with the
// mission: 23 * 150 = 3450 for mission 12 at 73, and nothing at 50 or below.
TEST_F(ScudTest, PointsBonusAndCountersForTheTally) {
  const ResultCase cases[] = {
      {3, 100, 1, 2, 10, 2100, 2500},  {39, 100, 0, 0, 0, 0, 20000},
      {39, 49, 0, 0, 3, 300, 0},       {3, 50, 0, 0, 0, 0, 0},
      {12, 73, 0, 1, 0, 300, 3450},    {27, 51, 2, 0, 0, 1000, 300},
      {32, 80, 0, 0, 150, 15000, 10500},
  };
  for (const ResultCase& c : cases) {
    Start(c.mission);
    Performance = c.performance;
    JetsShot = c.jets;
    // The numbers that appeared differ from the numbers shot, so counters stored in swapped places
    // would fail the check.
    JetsAppeared = uint16_t(c.jets + 3);
    ChoppersShot = c.choppers;
    ChoppersAppeared = uint16_t(c.choppers + 1);
    ScudsDestroyed = c.scuds;
    SetScudResults(c.mission);
    EXPECT_EQ(MissionPoints, c.points) << int(c.mission);
    EXPECT_EQ(MissionBonusFor(Performance, c.mission), c.bonus)
        << int(c.mission) << " at " << c.performance;
    const int16_t counters[6] = {int16_t(c.scuds), ScudTotal, int16_t(c.choppers),
                                 int16_t(c.choppers + 1), int16_t(c.jets),
                                 int16_t(c.jets + 3)};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TallyCounters[i], counters[i]) << i;
    Finish();
  }
}

TEST_F(ScudTest, AttractModeShowsTheCaptionAndNoCrosshair) {
  AttractRunning = true;
  Start(6);
  int sky = 0;
  // Only the 152 rows above the town strip are compared. The caption belongs to BackBuffer itself,
  // so TrailPixels below does not count it, while a crosshair drawn on the screen would be
  // counted.
  for (int i = 0; i < 152 * 320; ++i) sky += BackBuffer[i] != BackgroundBuffer[i];
  EXPECT_GT(sky, 200) << "two caption lines in BackBuffer";
  QuietSky();
  HeadlessMouseMove(150, 90);
  for (int i = 0; i < 5; ++i) ScudFrame();
  EXPECT_EQ(CampaignStatus, Playing);
  EXPECT_EQ(TrailPixels(), 0) << "no crosshair drawn";
  AttractRunning = false;
}

// The time limits follow the scripts. The button ends the demonstration at about 3 seconds; the
// key at 3 seconds only opens the pause box, and the second key comes a second later, hence the
// lower limit of 3.9.
TEST_F(ScudTest, AttractModeEndsOnAButtonAKeyOrTheIdleTimeOut) {
  const AttractCase cases[] = {
      {"button", "wait 3000\npress left\nwait 200\nrelease left\n", false, 2.5, 4.5, ' '},
      // The pause box holds the demonstration until the second key.
      {"key, then the pause box", "wait 3000\nkey a\nwait 1000\nkey b\n", false, 3.9, 5.5, 'a'},
      {"idle time-out", "", true, 11.5, 14.5, ' '},
  };
  for (const AttractCase& c : cases) {
    SetUpAttract(c.script);
    ExpectAttractEnded(c, SecondsTaken([] { PlayScudMission(9); }));
    AttractRunning = false;
  }
}

namespace {

// A player who watches the sky: it aims at the lowest Scud (or a chopper
// that still carries its bomb) where it will be when the Patriot bursts.
struct Aim {
  int16_t x, y;
};

int16_t Clamp(int v, int lo, int hi) { return int16_t(std::min(std::max(v, lo), hi)); }

// Index 0 of targeted stands for the chopper, the others for the Scud slots; a count above 0 means
// a shot is already on its way. The lowest free Scud goes first, and the chopper is considered
// only when there is none. On false nothing is marked, so the same target can be tried again next
// frame.
bool ChooseAim(Aim* aim, int targeted[kSlots + 1]) {
  int best = 0;
  for (int s = 1; s <= ScudSlots; ++s) {
    const MissileRecord& m = ScudSlotTable[s];
    if (m.state != 1 || targeted[s] > 0 || m.y < 12) continue;
    if (!best || m.y > ScudSlotTable[best].y) best = s;
  }
  int16_t rx, ry, ax, ay;
  if (best) {
    const MissileRecord& m = ScudSlotTable[best];
    // Half of the 16 x 12 Scud image, so the aim starts from its middle; the chopper's 20 and 6
    // are half of its 40 x 12.
    rx = int16_t(m.x + 8);
    ry = int16_t(m.y + 6);
    ax = int16_t(-m.a);
    ay = m.b;
  } else if (Chopper.state == 1 && !Chopper.dropped && targeted[0] == 0) {
    rx = int16_t(Chopper.x + 20);
    ry = int16_t(Chopper.y + 6);
    ax = 2;
    ay = 0;
  } else {
    return false;
  }
  // Flight of b + 1 frames, one frame to launch and two to the large burst.
  int tx = rx, ty = ry;
  // The flight time depends on the aim point and the aim point on the flight time, so the two are
  // worked out in turn. A chopper with its middle at (100, 66) gives b = 2 + 1 + 3 = 6 and tx =
  // 100 + 2 * 9 = 118; the next round gives 6 again.
  for (int i = 0; i < 4; ++i) {
    const int b = 2 + Clamp(tx, 32, 310) / 64 + (156 - Clamp(ty, 14, 144)) / 24;
    tx = rx + ax * (b + 3);
    ty = ry + ay * (b + 3);
  }
  // A target that will be below or left of the crosshair's range is given up, since clamping the
  // aim would send the Patriot to a place the target is not.
  if (ty > 144 || tx < 32) return false;
  aim->x = Clamp(tx, 32, 310);
  aim->y = Clamp(ty, 14, 144);
  if (best) {
    // Thirty frames leave time for the Patriot to burst; a target that survives can then be chosen
    // again.
    targeted[best] = 30;
  } else {
    targeted[0] = 30;
  }
  return true;
}

}  // namespace

TEST_F(ScudTest, PracticeMissionPlayedToItsTallyKeepsTheTownAndLeavesNoTrail) {
  // Clicks every second keep the tally moving once the play is over.
  std::string script = "wait 150000\n";
  for (int i = 0; i < 120; ++i) script += "click left\nwait 950\n";
  RestartWithScript(script);
  Score = 0;
  Start(3);
  // The same limits as the clamps in ChooseAim, so the mouse can reach each point it picks.
  MouseSetLimits(32, 14, 310, 144);
  int targeted[kSlots + 1] = {};
  int frames = 0;
  bool released = true;
  // The frame limit turns a mission that never ends into a failed check instead of a hang.
  while (CampaignStatus == Playing && frames < 20000) {
    for (int& t : targeted) t = std::max(0, t - 1);
    Aim aim;
    // The button is let go in a frame of its own, so each shot is a new press and at most one is
    // fired every two frames.
    if (!released) {
      HeadlessMouseButton(1, false);
      released = true;
    } else if (ChooseAim(&aim, targeted)) {
      HeadlessMouseMove(aim.x, aim.y);
      HeadlessMouseButton(1, true);
      released = false;
    }
    ScudFrame();
    CheckPause();
    ++frames;
    // SCUD_SHOTS=DIR keeps a few frames to look at.
    if (std::getenv("SCUD_SHOTS") && frames % 100 == 0 && frames <= 600) {
      WriteScreenPng(std::string(std::getenv("SCUD_SHOTS")) + "/scud_" + std::to_string(frames) + ".png");
    }
  }
  ASSERT_EQ(CampaignStatus, MissionOver);
  EXPECT_GT(frames, 300) << "thirty Scuds take a while";
  EXPECT_EQ(ScudsFinished, ScudTotal);
  EXPECT_GT(Performance, 50) << "the town held";
  EXPECT_GT(ScudsDestroyed, ScudTotal / 2);
  // The last frame: nothing but the crosshair differs from the clean town.
  const int cross = TrailPixelsIn(CrosshairX - 1, CrosshairY - 1, CrosshairX + 2, CrosshairY + 1);
  EXPECT_LE(cross, 8);
  // Equal counts mean that no pixel outside the crosshair's box differs from BackBuffer.
  EXPECT_EQ(TrailPixels(), cross) << "no trail of any moving thing";
  const char* keep = std::getenv("SCUD_SHOTS");
  if (keep) WriteScreenPng(std::string(keep) + "/scud_end.png");
  // The results are set after the mission is freed, so Performance and the counts must outlive its
  // memory.
  Finish();
  SetScudResults(3);
  MissionBonus = MissionBonusFor(Performance, 3);
  const int32_t before = Score;
  ScoreTally(MissionPoints, MissionBonus, ScudKind, TallyCounters, 3);
  EXPECT_EQ(Score, before + MissionPoints + MissionBonus);
  EXPECT_EQ(TallyCounters[0], ScudsDestroyed);
  EXPECT_EQ(TallyCounters[1], 30);
}

TEST_F(ScudTest, QuittingFromThePauseBoxFreesEverythingAndShowsNoTally) {
  RestartWithScript("wait 3000\nkey esc\nwait 500\nkey esc\nwait 60000\n");
  MarkTally();
  // Measured after the restart and just before play, so that a difference afterwards comes from
  // the mission.
  const uint32_t freeBefore = HeapFreeBytes();
  DemoFlag = true;
  PlayScudMission(3);
  ExpectQuitLeavesNoTrace(freeBefore);
}
