// A sprite (the run-list format of every sprite and glyph) drawn with
// DrawSprite, mirrored or not, and DrawSpriteClipped, at any place: the
// frame is the only memory written; drawing copies only the sprite's own
// pixel bytes, never more of them than it holds, and drawing it again
// changes nothing.
#include <cstring>
#include <set>
#include <vector>

#include "fuzz_support.h"
#include "graphics/sprites.h"
#include "platform/dos/memory.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartMachine(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // x, y (16-bit each), the way of drawing, then the sprite.
  if (size < 5 || size > 65536 + 5) return -1;
  const int16_t x = static_cast<int16_t>(data[0] | data[1] << 8);
  const int16_t y = static_cast<int16_t>(data[2] | data[3] << 8);
  const uint8_t way = data[4] % 3;
  const size_t spriteSize = size - 5;
  uint8_t* sprite = FuzzHeapCopy(data + 5, spriteSize);
  uint8_t* frame = HeapGet(64000);
  FUZZ_CHECK(frame != nullptr);
  for (int i = 0; i < 64000; ++i) frame[i] = static_cast<uint8_t>(i * 13 + 7);
  const std::vector<uint8_t> before(frame, frame + 64000);

  auto draw = [&] {
    if (way == 2) DrawSpriteClipped(x, y, sprite, frame);
    else DrawSprite(x, y, sprite, frame, way == 1);
  };
  draw();
  const std::set<uint8_t> own(data + 5, data + size);
  size_t changed = 0;
  for (int i = 0; i < 64000; ++i) {
    if (frame[i] == before[i]) continue;
    ++changed;
    FUZZ_CHECK(own.count(frame[i]) == 1);
  }
  FUZZ_CHECK(changed <= spriteSize);
  const std::vector<uint8_t> once(frame, frame + 64000);
  draw();
  FUZZ_CHECK(std::memcmp(once.data(), frame, 64000) == 0);

  HeapFree(frame, 64000);
  HeapFree(sprite, static_cast<uint32_t>(spriteSize));
  return 0;
}
