// The main menu and the practice menu.
#include <algorithm>

#include "frontend/pointer.h"
#include "frontend/menu_layout.h"
#include "frontend/screens.h"
#include "globals.h"
#include "graphics/display.h"
#include "input_sound/effects.h"
#include "input_sound/input.h"
#include "input_sound/sound.h"


namespace {

using namespace menu_layout;

constexpr uint8_t kNothingChosen = 255;
constexpr uint8_t kFirstItemColour = 128;
constexpr uint8_t kLastItemColour = 134;

uint8_t lastHoverColour = 0;  // none yet: the labels keep the picture's colours

// The item under row y. The driver keeps the pointer in the menu's
// rectangle; the clamp only guards against a reading outside it.
uint8_t ItemAt(int16_t y) {
  y = std::clamp<int16_t>(y, kFirstItemRow, kFirstItemRow + 7 * kItemHeight - 1);
  return static_cast<uint8_t>((y - kFirstItemRow) / kItemHeight + 1);
}

}  // namespace

void PollMainMenu() {
  uint16_t buttons = MouseRead(MouseX, MouseY);
  if (buttons != 0 || KeyPressed()) {
    uint8_t choice = kNothingChosen;
    if (KeyPressed()) {
      if (ReadKey() == kEsc) choice = MenuExit;
    } else {
      choice = ItemAt(MouseY);  // taken on the press, not the release
    }
    if (choice != kNothingChosen) {
      MenuChoice = choice;
      SetDacEntry(static_cast<uint8_t>(127 + choice), 53, 53, 45);
    }
    PlayEffect(EffectMenuCall);
  }
  if (!MovePointer(MouseX, MouseY)) return;
  uint8_t hover = static_cast<uint8_t>(ItemAt(MouseY) + 127);
  if (hover == lastHoverColour) return;
  PlayEffect(EffectClick);
  lastHoverColour = hover;
  for (uint8_t c = kFirstItemColour; c <= kLastItemColour; ++c) {
    if (c == hover)
      SetDacEntry(c, 63, 37, 21);
    else
      SetDacEntry(c, 63, 21, 21);
  }
}

void PollPracticeMenu() {
  uint16_t buttons = MouseRead(MouseX, MouseY);
  if (buttons != 0 || KeyPressed()) {
    if (KeyPressed()) {
      if (ReadKey() == kEsc) MenuChoice = PracticeBack;
    } else if (buttons == 1) {
      MenuChoice = kNothingChosen;
      for (uint8_t q = 0; q < kMissionKinds; ++q) {
        const PracticePicture& r = MissionKinds[q].practice;
        if (MouseX >= r.x1 && MouseX <= r.x2 && MouseY >= r.y1 && MouseY <= r.y2)
          MenuChoice = q;
      }
    } else {
      MenuChoice = PracticeBack;  // right or middle button: back to the main menu
    }
  }
  MovePointer(MouseX, MouseY);
}

void MainMenu() {
  OpenPointerScreen(3, 70, 44, 180, 141);
  // The picture comes with its labels unlit: light the one under the
  // pointer at once, moved or not.
  lastHoverColour = 0;
  FadeIn(Palette, 15, 10);
  MenuChoice = kNothingChosen;
  IdleLimit = 45;
  ResetIdleTimer();
  FlushKeyboard();
  WaitMouseRelease();
  do {
    PollMainMenu();
    TickIdleTimer();
    if (DemoFlag) MenuChoice = MenuTimedOut;
  } while (MenuChoice > 7);
  ClosePointerScreen();
}

void PracticeMenu() {
  OpenPointerScreen(5, 66, 63, 253, 180);
  FadeIn(Palette, 15, 10);
  MenuChoice = kNothingChosen;
  IdleLimit = 20;
  ResetIdleTimer();
  FlushKeyboard();
  WaitMouseRelease();
  do {
    PollPracticeMenu();
    TickIdleTimer();
    if (DemoFlag) MenuChoice = PracticeTimedOut;
  } while (MenuChoice > PracticeBack);
  PlayEffect(EffectClick);
  ClosePointerScreen();
}
