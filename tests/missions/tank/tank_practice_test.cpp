// The Tank mission inside the program: practice's Tanks quadrant played
// through the way a player plays it (the briefing, three battles fought
// with the mouse and both buttons, the tally), and attract mode's Tank
// demonstration interrupted by a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "globals.h"
#include "input_sound/sound_driver.h"
#include "graphics/images.h"
#include "input_sound/effects.h"
#include "missions/mission_steps.h"
#include "data/missions.h"
#include "missions/tank/tank_internal.h"
#include "platform/backend/headless.h"
#include "platform/dos/memory.h"
#include "platform/dos/video.h"
#include "services/fixture.h"
#include "shell/program_fixture.h"
#include "shell/shell.h"

using namespace tank;

namespace {

struct Shot {
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return rgb.data() + 3 * (y * 320 + x); }
};

Shot ReadShot(const std::string& path) {
  Shot s;
  int w = 0, h = 0;
  EXPECT_TRUE(ReadShotRgb(path, &s.rgb, &w, &h)) << path;
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
  if (s.rgb.size() != 64000u * 3) s.rgb.assign(64000 * 3, 0);
  return s;
}

// What the screen shows for each palette entry of the mission's backdrop,
// and the backdrop itself.
struct Backdrop {
  std::vector<std::vector<uint8_t>> shown;  // [entry] -> RGB
  std::vector<uint8_t> pixels;
};

Backdrop LoadMissionBackdrop(uint8_t mission) {
  Backdrop b;
  uint8_t* block = HeapGet(64006);
  LoadBackdrop(MissionTable[mission].params[7], block);
  b.pixels.assign(block + 4, block + 64004);
  HeapFree(block, 64006);
  for (int e = 0; e < 256; ++e) b.shown.push_back(ShownRgb(Palette + 3 * e));
  return b;
}

bool Shows(const Shot& shot, int x, int y, const Backdrop& b, uint8_t entry) {
  return std::memcmp(shot.At(x, y), b.shown[entry].data(), 3) == 0;
}

// True when the shot shows one of the ten pictures of the player's tank
// with its origin at (x, 167): nine in ten of its pixels, since a shell or
// a blast may cover some.
bool ShowsTankAt(const Shot& shot, int x, const Backdrop& b, const std::string& trv3) {
  for (int phase = 0; phase < 2; ++phase)
    for (int stage = 1; stage <= kStages; ++stage) {
      const uint8_t* sprite =
          reinterpret_cast<const uint8_t*>(trv3.data()) + kTankSpritesAt + TankImageOffsets[phase][stage];
      // Drawn over 0s and over 255s: where the two differ, or agree on a
      // colour that is neither, the sprite has a pixel.
      std::vector<uint8_t> over0(64000, 0), over255(64000, 255);
      DrawSpriteInto(over0, int16_t(x), kTankY, sprite);
      DrawSpriteInto(over255, int16_t(x), kTankY, sprite);
      int pixels = 0, shown = 0;
      for (int i = kStripTop * 320; i < 64000; ++i) {
        if (over0[i] == 0 && over255[i] == 255) continue;
        ++pixels;
        shown += Shows(shot, i % 320, i / 320, b, over0[i]);
      }
      if (pixels > 100 && shown * 10 >= pixels * 9) return true;
    }
  return false;
}

}  // namespace

