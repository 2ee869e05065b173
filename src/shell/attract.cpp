// Attract mode: what the game shows of itself while nobody plays.
#include "frontend/screens.h"
#include "globals.h"
#include "input_sound/input.h"
#include "missions/mission_kind.h"
#include "data/missions.h"
#include "shell/shell.h"

namespace {

bool IsKind(int16_t m, uint8_t kind) {
  return m >= 1 && m <= kMissionCount && MissionTable[m].missionType == kind;
}

}  // namespace

// A mission of the kind, drawn fairly from the early part of the war.
uint8_t DrawDemoMission(uint8_t kind, int16_t highest) {
  for (int tries = 0; tries < 10000; ++tries) {
    int16_t m;
    RandomRange(m, 1, highest);
    if (IsKind(m, kind)) return static_cast<uint8_t>(m);
  }
  // Only a generator stuck on one value gets here; the demo must not hang.
  for (int16_t m = 1; m <= highest; ++m)
    if (IsKind(m, kind)) return static_cast<uint8_t>(m);
  return 1;
}

void AttractMode() {
  AttractRunning = true;
  do {
    IdleLimit = 12;
    // The numbers are drawn even when a demonstration is then skipped.
    for (const MissionKind& kind : MissionKinds) {
      const uint8_t m = DrawDemoMission(kind.kind, kind.demoRange);
      if (DemoFlag) KindEntryOf(kind.kind)->play(m);
    }
    if (DemoFlag) ShowHallOfFame(15);
    FlushKeyboard();
    if (DemoFlag) ShowWarScreen(false);
    if (DemoFlag) ShowCredits();
  } while (DemoFlag);
  AttractRunning = false;
}
