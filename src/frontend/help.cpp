// The help tutorial: thirty-five illustrated pages, the briefing map and
// each mission kind explained over a picture of it, arrows aimed at what
// the text talks about.
#include "frontend/help.h"

#include "data/sprite_tables.h"
#include "frontend/screens.h"
#include "globals.h"
#include "graphics/display.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"
#include "data/missions.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"

namespace {

constexpr uint8_t kIdleLimit = 30;
constexpr int16_t kPromptRow = 188;
constexpr uint8_t kMapFlags = 15;  // the flags of page 3: missions 1..15

void DrawPageText(const HelpPage& page) {
  uint8_t* screen = VideoMemory();
  for (int i = 0; i < page.lineCount; ++i) {
    const HelpLine& line = page.lines[i];
    DrawText(line.x, line.y, line.text, screen, line.centred);
  }
  for (const HelpArrow& arrow : page.arrows)
    if (arrow.type != 0) DrawHelpArrow(arrow.type, arrow.x, arrow.y);
}

// Page 31: the four kinds of target on a plain panel over the picture.
void DrawTargetsPanel() {
  DrawBox(kTargetsPanelX1, kTargetsPanelY1, kTargetsPanelX2, kTargetsPanelY2, kTargetsPanelColour,
          true);
  DrawTargetKinds(kHelpTargets, VideoMemory());
}

void ShowPicture(uint8_t picture) {
  LoadFullScreen(picture, BackgroundBlock);
  PutScreenBlock(0, 0, BackgroundBlock);
}

// Pages 4..34: the first page of a section brings its picture in with a
// fade; the others put the picture back under new text. The last page of a
// section fades out whatever the answer; the others only when leaving.
bool ShowMissionPage(int number) {
  const HelpPage& page = HelpPages[number];
  if (page.sectionStart) {
    ShowPicture(page.picture);
    FadeIn(Palette, 10, 5);
  } else if (number == kTargetsPage) {
    DrawTargetsPanel();
  } else {
    PutScreenBlock(0, 0, BackgroundBlock);
  }
  DrawPageText(page);
  const bool goOn = WaitHelpPage(kIdleLimit, EffectClick);
  if (!goOn || page.sectionEnd) FadeOut(Palette, 10, 5);
  return goOn;
}

bool ShowTextPage(int number, bool prompt) {
  const HelpPage& page = HelpPages[number];
  ShowPicture(page.picture);
  if (number == kMapPage) {
    for (uint8_t k = 1; k <= kMapFlags; ++k)
      DrawSprite(MissionTable[k].mapX, int16_t(MissionTable[k].mapY - 4), FlagSprite,
                 VideoMemory(), false);
  }
  DrawPageText(page);
  FadeIn(Palette, 10, 5);
  if (prompt) DrawClickPrompt(kPromptRow);
  const bool goOn = WaitHelpPage(kIdleLimit, EffectClick);
  FadeOut(Palette, 10, 5);
  return goOn;
}

}  // namespace

void DrawHelpArrow(uint8_t type, int16_t x, int16_t y) {
  if (type < 1 || type > 5) return;
  DrawSprite(x, y, IconSheet + kHelpArrowAt[type], VideoMemory(), type == 5);
}

bool WaitHelpPage(uint8_t limit, uint8_t effect) {
  FlushKeyboard();
  WaitMouseRelease();
  ResetIdleTimer();
  IdleLimit = limit;
  uint16_t buttons = 0;
  int16_t x, y;
  for (;;) {
    buttons = MouseRead(x, y);
    TickIdleTimer();
    if (KeyPressed() || buttons != 0 || (limit != 0 && DemoFlag)) break;
  }
  bool goOn = false;
  if (KeyPressed())
    goOn = ReadKey() != kEsc;
  else if (buttons != 0)
    goOn = buttons == 1;  // the left button alone
  if (effect != 0) PlayEffect(effect);
  FlushKeyboard();
  WaitMouseRelease();
  return goOn;
}

void HelpTutorial() {
  BlackPalette();
  AllocChecked(BackgroundBlock, kScreenBlockBytes);
  BackgroundBuffer = BackgroundBlock + 4;

  bool goOn = ShowTextPage(1, true) && ShowTextPage(2, true) && ShowTextPage(kMapPage, false);
  for (int page = 4; goOn && page <= 34; ++page) goOn = ShowMissionPage(page);
  if (goOn) ShowTextPage(kHelpPages, false);

  FreeMem(BackgroundBlock, kScreenBlockBytes);
}
