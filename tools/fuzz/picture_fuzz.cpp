// A picture entry of TRVS.DAT or TRVB.DAT through DecodeImage: it writes
// only the 64000 pixels of its frame, exactly the pixels the format gives
// (a complete picture fills every one of them), with their values.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "graphics/images.h"
#include "platform/dos/memory.h"

namespace {

// The format read the plain way: a 128-byte head, then per row bytes below
// 192 as single pixels and (192 + n, value) as runs of n, cut at the row's
// end. -1 marks a pixel the data never reached.
std::vector<int> Reference(const uint8_t* data, size_t size) {
  std::vector<int> pixels(64000, -1);
  size_t pos = 128;
  for (int row = 0; row < 200; ++row) {
    for (int column = 0; column < 320;) {
      if (pos >= size) return pixels;
      const uint8_t b = data[pos++];
      int count = 1;
      uint8_t value = b;
      if (b >= 192) {
        if (pos >= size) return pixels;
        value = data[pos++];
        count = b & 63;
      }
      for (int k = 0; k < count && column + k < 320; ++k) pixels[row * 320 + column + k] = value;
      column += count;
    }
  }
  return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartMachine(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65535) return -1;  // an entry's length is 16-bit
  uint8_t* entry = FuzzHeapCopy(data, size);
  const std::vector<int> expected = Reference(data, size);
  for (uint8_t background : {0x00, 0xFF}) {
    uint8_t* frame = HeapGet(64000);
    FUZZ_CHECK(frame != nullptr);
    std::memset(frame, background, 64000);
    DecodeImage(entry, frame);
    for (int i = 0; i < 64000; ++i)
      FUZZ_CHECK(frame[i] == (expected[i] < 0 ? background : expected[i]));
    HeapFree(frame, 64000);
  }
  HeapFree(entry, static_cast<uint32_t>(size));
  return 0;
}
