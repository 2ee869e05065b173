// Practice's Tomahawks quadrant played from the menu to the tally: the first
// missile flies over the first screen into the second and dives onto the
// target there; every later one dives as it leaves the launcher.
#include <string>

#include "globals.h"
#include "missions/tomahawk/tomahawk_internal.h"
#include "shell/program_fixture.h"
#include "shell/shell.h"
#include "sprites_banks.h"

using namespace tomahawk;

namespace {

constexpr int kFrameMs = 55;        // the DOS clock's tick
constexpr int kFlightRow = 60;      // where the mouse holds the missile
constexpr int kMissileRow = 65;     // level within five rows of it
// From the briefing's click to the mission's first frame, the fades and
// the briefing's wait for the release included.
constexpr int kMissionStartMs = 1500;

// The first target of a screen of mission 5's layout, read as the mission
// reads it.
GroundObject FirstTarget(int screen) {
  const std::string file = ReadWholeFile("TRV2.DAT");
  for (int i = 0; i < kObjects; ++i) {
    const size_t at = kLayoutsAt + kScreenBytes * (screen - 1) + kGroundObjectBytes * i;
    const GroundObject e = ReadGroundObject(reinterpret_cast<const uint8_t*>(file.data()) + at);
    if (IsTargetKind(e.kind)) return e;
  }
  return {};
}

}  // namespace

TEST_F(ProgramTest, PracticeTomahawkFliesIntoTheSecondScreenAndDivesOntoItsTarget) {
  const GroundObject target = FirstTarget(2);
  ASSERT_NE(target.kind, 0);
  const int centre = target.x + BuildingSize(target.kind).width / 2;
  // Speed 2: screen 1 from x 96 takes 107 frames, then x = 2 (m + 1) in
  // the m-th frame of screen 2; the dive from row 65 takes 39 frames.
  const int diveFrames = (181 - kMissileRow + 2) / 3;
  const int frames = 107 + (centre - 2 * diveFrames) / 2;
  const int diveAt = kMissionStartMs + frames * kFrameMs;
  std::string script = "wait 300\nmove 200 160\nwait 50\nclick left\nwait 2000\n";
  script += "move 200 " + std::to_string(kFlightRow) + "\nclick left\n";
  script += "wait " + std::to_string(diveAt) + "\nclick left\n";
  // Later missiles dive at once; the clicks go on through the tally.
  for (int i = 0; i < 60; ++i) script += "wait 1500\nclick left\n";
  script += "wait 5000\n";
  SaveFile save;
  save.difficulty = 0;
  Start(script, 2, save);
  ASSERT_FALSE(Halted(RunPractice));
  EXPECT_EQ(RunNumber, TargetTotal + 1) << "every missile flew";
  // The target on screen 2 took the dive.
  int hit = 0;
  for (int i = 1; i <= kObjects; ++i)
    if (TomahawkLayout[2][i].kind == target.kind && TomahawkLayout[2][i].x == target.x) hit = i;
  ASSERT_NE(hit, 0);
  EXPECT_LT(TomahawkLayout[2][hit].health, 100);
  // The tally counted what the layout says and the score took it.
  int missed = 0, damaged = 0, destroyed = 0;
  for (int s = 1; s <= ScreenCount; ++s)
    for (int i = 1; i <= kObjects; ++i) {
      const GroundObject& e = TomahawkLayout[s][i];
      if (!IsTargetKind(e.kind)) continue;
      if (e.health == 0) {
        ++destroyed;
      } else if (e.health < 100) {
        ++damaged;
      } else {
        ++missed;
      }
    }
  EXPECT_EQ(TallyCounters[0], missed);
  EXPECT_EQ(TallyCounters[1], damaged);
  EXPECT_EQ(TallyCounters[2], destroyed);
  EXPECT_GE(damaged + destroyed, 1);
  EXPECT_EQ(MissionPoints, 250 * damaged + 1000 * destroyed);
  EXPECT_EQ(Score, int32_t(MissionPoints) + int32_t(MissionBonus));
  EXPECT_FALSE(PracticeFlag);
}