TEST_F(ProgramTest, PracticeTanksFoughtWithMouseAndButtonsToTheTally) {
  std::string script =
      "wait 300\nmove 200 90\nwait 50\nclick left\n"  // the Tanks quadrant
      "wait 2000\nclick left\n"                       // the briefing
      "wait 1200\nshot start.png\n"
      "move 100 100\n";
  // Shells away while the tank drives to x 100, then back to fight from 40.
  for (int i = 0; i < 6; ++i) script += "click left\nwait 300\n";
  script += "shot moved.png\nmove 40 100\n";
  for (int i = 0; i < 500; ++i) {
    script += "click left\nwait 300\n";
    if (i % 10 == 9) script += "click right\n";
  }
  Start(script);
  ASSERT_FALSE(Halted(RunPractice)) << "the mission and its tally were over before the input";
  EXPECT_FALSE(PracticeFlag);
  EXPECT_EQ(CampaignStatus, MissionOver);
  EXPECT_EQ(TrucksFought, 3);
  EXPECT_GE(TrucksDestroyed, 1) << "a player who keeps firing wins a battle";

  // The score: 1000 a truck, 500 a transporter and mission 1's bonus.
  const int16_t performance = PercentOf(TrucksDestroyed, 3);
  EXPECT_EQ(Performance, performance);
  EXPECT_EQ(TallyCounters[0], TrucksDestroyed);
  EXPECT_EQ(TallyCounters[1], TransportersDestroyed);
  EXPECT_EQ(TallyCounters[2], 3 - TrucksDestroyed);
  EXPECT_EQ(Score, 1000 * TrucksDestroyed + 500 * TransportersDestroyed +
                       MissionBonusFor(performance, 1));

  // The hits were heard: shells on the truck, and the truck's on the tank.
  const std::vector<int> effects = EffectsPlayed();
  EXPECT_GT(std::count(effects.begin(), effects.end(), int(EffectThump)), 0);
  EXPECT_GT(std::count(effects.begin(), effects.end(), int(EffectArmourHit)), 0);

  const std::string trv3 = ReadWholeFile("TRV3.DAT");
  ASSERT_EQ(trv3.size(), kTrv3DatBytes);
  const Backdrop backdrop = LoadMissionBackdrop(1);
  // The battle opens with both bars full and the tank at x 40.
  const Shot start = ReadShot(PathOf("start.png"));
  for (int x = 3; x <= 82; ++x) {
    EXPECT_TRUE(Shows(start, x, 4, backdrop, 79)) << "the player's bar at " << x;
    EXPECT_TRUE(Shows(start, x, 12, backdrop, 53)) << "the truck's bar at " << x;
  }
  EXPECT_TRUE(Shows(start, 2, 2, backdrop, 25));
  EXPECT_TRUE(ShowsTankAt(start, 40, backdrop, trv3));
  // The tank drove after the mouse, and its shells are in the sky.
  const Shot moved = ReadShot(PathOf("moved.png"));
  EXPECT_TRUE(ShowsTankAt(moved, 100, backdrop, trv3));
  EXPECT_FALSE(ShowsTankAt(moved, 40, backdrop, trv3));
  int shells = 0, backdropYellow = 0;
  for (int y = 16; y < kStripTop; ++y)
    for (int x = 0; x < 320; ++x) {
      shells += Shows(moved, x, y, backdrop, 117);
      backdropYellow += backdrop.shown[backdrop.pixels[y * 320 + x]] == backdrop.shown[117];
    }
  EXPECT_EQ(backdropYellow, 0) << "the sky has no colour of its own like a shell's";
  EXPECT_GT(shells, 0) << "shells in the sky";
}

// The Combat demonstration comes first, about twelve seconds; a key during
// the Tank demonstration that follows opens the pause box, and any key
// there leaves attract mode before the Scud demonstration.
TEST_F(ProgramTest, KeyInTheTankDemonstrationPausesThenEndsAttractMode) {
  Start("wait 17000\nshot demo.png\nkey a\nwait 500\nshot paused.png\nkey b\nwait 60000\n");
  DemoFlag = true;
  TrucksTotal = 0;
  // The Scud demonstration would put up its playfield, its damage bar
  // framed in colour 28 where the Tank's bars are framed in 25.
  bool scudShown = false;
  HeadlessSetTicker([&scudShown](uint64_t) {
    const uint8_t* v = VideoMemory();
    scudShown = scudShown || (v[2 * 320 + 2] == 28 && v[2 * 320 + 54] == 28 &&
                              v[7 * 320 + 2] == 28 && v[7 * 320 + 54] == 28);
  });
  ASSERT_FALSE(Halted(AttractMode));
  HeadlessSetTicker(nullptr);
  EXPECT_LT(HeadlessNowMs() - kSetUpMs, 25000u) << "nothing after the Tank demonstration";
  EXPECT_FALSE(DemoFlag);
  EXPECT_FALSE(AttractRunning);
  EXPECT_GT(TrucksTotal, 0) << "the Tank demonstration was set up";
  EXPECT_EQ(CampaignStatus, Quit);
  EXPECT_FALSE(scudShown) << "the Scud demonstration never started";
  EXPECT_EQ(SoundCalls(kSndPlaySong), 0) << "the demonstrations keep the menu song";

  // On the screen: the demonstration with its full bars, then the box.
  int w = 0, h = 0;
  std::vector<uint8_t> demo, paused;
  ASSERT_TRUE(ReadShotRgb(PathOf("demo.png"), &demo, &w, &h));
  ASSERT_TRUE(ReadShotRgb(PathOf("paused.png"), &paused, &w, &h));
  auto at = [](const std::vector<uint8_t>& rgb, int x, int y) { return rgb.data() + 3 * (y * 320 + x); };
  EXPECT_EQ(std::memcmp(at(demo, 2, 2), at(demo, 83, 15), 3), 0) << "the bars' frames";
  EXPECT_NE(std::memcmp(at(demo, 40, 4), at(demo, 40, 12), 3), 0) << "a green and a red bar";
  EXPECT_EQ(std::memcmp(at(paused, 40, 4), at(demo, 40, 4), 3), 0) << "the bars stay under the box";
  int changed = 0;
  for (int y = 63; y <= 106; ++y)
    for (int x = 63; x <= 256; ++x) changed += std::memcmp(at(paused, x, y), at(demo, x, y), 3) != 0;
  EXPECT_GT(changed, 8000) << "the pause box covers the sky";
}
