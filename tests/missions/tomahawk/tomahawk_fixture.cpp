/*
 * Edits the ground layout and shell table the missions run on, and counts screen pixels drawn over
 * the mission's frame.
 */
#include "missions/tomahawk/tomahawk_fixture.h"

#include "platform/dos/video.h"

using namespace tomahawk;

void TomahawkTest::PrepareScreen(int screen, std::initializer_list<GroundObject> entries) {
  // Entries count from 1; clearing them all first keeps the mission's own ground out.
  for (int i = 1; i <= kObjects; ++i) TomahawkLayout[screen][i] = GroundObject{0, 0, 0, 0};
  int i = 1;
  for (const GroundObject& e : entries) TomahawkLayout[screen][i++] = e;
}

void TomahawkTest::NoFlak() {
  for (FlakRecord& f : FlakTable) f = FlakRecord{};
  FlakCount = 0;
}

int TomahawkTest::DiffersFromFrame(int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (VideoMemory()[y * 320 + x] != TomahawkFrame[y * 320 + x]) ++n;
  return n;
}
