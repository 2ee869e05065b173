// The briefing map shown before every mission: where the war has been,
// where it goes next, and what the coming mission holds.
#include <string>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "missions/missions.h"
#include "platform/video.h"
#include "services/memory.h"
#include "services/tally.h"
#include "shell/shell.h"

namespace {

constexpr uint8_t kMapPicture = 4;
constexpr int16_t kPromptX = 268;
constexpr int16_t kPanelTop = 178;
constexpr int16_t kPanelBottom = 188;

// The map under the blinking mark. Kept here rather than on the stack so
// that a program ended from inside the wait (a closed window) still holds
// it when the run time takes the heap back.
uint8_t* underMark = nullptr;
uint32_t underMarkSize = 0;

void Label(int16_t x, int16_t y, const std::string& label, int16_t figure) {
  DrawText(x, y, label + IntToText(figure), VideoMemory(), false);
}

void DrawPanel(const MissionRecord& row) {
  // Figures are worked in 16 bits from the unsigned parameter bytes.
  const int16_t p0 = row.params[0], p1 = row.params[1], p2 = row.params[2],
                p3 = row.params[3];
  const int16_t d = Difficulty;
  uint8_t* screen = VideoMemory();
  switch (row.missionType) {
    case CombatKind:
      DrawText(2, kPanelTop, "Mission Type: Combat", screen, false);
      Label(2, kPanelBottom, "Target Density: ", p0 + (d == 2 ? 1 : d == 3 ? 2 : 0));
      Label(182, kPanelTop, "Troop Size: ", p1);
      break;
    case ScudKind:
      DrawText(2, kPanelTop, "Mission Type: Scuds", screen, false);
      Label(2, kPanelBottom, "Patriot Density: ", p2);
      Label(182, kPanelTop, "Scuds: ", d == 3 ? p1 + p1 / 2 : p1);
      Label(182, kPanelBottom, "Scud Density: ", p0 + d - (d == 3 ? 1 : 0));
      break;
    case TomahawkKind: {
      DrawText(2, kPanelTop, "Mission Type: Tomahawk", screen, false);
      Label(2, kPanelBottom, "AA Fire Density: ", p1 + (d == 2 ? 10 : d == 3 ? 20 : 0));
      Label(182, kPanelTop, "Screens: ", p0);
      Label(182, kPanelBottom, "Hits Sustainable: ", p3 - (d > 0 ? 3 : 0));
      DrawText(kPromptX, 68, "Targets:", screen, true);
      // Chemical plant, small headquarters, palace, mobile launcher.
      struct Target {
        uint8_t entry;
        int16_t x, y;
      };
      constexpr Target kTargets[4] = {{9, 232, 80}, {13, 278, 87}, {15, 242, 108}, {19, 260, 146}};
      for (const Target& t : kTargets)
        DrawSprite(t.x, t.y, SpriteBank1 + SpriteIndex1[t.entry], screen, false);
      break;
    }
    case TankKind:
      DrawText(2, kPanelTop, "Mission Type: Tanks", screen, false);
      Label(2, kPanelBottom, "Enemy Trucks: ", p2);
      Label(172, kPanelTop, "Your Fire Density: ", p0 - (d > 0 ? 1 : 0));
      Label(172, kPanelBottom, "Enemy Fire Density: ", p1 + (d == 2 ? 1 : d == 3 ? 3 : 0));
      break;
    default:
      break;
  }
}

}  // namespace

void ShowBriefing(uint8_t mission) {
  if (mission < 1 || mission > kMissionCount) return;
  const MissionRecord& row = MissionTable[mission];
  uint8_t* screen = VideoMemory();

  BlackPalette();
  uint8_t* picture = nullptr;
  AllocChecked(picture, 64006);
  LoadFullScreen(kMapPicture, picture);
  PutScreenBlock(0, 0, picture);
  FreeMem(picture, 64006);

  DrawText(2, 168, IntToText(mission) + ". " + row.location, screen, false);
  DrawText(kPromptX, 18, "Click", screen, true);
  DrawText(kPromptX, 28, "Mouse", screen, true);
  DrawText(kPromptX, 38, "to", screen, true);
  DrawText(kPromptX, 48, "Begin!", screen, true);
  DrawPanel(row);

  // Flags stand on every mission before this one in the table, won or not:
  // a warped or resumed campaign shows them all.
  for (uint8_t k = 1; k < mission; ++k)
    DrawSprite(MissionTable[k].mapX, MissionTable[k].mapY - 4, FlagSprite, screen, false);

  const int16_t markX = row.mapX - 9, markY = row.mapY - 7;
  GetScreenBlock(underMark, markX, markY, row.mapX + 8, row.mapY + 7, underMarkSize);

  FadeIn(Palette, 15, 10);
  ResetIdleTimer();
  FlushKeyboard();
  WaitMouseRelease();  // a button still held from the last screen must not skip this one
  IdleLimit = 255;

  bool markShown = false;
  int lastHalf = -1;  // the first reading counts as a change: the mark shows at once
  for (;;) {
    int16_t x, y;
    uint16_t buttons = MouseRead(x, y);
    TickIdleTimer();
    uint8_t half = ClockHalves();
    if (half != lastHalf) {
      markShown = !markShown;
      if (markShown)
        DrawSprite(markX, markY, MarkerSprite, screen, false);
      else
        PutScreenBlock(markX, markY, underMark);
      lastHalf = half;
    }
    if (KeyPressed() || buttons != 0 || DemoFlag) break;
  }

  FadeOut(Palette, 15, 10);
  FreeMem(underMark, underMarkSize);
  FlushKeyboard();
  WaitMouseRelease();
}
