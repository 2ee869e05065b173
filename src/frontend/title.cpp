// The title and the credits that open the program and close each round of
// attract mode.
#include <cstring>

#include "frontend/screens.h"
#include "globals.h"
#include "graphics/display.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "platform/dos/dosclock.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"

namespace {

constexpr uint32_t kStripBytes = 3200;
constexpr int16_t kStripTop = 189;
constexpr uint8_t kCreditInk = 15;
constexpr uint8_t kCreditShadow = 18;

// The credit strip lives as long as the credits; held here so that a
// program ended during one of their waits still points at it.
uint8_t* strip = nullptr;

struct CreditLine {
  const char* text;
  uint32_t rowPauseMs;
  bool upwards;
};
constexpr CreditLine kCredits[3] = {
    {"Programming & Art: The Torvane Team", 20, false},
    {"Musical Soundtrack: The Torvane Team", 35, true},
    {"Special Thanks: Everyone Who Plays", 35, false},
};

// Until a key, a button or the idle limit; the key stays waiting. Answers
// the buttons of the last reading.
uint16_t WaitForPlayer() {
  for (;;) {
    int16_t x, y;
    uint16_t buttons = MouseRead(x, y);
    TickIdleTimer();
    if (KeyPressed() || buttons != 0 || DemoFlag) return buttons;
  }
}

void RevealRow(int16_t k) {
  uint8_t* row = VideoMemory() + (kStripTop + k) * 320;
  const uint8_t* picture = BackgroundBuffer + (kStripTop + k) * 320;
  for (int p = 0; p < 320; ++p) {
    uint8_t ink = strip[k * 320 + p];
    if (ink == kCreditInk)
      row[p] = 236;
    else if (ink == kCreditShadow)
      row[p] = 0;
    else
      row[p] = picture[p];
  }
}

}  // namespace

void ShowTitle() {
  BlackPalette();
  AllocChecked(BackgroundBlock, 64006);
  BackgroundBuffer = BackgroundBlock + 4;
  LoadFullScreen(1, BackgroundBlock);
  PutScreenBlock(0, 0, BackgroundBlock);
  FadeIn(Palette, 15, 10);
  IdleLimit = 3;
  ResetIdleTimer();
  WaitForPlayer();

  // The second picture arrives in the first one's colours: its palette
  // is only taken up by the fade-out.
  LoadFullScreen(14, BackgroundBlock);
  uint8_t* screen = VideoMemory();
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 20; ++j) {
      int row = 10 * j + i;
      std::memcpy(screen + row * 320, BackgroundBuffer + row * 320, 320);
    }
    DosDelay(30);
  }
  FreeMem(BackgroundBlock, 64006);

  IdleLimit = 3;
  ResetIdleTimer();
  FlushKeyboard();
  WaitMouseRelease();
  WaitForPlayer();
  FadeOut(Palette, 15, 10);
  FlushKeyboard();
  WaitMouseRelease();
}

void ShowCredits() {
  BlackPalette();
  AllocChecked(strip, kStripBytes);
  AllocChecked(BackgroundBlock, 64006);
  BackgroundBuffer = BackgroundBlock + 4;
  LoadFullScreen(2, BackgroundBlock);
  PutScreenBlock(0, 0, BackgroundBlock);
  FadeIn(Palette, 15, 10);
  IdleLimit = 2;
  ResetIdleTimer();
  uint16_t buttons = WaitForPlayer();

  for (const CreditLine& line : kCredits) {
    if (KeyPressed() || buttons != 0) break;
    std::memset(strip, 0, kStripBytes);
    DrawText(132, 0, line.text, strip, true);
    for (int16_t n = 0; n < 10; ++n) {
      RevealRow(line.upwards ? 9 - n : n);
      DosDelay(line.rowPauseMs);
    }
    IdleLimit = 3;
    ResetIdleTimer();
    buttons = WaitForPlayer();
  }

  FadeOut(Palette, 15, 10);
  FreeMem(BackgroundBlock, 64006);
  FreeMem(strip, kStripBytes);
}
