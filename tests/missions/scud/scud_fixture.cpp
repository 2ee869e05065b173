/*
 * Keeps further Scuds and aircraft from coming, and finds leftover drawing by comparing the screen
 * with BackBuffer.
 */
#include "missions/scud/scud_fixture.h"

#include "globals.h"
#include "platform/dos/video.h"

void ScudTest::QuietSky() {
  scud::ScudsLaunched = uint16_t(scud::ScudTotal);
  scud::JetChance = 0;
  scud::ChopperChance = 0;
}

// Both corners are inclusive; a range with x1 above x2 counts as 0.
int ScudTest::TrailPixelsIn(int x1, int y1, int x2, int y2) const {
  const uint8_t* video = VideoMemory();
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      if (x >= 2 && x <= 54 && y >= 2 && y <= 7) continue;  // damage bar
      if (video[y * 320 + x] != BackBuffer[y * 320 + x]) ++n;
    }
  return n;
}

int ScudTest::TrailPixels() const { return TrailPixelsIn(0, 0, 319, 199); }
