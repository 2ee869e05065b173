/*
 * Measures the memory behind a pointer and trims writes to a frame. Callers pass a limit, usually
 * from FrameLimit, to the copy or fill, which cuts the span to [0, limit). Only the destination is
 * trimmed; the source must hold the bytes.
 */
#include "graphics/bounds.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/memory.h"

uint32_t ReadableFrom(const uint8_t* p, uint32_t nominal) {
  if (p == nullptr) return 0;
  const uint8_t* begin = nullptr;
  const uint8_t* end = nullptr;
  if (!MemExtentOf(p, &begin, &end)) return nominal;
  return static_cast<uint32_t>(
      std::min<intptr_t>(nominal, end - p));
}

// A frame may be written as far as it may be read.
int32_t FrameLimit(const uint8_t* dest) {
  return static_cast<int32_t>(ReadableFrom(dest, kFrameBytes));
}

void CopyIntoFrame(uint8_t* dest, int32_t limit, int32_t offset,
                   const uint8_t* src, int32_t n) {
  int32_t from = std::max<int32_t>(offset, 0);
  int32_t to = std::min<int32_t>(offset + n, limit);
  if (from >= to) return;
  // The source skips what was cut in front: offset -5 with n = 20 copies 15 bytes from src + 5.
  std::memmove(dest + from, src + (from - offset), to - from);
}

void FillInFrame(uint8_t* dest, int32_t limit, int32_t offset, uint8_t value,
                 int32_t n) {
  int32_t from = std::max<int32_t>(offset, 0);
  int32_t to = std::min<int32_t>(offset + n, limit);
  if (from >= to) return;
  std::memset(dest + from, value, to - from);
}
