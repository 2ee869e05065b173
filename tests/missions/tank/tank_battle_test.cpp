// Whole Tank missions played on the real data set: the player's tank is
// found by the truck's shells through the colours it is drawn in.
#include <algorithm>
#include <chrono>
#include <string>

#include "globals.h"
#include "input_sound/sound_driver.h"
#include "missions/tank/tank.h"
#include "missions/tank/tank_fixture.h"
#include "platform/headless.h"
#include "platform/memory.h"
#include "platform/video.h"

using namespace tank;

namespace {

int SongsStarted() {
  int n = 0;
  for (const SoundCallRecord& r : SoundServiceLog()) n += r.function == kSndPlaySong;
  return n;
}

}  // namespace

// Left alone the tank is shot to pieces; Esc in the pause box during the
// second battle quits: no tally, the memory back, the screen faded out.
TEST_F(TankTest, QuittingDuringTheSecondBattleShowsNoTally) {
  HeadlessOptions o = Options();
  o.script = "wait 30000\nkey esc\nwait 500\nkey esc\nwait 60000\n";
  Restart(o);
  SetUpGame();
  MusicOn = 1;
  for (int16_t& t : TallyCounters) t = -7;
  Performance = 42;
  Score = 1234;
  DemoFlag = true;
  const uint32_t freeBefore = HeapFreeBytes();
  PlayTankMission(37);
  EXPECT_EQ(CampaignStatus, Quit);
  EXPECT_EQ(TrucksFought, 1) << "the quit came in the second battle";
  EXPECT_EQ(HeapFreeBytes(), freeBefore);
  EXPECT_EQ(TallyCounters[0], -7) << "no tally";
  EXPECT_EQ(Performance, 42);
  EXPECT_EQ(Score, 1234);
  EXPECT_FALSE(DemoFlag);
  EXPECT_EQ(SongsStarted(), 1) << "the mission's song";
  const uint8_t* dac = DacEntries();
  EXPECT_EQ(std::count(dac, dac + 768, 0), 768) << "faded out";
}

// Five battles lost by a player who never fires, then the tally.
TEST_F(TankTest, FiveTruckMissionRunsHeadlessInWellUnderASecond) {
  std::string script = "wait 400000\n";
  for (int i = 0; i < 40; ++i) script += "click left\nwait 500\n";
  HeadlessOptions o = Options();
  o.script = script;
  Restart(o);
  SetUpGame();
  Score = 100;
  const auto start = std::chrono::steady_clock::now();
  PlayTankMission(13);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
