// The briefing map shown before every mission: where the war has been,
// where it goes next, and what the coming mission holds.
#include <string>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "missions/mission_kind.h"
#include "data/missions.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"
#include "services/tally.h"
#include "shell/shell.h"

namespace {

constexpr uint8_t kMapPicture = 4;
constexpr int16_t kPromptX = 268;
constexpr int16_t kPanelTop = 178;

// The map under the blinking mark. Kept here rather than on the stack so
// that a program ended from inside the wait (a closed window) still holds
// it when the run time takes the heap back.
uint8_t* underMark = nullptr;
uint32_t underMarkSize = 0;

void Label(int16_t x, int16_t y, const std::string& label, int16_t figure) {
  DrawText(x, y, label + IntToText(figure), VideoMemory(), false);
}

// The panel of the mission's kind: its name, then its figures as the
// mission's own set-up works them out.
void DrawPanel(uint8_t mission) {
  const MissionKind* kind = MissionKindOfMission(mission);
  if (kind == nullptr) return;
  uint8_t* screen = VideoMemory();
  DrawText(2, kPanelTop, std::string("Mission Type: ") + kind->name, screen, false);
  const KindEntry* entry = KindEntryOf(kind->kind);
  const BriefingFigures figures = entry->figures(mission);
  for (int i = 0; i < 3; ++i) {
    const BriefingFigure& f = kind->panel[i];
    if (f.label != nullptr) Label(f.x, f.y, f.label, figures.value[i]);
  }
  if (entry->drawBriefingExtras != nullptr) entry->drawBriefingExtras(screen);
}

}  // namespace

void ShowBriefing(uint8_t mission) {
  if (mission < 1 || mission > kMissionCount) return;
  const MissionRecord& row = MissionTable[mission];
  uint8_t* screen = VideoMemory();

  BlackPalette();
  ShowFullScreen(kMapPicture);

  DrawText(2, 168, IntToText(mission) + ". " + row.location, screen, false);
  DrawText(kPromptX, 18, "Click", screen, true);
  DrawText(kPromptX, 28, "Mouse", screen, true);
  DrawText(kPromptX, 38, "to", screen, true);
  DrawText(kPromptX, 48, "Begin!", screen, true);
  DrawPanel(mission);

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
