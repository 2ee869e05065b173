/*
 * Moves a mouse pointer over a still picture without saving what lies under it. OpenPointerScreen
 * sets up the frames, MovePointer wipes the old pointer from BackBuffer and draws the new one, and
 * ClosePointerScreen frees both frames. The last drawn place is shared state, reset at each
 * opening.
 */
#include "frontend/pointer.h"

#include <algorithm>
#include <cstring>

#include "globals.h"
#include "graphics/display.h"
#include "graphics/images.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "platform/dos/video.h"
#include "memory/allocation.h"

namespace {

// Where the pointer was last drawn. A place no mouse reports means "not
// drawn yet", so that a screen opened with the mouse unmoved still shows it.
constexpr int16_t kNowhere = -32768;
int16_t pointerX = kNowhere;
int16_t pointerY = kNowhere;

}  // namespace

void ErasePointer() {
  if (BackBuffer == nullptr || pointerX == kNowhere) return;
  uint8_t* screen = VideoMemory();
  // Clipped to the 320 x 200 screen: at x 310 the right edge is 320, not 330, so ten bytes a row
  // are copied.
  const int16_t right = std::min<int16_t>(pointerX + kPointerAreaWidth, 320);
  const int16_t bottom = std::min<int16_t>(pointerY + kPointerAreaHeight, 200);
  const int16_t left = std::max<int16_t>(pointerX, 0);
  for (int16_t y = std::max<int16_t>(pointerY, 0); y < bottom; ++y) {
    // A negative width would turn into a huge size_t in memcpy.
    if (right <= left) break;
    std::memcpy(screen + y * 320 + left, BackBuffer + y * 320 + left, right - left);
  }
}

bool MovePointer(int16_t x, int16_t y) {
  if (x == pointerX && y == pointerY) return false;
  // Must run before the new place is stored, since it erases at the old one.
  ErasePointer();
  pointerX = x;
  pointerY = y;
  DrawSprite(x, y, PointerSprite, VideoMemory(), false);
  return true;
}

void OpenPointerScreen(uint8_t picture, int16_t x1, int16_t y1, int16_t x2,
                       int16_t y2) {
  MouseSetLimits(x1, y1, x2, y2);
  pointerX = pointerY = kNowhere;
  BlackPalette();
  AllocChecked(BackgroundBlock, 64006);
  BackgroundBuffer = BackgroundBlock + 4;
  LoadFullScreen(picture, BackgroundBlock);
  AllocChecked(BackBuffer, 64000);
  PutScreenBlock(0, 0, BackgroundBlock);
  RestoreBackground();  // the clean picture the pointer is erased from
}

void ClosePointerScreen() {
  FlushKeyboard();
  WaitMouseRelease();
  FadeOut(Palette, 15, 10);
  FreeMem(BackBuffer, 64000);
  FreeMem(BackgroundBlock, 64006);
}

void SetDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  // The VGA DAC takes the index first, then red, green and blue in that order, each 0..63.
  PortOut(0x3c8, index);
  PortOut(0x3c9, red);
  PortOut(0x3c9, green);
  PortOut(0x3c9, blue);
}
