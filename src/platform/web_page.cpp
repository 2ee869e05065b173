// What the browser's page asks of the machine: the screen, for its
// screenshot button and its test hook. Only the browser build has a page.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstring>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/dos/devices.h"
#include "platform/dos/video.h"

// Width and height (16 bits each), the video mode, the DAC (768 values of
// 0..63), video memory (64000 indices), then the screen as the native
// shots see it: width x height RGB.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* TorvaneWebScreen() {
  static std::vector<uint8_t> packed;
  std::vector<uint8_t> rgb;
  int width = 0, height = 0;
  CaptureScreenRgb(&rgb, &width, &height);
  packed.assign(5 + 768 + kVideoBytes + rgb.size(), 0);
  packed[0] = static_cast<uint8_t>(width);
  packed[1] = static_cast<uint8_t>(width >> 8);
  packed[2] = static_cast<uint8_t>(height);
  packed[3] = static_cast<uint8_t>(height >> 8);
  packed[4] = BiosVideoMode();
  std::memcpy(&packed[5], DacEntries(), 768);
  std::memcpy(&packed[773], VideoMemory(), kVideoBytes);
  std::memcpy(&packed[773 + kVideoBytes], rgb.data(), rgb.size());
  return packed.data();
}
// The last clock tick the game has read: the page counts how often it moves,
// which tells whether the game keeps up with the clock.
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t TorvaneWebTicksRead() {
  return static_cast<uint32_t>(ClockElapsedTicksRead());
}
#endif
