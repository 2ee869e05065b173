#include "missions/placeholder.h"

#include <cstring>
#include <string>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "missions/mission_steps.h"
#include "platform/video.h"
#include "services/tally.h"

namespace {

uint8_t lastTick;

void PlaceholderFrame() {
  while (ClockTwentieths() == lastTick) {
  }
  lastTick = ClockTwentieths();
  int16_t x, y;
  uint16_t buttons = MouseRead(x, y);
  uint16_t leftReleases, rightReleases;
  MouseReleaseInfo(0, leftReleases, x, y);
  MouseReleaseInfo(1, rightReleases, x, y);
  const bool clicked = buttons != 0 || leftReleases != 0 || rightReleases != 0;
  TickIdleTimer();
  if (AttractRunning) {
    if (clicked || KeyPressed()) {
      CampaignStatus = Quit;
      DemoFlag = false;  // the player is back: attract mode ends
    } else if (DemoFlag) {
      CampaignStatus = Quit;  // on to the next demonstration
    }
  } else if (clicked || DemoFlag) {
    CampaignStatus = MissionOver;
  }
}

void SettlePlaceholder(uint8_t) {
  Performance = 100;
  MissionPoints = 0;
  for (int16_t& c : TallyCounters) c = 0;
}

}  // namespace

void PlayPlaceholderMission(uint8_t mission, uint8_t kind, const char* kindName) {
  StartMissionSong(mission);
  CampaignStatus = Playing;

  BlackPalette();
  DrawBox(0, 0, 319, 199, 0, true);
  uint8_t* screen = VideoMemory();
  DrawText(160, 84, std::string(kindName) + " mission " + IntToText(mission), screen, true);
  DrawText(160, 100, "is not yet in this build.", screen, true);
  std::memcpy(Palette, BasePalette, sizeof Palette);
  FadeIn(Palette, 15, 10);

  // About three seconds on its own; attract mode keeps its own limit.
  if (!AttractRunning) IdleLimit = 3;
  ResetIdleTimer();
  // A quick click can fall between two frames' readings: the driver's
  // release counts catch it. Clear what earlier screens left in them.
  uint16_t releases;
  int16_t x, y;
  MouseReleaseInfo(0, releases, x, y);
  MouseReleaseInfo(1, releases, x, y);
  lastTick = ClockTwentieths();
  PlayFramesWhilePlaying(PlaceholderFrame);
  EndMission(mission, SettlePlaceholder);
}
