// SCREEN.VGA through screen2png's reader: only a file of the screenshot's
// size and shape is taken, and it gives 320 x 200 pixels of levels a VGA
// can show.
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "screen_vga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 70000) return -1;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<uint8_t> rgb;
  std::string why;
  const bool taken = ScreenVgaToRgb(bytes, &rgb, &why);
  const bool shaped = size == 64774 && data[0] == 0x3F && data[1] == 1 && data[2] == 199 && data[3] == 0;
  FUZZ_CHECK(taken == shaped);
  if (!taken) {
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  FUZZ_CHECK(rgb.size() == 320 * 200 * 3);
  std::set<uint8_t> levels;
  for (int v = 0; v < 64; ++v) levels.insert(static_cast<uint8_t>(v << 2 | v >> 4));
  for (uint8_t c : rgb) FUZZ_CHECK(levels.count(c) == 1);
  return 0;
}
