// Whole Tank missions played on the real data set: the player's tank is
// found by the truck's shells through the colours it is drawn in.
#include <algorithm>
#include <chrono>
#include <string>

#include "globals.h"
#include "input_sound/sound_driver.h"
#include "missions/tank/tank.h"
#include "missions/tank/tank_fixture.h"
#include "platform/backend/headless.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"

using namespace tank;

namespace {

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec / 1e9;
}

int SongsStarted() {
  int n = 0;
  for (const SoundCallRecord& r : SoundServiceLog()) n += r.function == kSndPlaySong;
  return n;
}

}  // namespace

// Left alone the tank is shot to pieces; Esc in the pause box during the
// second battle quits: no tally, the memory back, the screen faded out.
TEST_F(TankTest, QuittingDuringTheSecondBattleShowsNoTally) {
  RestartWithScript("wait 30000\nkey esc\nwait 500\nkey esc\nwait 60000\n");
  MusicOn = 1;
  MarkTally();
  Performance = 42;
  Score = 1234;
  DemoFlag = true;
  const uint32_t freeBefore = HeapFreeBytes();
  PlayTankMission(37);
  ExpectQuitLeavesNoTrace(freeBefore);
  EXPECT_EQ(TrucksFought, 1) << "the quit came in the second battle";
  EXPECT_EQ(Performance, 42);
  EXPECT_EQ(Score, 1234);
  EXPECT_EQ(SongsStarted(), 1) << "the mission's song";
}

// Five battles lost by a player who never fires, then the tally.
TEST_F(TankTest, FiveTruckMissionRunsHeadlessInWellUnderASecond) {
  std::string script = "wait 400000\n";
  for (int i = 0; i < 40; ++i) script += "click left\nwait 500\n";
  RestartWithScript(script);
  Score = 100;
  // The game thread's own processor time: the other tests running beside
  // this one do not count against it.
  const double start = ThreadSeconds();
  PlayTankMission(13);
  const double seconds = ThreadSeconds() - start;
  ASSERT_EQ(TrucksTotal, 5);
  EXPECT_EQ(CampaignStatus, MissionOver);
  EXPECT_EQ(TrucksFought, 5);
  EXPECT_EQ(TrucksDestroyed, 0);
  EXPECT_EQ(Performance, 0);
  EXPECT_EQ(TallyCounters[2], 5) << "five tanks lost";
  EXPECT_EQ(Score, 100 + 500 * TransportersDestroyed);
  EXPECT_LT(seconds, 1.0);
  RecordProperty("wall_seconds", std::to_string(seconds));
}

// Everything drawn straight onto the sky is wiped again: after every frame
// of a busy mission the sky is BackBuffer's but for what flies there now.
TEST_F(TankTest, BattlesLeaveNoTrailInTheSky) {
  Start(7);
  ChopperOdds = 1;
  const uint8_t* video = VideoMemory();
  int frames = 0, busiest = 0, battles = 1;
  while (frames < 3000) {
    if (frames % 3 == 0) HeadlessMouseButton(1, frames % 6 == 0);
    if (frames % 40 == 0) {
      HeadlessMouseButton(2, true);
      HeadlessMouseButton(2, false);
    }
    HeadlessMouseMove(20 + frames % 80, 100);
    RunTankFrame();
    ++frames;
    std::vector<uint8_t> flying(64000, 0);
    auto mark = [&](int x, int y, int w, int h) {
      for (int r = y; r < y + h; ++r)
        for (int c = x; c < x + w; ++c)
          if (r >= 0 && r < 200 && c >= 0 && c < 320) flying[r * 320 + c] = 1;
    };
    int now = 0;
    for (int s = 1; s <= kShellSlots; ++s) {
      if (EnemyShells[s].state == 1) mark(EnemyShells[s].x, EnemyShells[s].y, 2, 1), ++now;
      if (PlayerShells[s].state == 1) mark(PlayerShells[s].x, PlayerShells[s].y, 2, 1), ++now;
    }
    if (MissileState == 1) mark(MissileX, MissileY, 2, 2), ++now;
    if (BombState == 1) mark(BombX, BombY, 4, 2), ++now;
    busiest = std::max(busiest, now);
    int trail = 0;
    for (int i = 16 * 320; i < kStripTop * 320; ++i) trail += !flying[i] && video[i] != BackBuffer[i];
    ASSERT_EQ(trail, 0) << "frame " << frames << ", battle " << battles;
    if (CampaignStatus != Playing) {
      CampaignStatus = MissionOver;
      EndTankBattle();
      if (CampaignStatus != Playing) break;
      ShowTankBattleScreen();
      StartTankBattle();
      ChopperOdds = 1;
      ++battles;
    }
  }
  EXPECT_GT(busiest, 8) << "shells, missiles and bombs were flying";
  EXPECT_GE(battles, 2);
}
