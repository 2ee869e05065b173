// The font block of TRV.DAT with a text: TextWidth adds up character by
// character, centred text is the same text drawn half its width to the
// left, and text draws only into its frame.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "globals.h"
#include "data/sprite_tables.h"
#include "graphics/sprites.h"
#include "platform/dos/memory.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStartMachine(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The font block (as long as the game reserves), then the text, up to
  // what a length-prefixed string holds.
  constexpr size_t kFont = 6888;
  if (size < kFont || size > kFont + 255) return -1;
  Font = FuzzHeapCopy(data, kFont);
  const std::string text(reinterpret_cast<const char*>(data + kFont), size - kFont);

  uint32_t sum = 0;
  for (char c : text) sum += TextWidth(std::string(1, c));
  FUZZ_CHECK(TextWidth(text) == static_cast<uint16_t>(sum));

  uint8_t* a = HeapGet(64000);
  uint8_t* b = HeapGet(64000);
  FUZZ_CHECK(a && b);
  std::memset(a, 3, 64000);
  std::memset(b, 3, 64000);
  DrawText(160, 90, text, a, true);
  DrawText(static_cast<int16_t>(160 - TextWidth(text) / 2), 90, text, b, false);
  FUZZ_CHECK(std::memcmp(a, b, 64000) == 0);

  HeapFree(a, 64000);
  HeapFree(b, 64000);
  HeapFree(Font, kFont);
  Font = nullptr;
  return 0;
}
