#include "missions/placeholder.h"

#include <cstring>
#include <string>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "missions/missions.h"
#include "platform/video.h"
#include "services/pause.h"
#include "services/tally.h"

void PlayPlaceholderMission(uint8_t mission, uint8_t kind, const char* kindName) {
  if (!AttractRunning) {
    LoadSong(static_cast<uint8_t>((mission + 1) % 4 + 1));
    PlaySong();
  }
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
  uint8_t lastTick = ClockTwentieths();
  while (CampaignStatus == Playing) {
    while (ClockTwentieths() == lastTick) {
    }
    lastTick = ClockTwentieths();
    int16_t x, y;
    uint16_t buttons = MouseRead(x, y);
    TickIdleTimer();
    if (AttractRunning) {
      if (buttons != 0 || KeyPressed()) {
        CampaignStatus = Quit;
        DemoFlag = false;  // the player is back: attract mode ends
      } else if (DemoFlag) {
        CampaignStatus = Quit;  // on to the next demonstration
      }
    } else if (buttons != 0 || DemoFlag) {
      CampaignStatus = MissionOver;
    }
    CheckPause();
  }

  if (CampaignStatus != Quit && !AttractRunning) {
    Performance = 100;
    MissionPoints = 0;
    MissionBonus = static_cast<uint16_t>((Performance - 50) * 50 * ((mission - 1) / 5 + 1));
    for (int16_t& c : TallyCounters) c = 0;
    ScoreTally(MissionPoints, MissionBonus, kind, TallyCounters, mission);
  }
  FadeOut(Palette, 15, 10);
  if (!AttractRunning) DemoFlag = false;
}
