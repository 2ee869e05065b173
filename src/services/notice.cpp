// The notice a failed save leaves on the screen.
#include "services/notice.h"

#include <algorithm>

#include "graphics/display.h"
#include "graphics/sprites.h"
#include "input_sound/input.h"
#include "platform/dos/video.h"

void ShowNotice(int16_t y, const std::string& text, const uint8_t* fadePalette) {
  const int16_t half = static_cast<int16_t>(std::min<int>(TextWidth(text) / 2 + 10, 156));
  const int16_t x1 = static_cast<int16_t>(160 - half), x2 = static_cast<int16_t>(160 + half);
  const int16_t y2 = static_cast<int16_t>(y + 10);
  DrawBox(x1 - 3, y - 3, x2 + 3, y2 + 3, 28, false);
  DrawBox(x1 - 2, y - 2, x2 + 2, y2 + 2, 26, false);
  DrawBox(x1 - 1, y - 1, x2 + 1, y2 + 1, 24, false);
  DrawBox(x1, y, x2, y2, 22, true);
  DrawText(160, static_cast<int16_t>(y + 1), text, VideoMemory(), true);
  if (fadePalette) FadeIn(fadePalette, 10, 2);
  // Whatever was on its way (the key that asked for the save) must not
  // send the notice away before it is read.
  FlushKeyboard();
  WaitMouseRelease();
  InputPending();
  while (!InputPending()) {
  }
  FlushKeyboard();
  WaitMouseRelease();
  if (fadePalette) FadeOut(fadePalette, 10, 2);
}
